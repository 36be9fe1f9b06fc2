/*
 * Keeps the automatic save folder, its sub-folder for today and the current picture folder present
 * on disk and recorded in the shared state record. One check tests the recorded folders, remakes
 * what is gone and returns a result code; the resolving calls build on it and turn a failure into
 * an alert plus false or a null string. The alert is a single callback shared by every instance.
 */
#include "core/settings/SaveFolders.h"

#include "platform/foundation/AlertPresenter.h"
#include "platform/foundation/StringTable.h"
#include "platform/fundora/FileUtil.h"

#include <QDate>
#include <QFileInfo>

namespace core {
namespace {

using namespace platform;

void showPlainWriteFileAlert(OSErr error)
{
    AlertRequest request;
    request.level = 2;
    request.message = LocalizedString(QStringLiteral("IDS_SETTINGS_FOLDER_ERROR")).arg(error);
    CurrentAlertPresenter()->present(request);
}

SaveFolders::WriteFileAlert& writeFileAlert()
{
    // Built on first use, so the callback can be replaced during start-up whatever the order of
    // static initialisation.
    static SaveFolders::WriteFileAlert alert = showPlainWriteFileAlert;
    return alert;
}

bool folderStillThere(const DirInfo& info)
{
    // Both references must be set and both must name directories. The error_code overloads turn a
    // failed query into "not there" instead of an exception.
    if (!info.ok || info.fs.isNone() || info.fsRef.isNone())
        return false;
    std::error_code ec;
    return std::filesystem::is_directory(info.fs.path(), ec) && std::filesystem::is_directory(info.fsRef.path(), ec);
}

} // namespace

SaveFolders::SaveFolders(MFPGlobal& global)
    : m_global(global)
{
}

void SaveFolders::SetWriteFileAlert(WriteFileAlert alert)
{
    // An empty std::function would throw when called, so an empty argument brings the plain alert
    // back.
    writeFileAlert() = alert ? std::move(alert) : WriteFileAlert(showPlainWriteFileAlert);
}

bool SaveFolders::mResolveOrvelloDir(bool today)
{
    const OSErr error = mCheckAutoSaveDir(today);
    if (error == noErr)
        return true;
    writeFileAlert()(error);
    return false;
}

OSErr SaveFolders::mCheckAutoSaveDir(bool today)
{
    if (!folderStillThere(m_global.autoSaveDir)) {
        // A remade default folder still gets today's sub-folder when it was asked for.
        const OSErr error = mMakeDefaultAutoSaveDir();
        return error != noErr || !today ? error : mMakeTodaySaveDir();
    }
    // Reached only when the save folder was still there; the branch above renews the picture
    // folder through mMakeDefaultAutoSaveDir.
    if (!folderStillThere(m_global.pictureDir)) {
        DirInfo pictures;
        if (const OSErr error = mfp_File_SysDir(kUserDomain, kDocumentsFolderType, true, pictures); error != noErr)
            return error;
        m_global.pictureDir = pictures;
    }
    return today ? mMakeTodaySaveDir() : noErr;
}

OSErr SaveFolders::mMakeDefaultAutoSaveDir()
{
    DirInfo pictures;
    // A failure here only leaves pictureDir as it was; the result code depends on the save folder
    // alone.
    if (const OSErr error = mfp_File_SysDir(kUserDomain, kDocumentsFolderType, true, pictures); error == noErr)
        m_global.pictureDir = pictures;
    DirInfo saveDir;
    saveDir.fs.name = Str255(LocalizedString(QStringLiteral("Orvello"))).utf8();
    const OSErr error = mfp_File_MakeDir_In_SysDir(kUserDomain, kDocumentsFolderType, true, saveDir);
    // Stored on failure too, whereas saveDirPaths is overwritten only after success.
    m_global.autoSaveDir = saveDir;
    if (error == noErr)
        m_global.saveDirPaths.fill(saveDir.pathNSStr);
    return error;
}

OSErr SaveFolders::mMakeTodaySaveDir()
{
    // The sub-folder is made inside autoSaveDir by its dirID, so that record must be valid first.
    if (!m_global.autoSaveDir.ok)
        return dirNFErr;
    DirInfo today;
    const OSErr error = mfp_File_MakeDir_In_Dir(m_global.autoSaveDir.dirID, Str255(mfp_File_TodaySubDirName()), today);
    if (error == noErr)
        m_global.todayDir = today;
    return error;
}

QString SaveFolders::mResolveSaveDirPath(const QString& path)
{
    if (!path.isEmpty() && QFileInfo::exists(path))
        return path;
    if (!mResolveOrvelloDir(false))
        return {};
    return m_global.autoSaveDir.pathNSStr;
}

void SaveFolders::mSetPicFolder(const QString& path)
{
    DirInfo info;
    if (mfp_File_GetDirInfoFromNSStrPath(path, info) != noErr)
        return;
    m_global.pictureDir = info;
}

} // namespace core
