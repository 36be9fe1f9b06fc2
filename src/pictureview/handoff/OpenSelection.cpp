/*
 * Sorts an item by kind and hands it to the file manager, a new process or the desktop's default
 * application. The two Finder-style calls add the scanner selector's path as the one program
 * allowed to start.
 */
#include "pictureview/handoff/OpenSelection.h"

#include "core/settings/MFPGlobal.h"
#include "platform/foundation/FolderReveal.h"
#include "platform/setora/ModelDescription.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

namespace core {

platform::OSErr OpenSelectionByPath(const QString& path, const QString& allowedProgram)
{
    const QFileInfo item(path);
    if (path.isEmpty() || !item.exists())
        return platform::fnfErr;
    const QString absolute = item.absoluteFilePath();
    // Folders are handled before the executable test, since a folder's search permission also
    // counts as executable.
    if (item.isDir())
        return platform::RevealFolder(absolute);
    if (item.isExecutable()) {
        // Only the one program the printer database names is started, by its path.
        if (allowedProgram.isEmpty() || item.canonicalFilePath() != QFileInfo(allowedProgram).canonicalFilePath())
            return platform::paramErr;
        // Canonical paths resolve links, so a link to the allowed program matches and its target
        // is started.
        return QProcess::startDetached(item.canonicalFilePath(), {}) ? platform::noErr : platform::ioErr;
    }
    return QDesktopServices::openUrl(QUrl::fromLocalFile(absolute)) ? platform::noErr : platform::ioErr;
}

platform::OSErr mfp_Util_OpenSelectionByFinder_FSSpec(const platform::FSSpec& item)
{
    // Without a model description the path is empty, and every executable file is refused.
    const QString selector = gMFPGlobal.modelDesc ? gMFPGlobal.modelDesc->getScannerSelectorPath() : QString();
    return OpenSelectionByPath(item.qpath(), selector);
}

platform::OSErr mfp_Util_OpenSelectionByFinder_FSRef(const platform::FSRef& item)
{
    return mfp_Util_OpenSelectionByFinder_FSSpec(item);
}

bool mfp_Util_FindProcess(platform::OSType)
{
    return false;
}

} // namespace core
