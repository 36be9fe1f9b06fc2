#pragma once

#include "platform/classic/FileRef.h"
#include "platform/classic/FourCharCode.h"
#include "platform/classic/PascalString.h"
#include "platform/classic/ResultCodes.h"
#include "platform/fundora/DirInfo.h"

#include <QString>
#include <filesystem>
#include <string_view>

// Folder and file helpers of the common utilities. Paths stand in for
// volume and directory-ID pairs; every result is a 16-bit result code.
namespace platform {

inline constexpr short kUserDomain = -32763;
inline constexpr OSType kDocumentsFolderType = FourCharCode("pdoc"); // the user's Pictures folder

// Fills `info` for the folder `folder` names (holding folder + name), making it first when `create` is set.
OSErr mfp_File_MakeDirInfo(const FSSpec& folder, bool create, DirInfo& info);
// noErr with `info` filled; fnfErr when the folder is missing; afpAccessDenied when the user may not write there.
OSErr mfp_File_GetDirInfoFromNSStrPath(const QString& path, DirInfo& info);
// The system folder of `folderType` ('pdoc': the user's Pictures folder), made when `create` is set.
OSErr mfp_File_SysDir(short domain, OSType folderType, bool create, DirInfo& info);
// Makes the folder named by `info.fs.name` inside the system folder of `folderType` and fills `info`.
OSErr mfp_File_MakeDir_In_SysDir(short domain, OSType folderType, bool create, DirInfo& info);
// Makes the folder `name` inside `parent` (when missing) and fills `info`.
OSErr mfp_File_MakeDir_In_Dir(const std::filesystem::path& parent, const Str255& name, DirInfo& info);
// Empties (removeItself false) or removes (true) a folder inside the program's work folder; never
// follows symbolic links and refuses folders elsewhere.
OSErr mfp_File_DeleteDir(const FSSpec& folder, bool removeItself);
OSErr mfp_File_DeleteDir(const FSSpec& folder, bool removeItself, const std::filesystem::path& within);

// Name of today's sub-folder: the localised "Save_" and the date as %d%02d%02d.
QString mfp_File_TodaySubDirName();
// Path of today's sub-folder of `folder`; makes nothing. Both variants name it alike.
QString mfp_File_MakePathTodaySubDir(int variant, const QString& folder);
// Makes today's sub-folder of `folder` (an existing one is fine); noErr with its path and reference.
OSErr mfp_File_CreateTodaySubDir(int variant, const QString& folder, QString& outPath, FSRef& outRef);

// noErr only when the item exists (fnfErr otherwise); `spec` is set either way.
OSErr mfp_File_MakeFSSpecFromPathNSStr(const QString& path, FSSpec& spec);
// The item's path, or a null string when it is gone.
QString mfp_File_MakePathNSStrFromFSSpec(const FSSpec& spec);
// Creates an empty file under an unused name "<prefix>XXXXXX<suffix>" in `folder` and answers it.
OSErr mfp_File_MakeUniqueFIleFSSpec2(
    const std::filesystem::path& folder, std::string_view prefix, std::string_view suffix, FSSpec& out);
// Copies `source` to `target`, which must not exist (dupFNErr otherwise).
OSErr mfp_File_CopyFile(const FSSpec& source, const FSSpec& target);
// Copies `source` into `folder` under `name`; dupFNErr when that name is taken.
OSErr mfp_File_CopyFile_PStrName(const FSSpec& source, const std::filesystem::path& folder, const Str255& name);
// Removes the file, retrying for up to ten seconds while the system refuses it.
OSErr mfp_File_Delete_Ten_Second(const FSSpec& file);

// Folder references as the classic folder class handled them.
namespace UFolder {
// Makes sure the folder `ref` names exists (made when `create` is set) and steps inside it.
OSErr OpenFolder(FSSpec& ref, bool create);
// Turns the reference of an item into that of the folder holding it.
void MoveToUpperFolder(FSSpec& ref);
} // namespace UFolder

} // namespace platform
