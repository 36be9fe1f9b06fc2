/*
 * Turns folder requests into existing folders with filled DirInfo records, and copies or deletes
 * items, reporting failures as classic result codes. Requests for a system folder or a named
 * subfolder meet in mfp_File_MakeDirInfo, which has makeFolder create the path when asked and then
 * lets fill write the record. Both copy functions end in copyInto, which writes a temporary file
 * beside the target and gives it the final name last. Folder deletion is confined to a `within`
 * folder, the work folder by default. Nothing is remembered between calls.
 */
#include "platform/fundora/FileUtil.h"

#include "platform/foundation/PrivateFolder.h"
#include "platform/foundation/SafeFile.h"
#include "platform/foundation/StringTable.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace platform {
namespace {

namespace fs = std::filesystem;

// Brings a path to one spelling so that paths can be compared: "/a/./b/" first becomes "/a/b/",
// whose file name is empty, and then its parent "/a/b". A root path is kept, since it has no file
// name either. The disk is not consulted, so links are not resolved.
fs::path normal(const fs::path& path)
{
    fs::path clean = path.lexically_normal();
    return clean.has_filename() || clean == clean.root_path() ? clean : clean.parent_path();
}

// Compares whole path components, so "/w/ab" is not inside "/w/a" although the text begins alike.
// A folder counts as inside itself; callers that must rule that out test for equality as well.
bool isInside(const fs::path& item, const fs::path& folder)
{
    const fs::path a = normal(item);
    const fs::path b = normal(folder);
    return std::mismatch(b.begin(), b.end(), a.begin(), a.end()).first == b.end();
}

// Makes `folder` and its missing parents; folders inside the work folder stay private.
OSErr makeFolder(const fs::path& folder)
{
    std::error_code ec;
    if (fs::is_directory(folder, ec))
        return noErr;
    // symlink_status looks at the name itself, so a dangling link also counts as taken.
    if (fs::exists(fs::symlink_status(folder, ec)))
        return dupFNErr; // something that is not a folder holds the name
    // Recursion builds the path from the top down. It ends at an existing folder, at the root (its
    // own parent) or at the first part of a relative path.
    if (folder.has_parent_path() && folder.parent_path() != folder) {
        if (const OSErr error = makeFolder(folder.parent_path()); error != noErr)
            return error;
    }
    const mode_t mode = isInside(folder, WorkFolder()) ? 0700 : 0777;
    // EEXIST is accepted because another process may make the folder between the test above and
    // this call; the last line then checks that it really is a folder.
    if (::mkdir(folder.c_str(), mode) != 0 && errno != EEXIST)
        return ToOSErr(errno);
    return fs::is_directory(folder, ec) ? noErr : dirNFErr;
}

// Overwrites the whole record, including the `fs.name` a caller may have passed in. `fs` splits
// the path into holding folder and name, while `fsRef` carries the full path with an empty name.
void fill(const fs::path& folder, DirInfo& info)
{
    const fs::path clean = folder.lexically_normal();
    info.ok = true;
    info.fs = FileRef::fromPath(clean);
    info.fsRef = FileRef {clean, {}};
    info.dirID = clean;
    info.pathNSStr = QString::fromStdString(clean.string());
    info.modDate = QFileInfo(info.pathNSStr).lastModified();
}

fs::path picturesFolder()
{
    QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    if (pictures.isEmpty())
        pictures = QDir::homePath() + QStringLiteral("/Pictures");
    return fs::path(pictures.toStdString());
}

// `out` is set only for the two known types; others give paramErr. The folder is not created or
// checked here.
OSErr sysDirPath(OSType folderType, fs::path& out)
{
    if (folderType == kDocumentsFolderType) {
        out = picturesFolder();
        return noErr;
    }
    if (folderType == FourCharCode("temp")) {
        out = WorkFolder();
        return noErr;
    }
    return paramErr;
}

// Removes an item that is not a folder, or a folder with all it holds, without following links.
OSErr removeItem(const fs::path& item, const fs::path& within)
{
    // lstat describes a link rather than its target, so a link to a folder is unlinked and the
    // folder behind it stays untouched. An item that has already vanished counts as removed.
    struct stat info { };
    if (::lstat(item.c_str(), &info) != 0)
        return errno == ENOENT ? noErr : ToOSErr(errno);
    if (S_ISDIR(info.st_mode))
        return RemoveTree(item, within);
    return ::unlink(item.c_str()) == 0 ? noErr : ToOSErr(errno);
}

// Shared by both copy functions. The source is opened first, so an unreadable source is reported
// before anything is created in the target folder.
OSErr copyInto(const FSSpec& source, const fs::path& target)
{
    const int in = ::open(source.path().c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0)
        return ToOSErr(errno);
    std::error_code ec;
    // Finds a taken name before any data is copied. The name can still be taken during the copy,
    // which is why the last step is a commit that does not replace.
    if (fs::exists(fs::symlink_status(target, ec))) {
        ::close(in);
        return dupFNErr;
    }
    OSErr error = noErr;
    auto temp = TempFile::create(target.parent_path(), &error);
    if (!temp) {
        ::close(in);
        return error;
    }
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t got = ::read(in, buffer, sizeof buffer);
        // A read interrupted by a signal has transferred nothing and is simply repeated; zero
        // bytes mean the end of the file.
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            error = ToOSErr(errno);
            break;
        }
        if (got == 0)
            break;
        if ((error = temp->write(std::string_view(buffer, static_cast<size_t>(got)))) != noErr)
            break;
    }
    ::close(in);
    if (error != noErr)
        return error;
    return temp->commitNoReplace(target);
}

} // namespace

