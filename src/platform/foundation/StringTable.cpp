/*
 * Looks up localised texts by key, reading a table from disk on its first use and keeping it until
 * ResetStringTables. The public lookups take the one mutex; the helpers expect it to be held. They
 * hand out pointers into the shared hash, so a text is copied out before the lock goes.
 * CountedString takes no lock of its own, as it goes through LocalizedString and the mutex is not
 * recursive.
 */
#include "platform/foundation/StringTable.h"
#include "platform/foundation/CountedString.h"

#include "platform/foundation/Logging.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/ResourcePaths.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <mutex>
#include <vector>

namespace platform {
namespace {

struct Tables {
    std::mutex mutex;
    QHash<QString, QHash<QString, QString>> byName;
    QSet<QString> reportedMissing;
};

Tables& tables()
{
    static Tables instance;
    return instance;
}

QHash<QString, QString> loadTable(const QString& table)
{
    QHash<QString, QString> texts;
    const auto folder = ResourceDir() / "strings" / table.toStdString();
    std::error_code ec;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        if (entry.path().extension() == ".plist")
            files.push_back(entry.path());
    }
    // Directory order is unspecified, so sorting decides which file wins: a key in both a.plist
    // and b.plist gets the text from b.plist, inserted last.
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        const auto result = plist::readFile(file);
        if (!result.ok()) {
            qCWarning(lcFoundation) << "string table" << file.c_str() << "unreadable:" << result.error;
            continue;
        }
        const QVariantMap entries = result.value.toMap();
        for (auto it = entries.cbegin(); it != entries.cend(); ++it)
            texts.insert(it.key(), it.value().toString());
    }
    return texts;
}

// The pointer holds only while the lock is held and the hash is unchanged. A folder that is absent
// gives an empty table, which is kept as well, so files added later go unseen until a reset.
const QString* find(Tables& state, const QString& table, const QString& key)
{
    auto tableIt = state.byName.find(table);
    if (tableIt == state.byName.end())
        tableIt = state.byName.insert(table, loadTable(table));
    const auto it = tableIt->constFind(key);
    return it == tableIt->cend() ? nullptr : &*it;
}

QString missing(Tables& state, const QString& key)
{
    // Remembered by key alone: a key missing from two tables is logged once.
    if (!state.reportedMissing.contains(key)) {
        state.reportedMissing.insert(key);
        qCWarning(lcFoundation) << "no text for key" << key;
    }
    return {};
}

} // namespace

QString LocalizedString(const QString& key, const QString& table)
{
    Tables& state = tables();
    std::lock_guard lock(state.mutex);
    if (const QString* text = find(state, table, key))
        return *text;
    return missing(state, key);
}

QString GuiString(const QString& key)
{
    Tables& state = tables();
    std::lock_guard lock(state.mutex);
    if (const QString* text = find(state, QStringLiteral("GUI"), key))
        return *text;
    if (const QString* text = find(state, QStringLiteral("Localizable"), key))
        return *text;
    return missing(state, key);
}

QString CountedString(int count, const char* oneKey, const char* otherKey)
{
    // Only exactly 1 takes oneKey; 0 takes otherKey. The count replaces the text's %1.
    return LocalizedString(count == 1 ? oneKey : otherKey).arg(count);
}

void ResetStringTables()
{
    Tables& state = tables();
    std::lock_guard lock(state.mutex);
    state.byName.clear();
    state.reportedMissing.clear();
}

} // namespace platform
