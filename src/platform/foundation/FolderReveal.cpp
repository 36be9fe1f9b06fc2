/*
 * Asks the desktop to show a folder, first through the file manager's D-Bus service, then through
 * the URL handler. The path is checked before either is tried, so both get an absolute URL of an
 * existing folder.
 */
#include "platform/foundation/FolderReveal.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

namespace platform {
namespace {

const QString kFileManagerService = QStringLiteral("org.freedesktop.FileManager1");

// Whether a file manager answers on the bus now or is started on demand.
bool FileManagerServiceAvailable(QDBusConnection& bus)
{
    QDBusConnectionInterface* busInterface = bus.interface();
    if (!busInterface)
        return false;
    if (busInterface->isServiceRegistered(kFileManagerService))
        return true;
    // Asked only when no file manager is running: a service listed here is started by the bus when
    // the call arrives.
    const QDBusReply<QStringList> activatable = busInterface->call(QStringLiteral("ListActivatableNames"));
    return activatable.isValid() && activatable.value().contains(kFileManagerService);
}

} // namespace

OSErr RevealFolder(const QString& folder)
{
    const QFileInfo info(folder);
    if (folder.isEmpty() || !info.isAbsolute() || !info.isDir())
        return fnfErr;
    const QString url = QUrl::fromLocalFile(info.absoluteFilePath()).toString(QUrl::FullyEncoded);
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (bus.isConnected() && FileManagerServiceAvailable(bus)) {
        QDBusMessage call =
            QDBusMessage::createMethodCall(kFileManagerService, QStringLiteral("/org/freedesktop/FileManager1"),
                QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("ShowFolders"));
        call << QStringList {url} << QString();
        // True means only that the message was queued; no reply is awaited. That is why the
        // service's availability is checked first, as a failure after this point would not reach
        // the fallback.
        if (bus.send(call))
            return noErr;
    }
    return QDesktopServices::openUrl(QUrl(url)) ? noErr : ioErr;
}

} // namespace platform