// Without `create`, a missing path gives fnfErr and an item that is not a folder gives dirNFErr.
// On failure `info` keeps its old content, because fill runs last.
OSErr mfp_File_MakeDirInfo(const FSSpec& folder, bool create, DirInfo& info)
{
    if (folder.isNone())
        return paramErr;
    const fs::path path = folder.path();
    std::error_code ec;
    if (create) {
        if (const OSErr error = makeFolder(path); error != noErr)
            return error;
    } else if (!fs::is_directory(path, ec)) {
        return fs::exists(path, ec) ? dirNFErr : fnfErr;
    }
    fill(path, info);
    return noErr;
}

// Relative paths are refused with paramErr. A path naming a file gives fnfErr, just like a missing
// one.
OSErr mfp_File_GetDirInfoFromNSStrPath(const QString& path, DirInfo& info)
{
    if (path.isEmpty() || !path.startsWith(QLatin1Char('/')))
        return paramErr;
    const fs::path folder(path.toStdString());
    std::error_code ec;
    if (!fs::is_directory(folder, ec))
        return fnfErr;
    if (::access(folder.c_str(), W_OK) != 0)
        return afpAccessDenied;
    fill(folder, info);
    return noErr;
}

OSErr mfp_File_SysDir(short domain, OSType folderType, bool create, DirInfo& info)
{
    if (domain != kUserDomain)
        return paramErr;
    fs::path folder;
    if (const OSErr error = sysDirPath(folderType, folder); error != noErr)
        return error;
    return mfp_File_MakeDirInfo(FileRef::fromPath(folder), create, info);
}

OSErr mfp_File_MakeDir_In_SysDir(short domain, OSType folderType, bool create, DirInfo& info)
{
    if (domain != kUserDomain || info.fs.name.empty())
        return paramErr;
    fs::path folder;
    if (const OSErr error = sysDirPath(folderType, folder); error != noErr)
        return error;
    // `info` is both input and output: the wanted name is copied out before the call below refills
    // the record.
    const std::string name = info.fs.name;
    return mfp_File_MakeDirInfo(FileRef {folder, name}, create, info);
}

OSErr mfp_File_MakeDir_In_Dir(const fs::path& parent, const Str255& name, DirInfo& info)
{
    if (parent.empty() || !IsSingleNameComponent(name.utf8()))
        return bdNamErr;
    return mfp_File_MakeDirInfo(FileRef {parent, name.utf8()}, true, info);
}

OSErr mfp_File_DeleteDir(const FSSpec& folder, bool removeItself)
{
    return mfp_File_DeleteDir(folder, removeItself, WorkFolder());
}

// `within` is the boundary: with "/w", the folder "/w/a" is accepted, while "/w" itself and
// "/w/../x" (which normalizes to "/x") give paramErr. A link in place of the folder gives
// dirNFErr, because lstat does not follow it.
OSErr mfp_File_DeleteDir(const FSSpec& folder, bool removeItself, const fs::path& within)
{
    const fs::path root = folder.path();
    if (root.empty() || !isInside(root, within) || normal(root) == normal(within))
        return paramErr;
    struct stat info { };
    if (::lstat(root.c_str(), &info) != 0)
        return ToOSErr(errno);
    if (!S_ISDIR(info.st_mode))
        return dirNFErr;
    if (removeItself)
        return RemoveTree(root, within);
    OSErr result = noErr;
    std::error_code ec;
    // Emptying goes on after a failed entry, so as much as possible is removed; the last error is
    // the one returned.
    for (const auto& entry : fs::directory_iterator(root, ec)) {
        if (const OSErr error = removeItem(entry.path(), root); error != noErr)
            result = error;
    }
    return ec ? ToOSErr(ec.value()) : result;
}

