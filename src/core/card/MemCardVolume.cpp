#include "core/card/MemCardVolume.h"

#include "core/settings/MFPGlobal.h"
#include "platform/ingesta/CIngesta.h"
#include "platform/setora/ModelDescription.h"

#include <QDir>
#include <QFile>
#include <QLoggingCategory>
#include <QProcess>
#include <QUrl>
#include <cstring>

namespace core {
namespace {

Q_LOGGING_CATEGORY(lcCard, "orvello.card")

constexpr int kMountMilliseconds = 30000;
constexpr int kAlreadyMounted = -55;

std::optional<CardMountSystem>& injected()
{
    static std::optional<CardMountSystem> system;
    return system;
}

QString hostOf(const QString& text)
{
    if (text.contains(QLatin1String("://"))) {
        const QUrl url(text, QUrl::StrictMode);
        return url.isValid() ? url.host() : QString();
    }
    // A kernel mount's source: "//host/share" or "host:/path".
    if (text.startsWith(QLatin1String("//")))
        return text.mid(2).section(QLatin1Char('/'), 0, 0);
    if (const int colon = text.indexOf(QLatin1String(":/")); colon > 0 && !text.left(colon).contains(QLatin1Char('/')))
        return text.left(colon);
    return {};
}

bool sameHost(const QString& a, const QString& b)
{
    return !a.isEmpty() && !b.isEmpty() && a.compare(b, Qt::CaseInsensitive) == 0;
}

// "\040" and the like of the mount table.
QString unescapeMountField(const QByteArray& field)
{
    QByteArray out;
    for (int i = 0; i < field.size(); ++i) {
        if (field[i] == '\\' && i + 3 < field.size()) {
            bool ok = false;
            const int value = field.mid(i + 1, 3).toInt(&ok, 8);
            if (ok) {
                out.append(char(value));
                i += 3;
                continue;
            }
        }
        out.append(field[i]);
    }
    return QFile::decodeName(out);
}

int mountWithGio(const QString& url)
{
    QProcess gio;
    gio.start(QStringLiteral("gio"), {QStringLiteral("mount"), url});
    if (!gio.waitForFinished(kMountMilliseconds)) {
        gio.kill();
        gio.waitForFinished();
        return platform::ioErr;
    }
    if (gio.exitStatus() == QProcess::NormalExit && gio.exitCode() == 0)
        return platform::noErr;
    const QByteArray output = gio.readAllStandardError();
    return output.contains("already mounted") ? kAlreadyMounted : platform::ioErr;
}

} // namespace

void BindNetworkCard(const QString& driveURL, const std::function<QString(const QString&)>& rebuildURL,
    const CardMountSystem& system, MemCardSlot& slot)
{
    QString url = driveURL;
    bool firstAttempt = true;
    while (!url.isEmpty()) {
        if (!QUrl(url, QUrl::StrictMode).isValid()) {
            qCWarning(lcCard).noquote() << "the card's drive address is not a URL:" << url;
            return;
        }
        const QString host = hostOf(url);
        const int result = host.isEmpty() || !system.mount ? platform::paramErr : system.mount(url);
        std::optional<std::filesystem::path> share;
        if (result == platform::noErr || result == kAlreadyMounted)
            share = FindMountedShare(host, system.mountInfo, system.userMounts);
        if (share) {
            const platform::FSSpec root = platform::FSSpec::fromPath(*share);
            slot.slotIndex =
                slot.importer->CardInit(root, -1, 0, platform::CIngesta::kModeWithSubfolders, nullptr, nullptr, 1);
            slot.volume = root;
            return;
        }
        if (!firstAttempt || !rebuildURL)
            return;
        firstAttempt = false;
        url = rebuildURL(url);
    }
}

void GetServerNameFromInfoBuffer(const char* buffer, std::size_t length, char* out)
{
    if (!buffer || !out)
        return;
    const QString host = hostOf(QString::fromUtf8(buffer, qsizetype(strnlen(buffer, length))));
    if (host.isEmpty())
        return;
    const QByteArray upper = host.toUpper().toUtf8().left(255);
    std::memcpy(out, upper.constData(), std::size_t(upper.size()));
    out[upper.size()] = '\0';
}

std::optional<std::filesystem::path> FindMountedShare(
    const QString& host, const std::filesystem::path& mountInfo, const std::filesystem::path& userMounts)
{
    if (host.isEmpty())
        return std::nullopt;
    QFile table(QString::fromStdString(mountInfo.string()));
    if (table.open(QIODevice::ReadOnly)) {
        while (!table.atEnd()) {
            const QList<QByteArray> fields = table.readLine(8192).trimmed().split(' ');
            const qsizetype separator = fields.indexOf("-");
            if (separator < 5 || separator + 2 >= fields.size())
                continue;
            const QByteArray type = fields[separator + 1];
            if (!(type.startsWith("cifs") || type.startsWith("smb") || type.startsWith("nfs")))
                continue;
            if (sameHost(hostOf(unescapeMountField(fields[separator + 2])), host))
                return std::filesystem::path(unescapeMountField(fields[4]).toStdString());
        }
    }
    if (!userMounts.empty()) {
        // The desktop's user mounts: "smb-share:server=HOST,share=NAME" and the like.
        const QDir folder(QString::fromStdString(userMounts.string()));
        for (const QString& name : folder.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
            for (const QString& part : name.section(QLatin1Char(':'), 1).split(QLatin1Char(','))) {
                if (part.startsWith(QLatin1String("server=")) && sameHost(part.mid(7), host))
                    return std::filesystem::path(folder.filePath(name).toStdString());
            }
        }
    }
    return std::nullopt;
}

CardMountSystem SystemCardMounts()
{
    CardMountSystem system;
    system.mount = mountWithGio;
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty())
        system.userMounts = std::filesystem::path(runtime.toStdString()) / "gvfs";
    return system;
}

void SetCardMountSystem(std::optional<CardMountSystem> system)
{
    injected() = std::move(system);
}

void mfp_Util_MemCardUpdate()
{
    for (MemCardSlot& slot : gMFPGlobal.memCardSlot) {
        if (!slot.importer)
            slot.importer = new platform::CIngesta();
    }
    platform::ModelDescription* database = gMFPGlobal.modelDesc;
    if (database && database->isNetworkDriveAvailable()) {
        if (gMFPGlobal.numMemCardProductIDs > 0) {
            BindNetworkCard(
                database->getNetworkDriveURL(),
                [database](const QString& failed) { return database->retryMakeNetworkDriveURL(failed); },
                injected() ? *injected() : SystemCardMounts(), gMFPGlobal.memCardSlot[0]);
        }
        return;
    }
    for (int index = 0; index < 2; ++index) {
        MemCardSlot& slot = gMFPGlobal.memCardSlot[std::size_t(index)];
        slot.volume = {};
        if (gMFPGlobal.numMemCardProductIDs > index) {
            slot.slotIndex =
                slot.importer->CardInit(platform::FSSpec {}, gMFPGlobal.memCardProductIDs[std::size_t(index)], 1,
                    platform::CIngesta::kModeCard, &slot.volume, nullptr, 0);
        }
    }
}

} // namespace core
