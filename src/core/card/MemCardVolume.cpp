/*
 * Fills the memory-card slots of the global state, either from a network share or from local
 * product IDs. mfp_Util_MemCardUpdate first makes sure each slot has an importer, because both
 * ways call CardInit through it. In the network case BindNetworkCard mounts the drive URL,
 * FindMountedShare turns it into a local path, and that path goes to CardInit. The helpers above
 * them reduce URLs, mount sources and desktop mount names to a host and a folder, so that the
 * different spellings can be compared.
 */
#include "core/card/MemCardVolume.h"

#include "core/settings/MFPGlobal.h"
#include "platform/ingesta/CIngesta.h"
#include "platform/setora/ModelDescription.h"

#include <QDir>
#include <QFile>
#include <QLoggingCategory>
#include <QProcess>
#include <QUrl>
#include <arpa/inet.h>
#include <cstring>

namespace core {
namespace {

Q_LOGGING_CATEGORY(lcCard, "orvello.card")

constexpr int kMountMilliseconds = 30000;
// BindNetworkCard treats this result like success, because a share that was mounted earlier can be
// looked up just the same.
constexpr int kAlreadyMounted = -55;

// Holds the replacement set by SetCardMountSystem. While it is empty, mfp_Util_MemCardUpdate uses
// SystemCardMounts.
std::optional<CardMountSystem>& injected()
{
    static std::optional<CardMountSystem> system;
    return system;
}

// A host as written in a URL or a mount source, without the brackets of an IPv6 address.
QString bareHost(QString host)
{
    if (host.startsWith(QLatin1Char('[')) && host.endsWith(QLatin1Char(']')))
        host = host.mid(1, host.size() - 2);
    return host;
}

QString hostOf(const QString& text)
{
    if (text.contains(QLatin1String("://"))) {
        const QUrl url(text, QUrl::StrictMode);
        return url.isValid() ? url.host() : QString();
    }
    // A kernel mount's source: "//host/share" or "host:/path", an IPv6 host in brackets.
    if (text.startsWith(QLatin1String("//")))
        return bareHost(text.mid(2).section(QLatin1Char('/'), 0, 0));
    // In "[fe80::1]:/export" the closing bracket is at index 8, so the 7 characters from index 1
    // are the host. An empty pair of brackets gives no host.
    if (text.startsWith(QLatin1Char('['))) {
        const qsizetype close = text.indexOf(QLatin1String("]:/"));
        return close > 1 ? text.mid(1, close - 1) : QString();
    }
    // A slash before the colon means a plain path such as "a/b:/c", which names no host.
    if (const int colon = text.indexOf(QLatin1String(":/")); colon > 0 && !text.left(colon).contains(QLatin1Char('/')))
        return text.left(colon);
    return {};
}

// The folder a mount source or URL names on its host ("/share/folder" or
// "/export/path"), without doubled or trailing slashes.
QString remotePathOf(const QString& text)
{
    QString path;
    if (text.contains(QLatin1String("://"))) {
        const QUrl url(text, QUrl::StrictMode);
        path = url.isValid() ? url.path(QUrl::FullyDecoded) : QString();
    } else if (text.startsWith(QLatin1String("//"))) {
        // The search starts behind the two leading slashes: in "//host/share/folder" it finds
        // index 6, which leaves "/share/folder".
        const qsizetype slash = text.indexOf(QLatin1Char('/'), 2);
        path = slash < 0 ? QString() : text.mid(slash);
    } else if (const qsizetype colon = text.indexOf(
                   QLatin1String(":/"), text.startsWith(QLatin1Char('[')) ? text.indexOf(QLatin1Char(']')) : 0);
               colon > 0) {
        path = text.mid(colon + 1);
    }
    // Splitting and joining gives both sides of a comparison one form: "/share//folder/" becomes
    // "/share/folder", and an empty path becomes "/".
    const QStringList parts = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    return QLatin1Char('/') + parts.join(QLatin1Char('/'));
}

// An empty host equals nothing, not even another empty one, so a source without a host cannot
// match. Names are not resolved: a host name and the address behind it count as different hosts.
bool sameHost(const QString& a, const QString& b)
{
    if (a.isEmpty() || b.isEmpty())
        return false;
    // Two spellings of one IPv6 address ("fe80::1" and "FE80:0:0::1") are one host.
    in6_addr left {}, right {};
    if (::inet_pton(AF_INET6, a.toLatin1().constData(), &left) == 1 &&
        ::inet_pton(AF_INET6, b.toLatin1().constData(), &right) == 1)
        return std::memcmp(&left, &right, sizeof left) == 0;
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Where the folder `wanted` is below a mount of the folder `mounted` of the
// same host: "" for the mount's own root, the rest of the path below it, or
// nothing when the mount serves another folder. SMB shares and folders are
// named in any case; an NFS export is named exactly.
std::optional<QString> pathBelow(const QString& mounted, const QString& wanted, Qt::CaseSensitivity cs)
{
    if (wanted.compare(mounted, cs) == 0)
        return QString();
    // The root already ends in a slash, so the prefix test below would look for "//" and fail.
    // Here "/export" below "/" gives "export".
    if (mounted == QLatin1String("/"))
        return wanted.mid(1);
    // The added slash keeps "/share" from matching "/shared". For "/share" and "/share/Card" the
    // rest is "Card".
    if (wanted.startsWith(mounted + QLatin1Char('/'), cs))
        return wanted.mid(mounted.size() + 1);
    return std::nullopt;
}

// An empty rest is not appended, because joining a path with an empty one adds a trailing
// separator.
std::filesystem::path joined(const QString& mountPoint, const QString& rest)
{
    std::filesystem::path path(mountPoint.toStdString());
    return rest.isEmpty() ? path : path / rest.toStdString();
}

// The desktop's user mount names: "smb-share:server=HOST,share=NAME" and the like.
QString userMountField(const QString& name, QLatin1String key)
{
    // The part up to the first colon is dropped, and later colons stay, as an IPv6 server needs.
    // Percent codes are decoded after the split at commas, so an encoded comma remains part of its
    // value.
    for (const QString& part : name.section(QLatin1Char(':'), 1).split(QLatin1Char(','))) {
        if (part.startsWith(key) && part.mid(key.size()).startsWith(QLatin1Char('=')))
            return QUrl::fromPercentEncoding(part.mid(key.size() + 1).toUtf8());
    }
    return {};
}

// "\040" and the like of the mount table.
QString unescapeMountField(const QByteArray& field)
{
    QByteArray out;
    for (int i = 0; i < field.size(); ++i) {
        // A backslash followed by three octal digits stands for one byte: "\040" is 4 * 8 + 0 =
        // 32, a space. The index then moves on by 3 and the loop adds the fourth step. A sequence
        // that does not parse is copied as it stands.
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

// Blocks the caller while gio runs, up to kMountMilliseconds. The wait also fails when gio cannot
// be started, which gives ioErr too. After a kill, the second wait lets the process end before its
// QProcess is destroyed.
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

// Makes at most two attempts: the given URL, then the one from rebuildURL. A mount that succeeds
// but cannot be found afterwards also leads to the second attempt, while an unparsable URL ends
// the work at once. The slot's importer must already exist.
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
        // A URL without a host is not passed to the mounter, but it can still be replaced by
        // rebuildURL.
        const int result = host.isEmpty() || !system.mount ? platform::paramErr : system.mount(url);
        std::optional<std::filesystem::path> share;
        if (result == platform::noErr || result == kAlreadyMounted)
            share = FindMountedShare(url, system.mountInfo, system.userMounts);
        if (share) {
            const platform::FSSpec root = platform::FSSpec::fromPath(*share);
            // The share's root identifies the card here, so -1 stands where the local case passes
            // a product ID.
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

// The buffer need not end in a zero within `length`. `out` needs room for 256 bytes: up to 255 of
// the name and the closing zero.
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

// Searches the kernel's mount table first and the desktop's mounts after it. The first entry that
// matches host, protocol and folder is the answer.
std::optional<std::filesystem::path> FindMountedShare(
    const QString& url, const std::filesystem::path& mountInfo, const std::filesystem::path& userMounts)
{
    const QString host = hostOf(url);
    if (host.isEmpty())
        return std::nullopt;
    const QString wanted = remotePathOf(url);
    const bool nfsURL = url.startsWith(QLatin1String("nfs:"), Qt::CaseInsensitive);
    QFile table(QString::fromStdString(mountInfo.string()));
    if (table.open(QIODevice::ReadOnly)) {
        while (!table.atEnd()) {
            const QList<QByteArray> fields = table.readLine(8192).trimmed().split(' ');
            // The number of optional fields before the "-" varies, so the type and source are
            // counted from it. In "40 22 0:50 / /mnt/card rw shared:7 - cifs //host/share rw" the
            // separator is field 7, the type field 8 and the source field 9.
            const qsizetype separator = fields.indexOf("-");
            // Makes the later reads of fields 3 and 4 and of the two after the separator stay in
            // range.
            if (separator < 5 || separator + 2 >= fields.size())
                continue;
            const QByteArray type = fields[separator + 1];
            // The prefix covers "nfs4" as well. The protocol must agree with the URL's, so that an
            // SMB share is not taken for an NFS export with the same path.
            const bool nfs = type.startsWith("nfs");
            if (!(type.startsWith("cifs") || type.startsWith("smb") || nfs) || nfs != nfsURL)
                continue;
            const QString source = unescapeMountField(fields[separator + 2]);
            if (!sameHost(hostOf(source), host))
                continue;
            // The folder of the share that this mount shows (a bind of a subfolder shows less).
            const QString root = unescapeMountField(fields[3]);
            // A source "//host/share" with root "/Photos" serves "/share/Photos". A wanted
            // "/share/Photos/Trip" then leaves "Trip", which is added to the mount point in field
            // 4.
            const QString served = remotePathOf(source + (root == QLatin1String("/") ? QString() : root));
            if (const auto rest = pathBelow(served, wanted, nfs ? Qt::CaseSensitive : Qt::CaseInsensitive))
                return joined(unescapeMountField(fields[4]), *rest);
        }
    }
    // The loop below knows just the "smb-share:" names, so an NFS URL has nothing to find here.
    if (!userMounts.empty() && !nfsURL) {
        const QDir folder(QString::fromStdString(userMounts.string()));
        for (const QString& name : folder.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
            if (!name.startsWith(QLatin1String("smb-share:")) ||
                !sameHost(bareHost(userMountField(name, QLatin1String("server"))), host))
                continue;
            const QString share = userMountField(name, QLatin1String("share"));
            if (share.isEmpty())
                continue;
            // The slash gives the share name the form remotePathOf returns: share "card" and a
            // wanted "/card/DCIM" leave "DCIM".
            if (const auto rest = pathBelow(QLatin1Char('/') + share, wanted, Qt::CaseInsensitive))
                return joined(folder.filePath(name), *rest);
        }
    }
    return std::nullopt;
}

// Without XDG_RUNTIME_DIR, userMounts stays empty and FindMountedShare searches the mount table
// alone.
CardMountSystem SystemCardMounts()
{
    CardMountSystem system;
    system.mount = mountWithGio;
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty())
        system.userMounts = std::filesystem::path(runtime.toStdString()) / "gvfs";
    return system;
}

// Passing nothing brings back the system's own mounts. The value is read at each update, so a
// change counts from the next one.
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
    // An available network drive rules out the local search, even when there are no product IDs
    // and nothing is bound. The network card uses slot 0, and slot 1 is not touched beyond its
    // importer.
    if (database && database->isNetworkDriveAvailable()) {
        if (gMFPGlobal.numMemCardProductIDs > 0) {
            BindNetworkCard(
                database->getNetworkDriveURL(),
                [database](const QString& failed) { return database->retryMakeNetworkDriveURL(failed); },
                injected() ? *injected() : SystemCardMounts(), gMFPGlobal.memCardSlot[0]);
        }
        return;
    }
    // Product ID n belongs to slot n. With one ID, slot 0 goes through CardInit and slot 1 just
    // has its volume cleared.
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
