/*
 * Records file paths in nested maps by type, source and day, and writes the whole container back
 * after each addition. The first addition loads the stored history, and later ones work on the
 * copy in memory. One shared instance is created on demand and lives until it is reset.
 */
#include "platform/setora/HistoryManager.h"

#include "platform/foundation/PrivateFolder.h"

#include <QDateTime>
#include <memory>

namespace platform {
namespace {

std::unique_ptr<HistoryManager>& sharedSlot()
{
    static std::unique_ptr<HistoryManager> manager;
    return manager;
}

} // namespace

const QString HistoryManager::readHistoryKey = QStringLiteral("readHistory");
const QString HistoryManager::scanHistoryKey = QStringLiteral("scanHistory");
const QString HistoryManager::memcardHistoryKey = QStringLiteral("memcardHistory");
const QString HistoryManager::mailHistoryKey = QStringLiteral("mailHistory");
const QString HistoryManager::sendAppHistoryKey = QStringLiteral("sendAppHistory");
const QString HistoryManager::historyDateFormat = QStringLiteral("%Y/%m/%d");

HistoryManager* HistoryManager::historyManager()
{
    // The slot owns the manager, so pointers handed out earlier dangle once resetHistoryManager
    // has run.
    auto& slot = sharedSlot();
    if (!slot)
        slot = std::make_unique<HistoryManager>(ConfigFolder() / "History.plist");
    return slot.get();
}

void HistoryManager::resetHistoryManager()
{
    sharedSlot().reset();
}

HistoryManager::HistoryManager(std::filesystem::path file)
    : m_file(std::move(file))
{
}

QString HistoryManager::dateKey(const QDate& date)
{
    // Without the zero padding 2024/10/1 would sort before 2024/9/1.
    return QString::asprintf("%04d/%02d/%02d", date.year(), date.month(), date.day());
}

void HistoryManager::loadHistory()
{
    m_container = m_file.load();
    m_loaded = true;
}

QStringList HistoryManager::typeOrder() const
{
    return {readHistoryKey, mailHistoryKey, sendAppHistoryKey};
}

QStringList HistoryManager::sourceOrder() const
{
    return {scanHistoryKey, memcardHistoryKey};
}

OSErr HistoryManager::addItem(const QString& path, const QString& type, const QString& source)
{
    return addItem(path, type, source, QDateTime::currentDateTime());
}

OSErr HistoryManager::addItem(const QString& path, const QString& type, const QString& source, const QDateTime& when)
{
    if (!typeOrder().contains(type) || !path.startsWith(QLatin1Char('/')))
        return paramErr;
    const bool withSource = type == readHistoryKey;
    if (withSource && !sourceOrder().contains(source))
        return paramErr;
    // Must precede the edit, since saving an unloaded container would replace the stored history
    // with this one entry.
    if (!m_loaded)
        loadHistory();
    const QString day = dateKey(when.date());
    // toMap returns copies, so each changed level is put back into its parent, from the files
    // outward. Adding a path twice on one day keeps the later call's time.
    QVariantMap typeLevel = m_container.value(type).toMap();
    QVariantMap dateLevel = withSource ? typeLevel.value(source).toMap() : typeLevel;
    QVariantMap files = dateLevel.value(day).toMap();
    files.insert(path, when);
    dateLevel.insert(day, files);
    if (withSource)
        typeLevel.insert(source, dateLevel);
    else
        typeLevel = dateLevel;
    m_container.insert(type, typeLevel);
    return m_file.save(m_container);
}

} // namespace platform