// For 5 March 2024 and an untranslated prefix this gives "Save_20240305"; the zero padding makes
// names with the same prefix sort by date.
QString mfp_File_TodaySubDirName()
{
    const QDate today = QDate::currentDate();
    return LocalizedString(QStringLiteral("Save_")) +
        QString::asprintf("%d%02d%02d", today.year(), today.month(), today.day());
}

QString mfp_File_MakePathTodaySubDir(int /*variant*/, const QString& folder)
{
    if (folder.isEmpty())
        return {};
    QString base = folder;
    // Trailing slashes are dropped, so "/a/b//" and "/a/b" lead to the same subfolder path.
    while (base.size() > 1 && base.endsWith(QLatin1Char('/')))
        base.chop(1);
    return base + QLatin1Char('/') + mfp_File_TodaySubDirName();
}

// Makes one level only: a missing `folder` gives fnfErr instead of being created. The outputs are
// set only on success.
OSErr mfp_File_CreateTodaySubDir(int variant, const QString& folder, QString& outPath, FSRef& outRef)
{
    const QString path = mfp_File_MakePathTodaySubDir(variant, folder);
    if (path.isEmpty())
        return paramErr;
    std::error_code ec;
    if (!fs::is_directory(fs::path(folder.toStdString()), ec))
        return fnfErr;
    const fs::path today(path.toStdString());
    if (::mkdir(today.c_str(), 0777) != 0 && errno != EEXIST)
        return ToOSErr(errno);
    if (!fs::is_directory(today, ec))
        return dupFNErr;
    outPath = path;
    outRef = FileRef {today, {}};
    return noErr;
}

OSErr mfp_File_MakeFSSpecFromPathNSStr(const QString& path, FSSpec& spec)
{
    if (path.isEmpty())
        return paramErr;
    spec = FileRef::fromPath(path);
    return CheckExists(spec);
}

QString mfp_File_MakePathNSStrFromFSSpec(const FSSpec& spec)
{
    if (!spec.exists())
        return {};
    return spec.qpath();
}

OSErr mfp_File_MakeUniqueFIleFSSpec2(
    const fs::path& folder, std::string_view prefix, std::string_view suffix, FSSpec& out)
{
    std::string pattern = (folder / (std::string(prefix) + "XXXXXX" + std::string(suffix))).string();
    // mkostemps replaces the six X characters in `pattern` itself and creates the file in the same
    // step, so no other process can get the same name. The suffix length tells it where the X
    // characters end. The empty file stays after the close and keeps the name reserved.
    const int fd = ::mkostemps(pattern.data(), static_cast<int>(suffix.size()), O_CLOEXEC);
    if (fd < 0)
        return ToOSErr(errno);
    ::close(fd);
    out = FileRef::fromPath(fs::path(pattern));
    return noErr;
}

OSErr mfp_File_CopyFile(const FSSpec& source, const FSSpec& target)
{
    if (source.isNone() || target.name.empty())
        return paramErr;
    return copyInto(source, target.path());
}

OSErr mfp_File_CopyFile_PStrName(const FSSpec& source, const fs::path& folder, const Str255& name)
{
    if (source.isNone() || !IsSingleNameComponent(name.utf8()))
        return bdNamErr;
    return copyInto(source, folder / name.utf8());
}

// Only EBUSY and EINTR are worth waiting for; an error such as EACCES is returned at once. With
// 100 ms pauses that makes roughly a hundred tries before the deadline. A file that is already
// gone counts as success.
OSErr mfp_File_Delete_Ten_Second(const FSSpec& file)
{
    using namespace std::chrono;
    const auto deadline = steady_clock::now() + seconds(10);
    for (;;) {
        if (::unlink(file.path().c_str()) == 0 || errno == ENOENT)
            return noErr;
        const OSErr error = ToOSErr(errno);
        if ((errno != EBUSY && errno != EINTR) || steady_clock::now() >= deadline)
            return error;
        std::this_thread::sleep_for(milliseconds(100));
    }
}

namespace UFolder {

// `ref` is changed only on success, so after an error it still names the item the caller passed.
// Without `create`, a missing folder and a plain file both give dirNFErr.
OSErr OpenFolder(FSSpec& ref, bool create)
{
    if (ref.isNone())
        return paramErr;
    const fs::path folder = ref.path();
    std::error_code ec;
    if (create) {
        if (const OSErr error = makeFolder(folder); error != noErr)
            return error;
    } else if (!fs::is_directory(folder, ec)) {
        return dirNFErr;
    }
    ref.openFolder();
    return noErr;
}

void MoveToUpperFolder(FSSpec& ref)
{
    ref.moveToUpperFolder();
}

} // namespace UFolder

} // namespace platform
