#pragma once

#include "platform/classic/FileRef.h"
#include "platform/classic/PascalString.h"
#include "platform/classic/ResultCodes.h"

#include <QString>
#include <cstdint>
#include <filesystem>

// The numbered-name rule: a file gets the wanted base name when it is free,
// else the base name with "_" and the first free number. A stem is taken
// when a file or folder of that stem exists with the caller's extension or
// with any picture or PDF extension of the probe list.
namespace core {

// "_0001" … "_9999", then 8 digits up to 99999999, then 12.
QString SeqSuffix(std::uint32_t number);
// Whether `stem` is taken in `folder` for `extension` (with its dot, or empty).
bool IsSeqStemTaken(const std::filesystem::path& folder, const QString& stem, const QString& extension);

// The first free name in `folder` (the folder stands in for volume and directory ID).
platform::OSErr mfp_Util_GetSeqFileName(const std::filesystem::path& folder, const platform::Str255& baseName,
    const platform::Str255& extension, platform::Str255& outName);
platform::OSErr mfp_Util_GetDocumentFileNameForPCSave(const std::filesystem::path& folder,
    const platform::Str255& baseName, const platform::Str255& extension, platform::Str255& outName);
// Hand-off names: the localised "IMG" (or the given name) in today's folder or the "QPX" work folder.
platform::OSErr mfp_Util_GetDocumentFileNameForAESend(platform::Str255& name, const platform::Str255& extension);
platform::OSErr mfp_Util_GetDocumentFileNameForAESend2(platform::Str255& name, const platform::Str255& extension);
platform::OSErr mfp_Util_GetDocumentFileNameForAESend3(platform::Str255& name, const platform::Str255& extension);
platform::OSErr mfp_Util_GetDocumentFileNameForAESend4(platform::Str255& name, const platform::Str255& extension);
// The free name for `stem` and `extension`, as one string.
QString mfp_Util_GetSeqFileNameReal(
    const std::filesystem::path& folder, const platform::Str255& stem, const platform::Str255& extension);
// The free name in `destFolder` for a copy of `source` (a memory-card picture).
platform::OSErr mfp_Util_GetSeqFileNameForMemCard(
    const platform::FSRef& source, const platform::FSRef& destFolder, QString& outName);
// A temporary name that nobody can predict: `number` in hex, random digits and `suffix`.
void mfp_Util_MakeUniqueFileName(platform::Str255& outName, std::uint32_t number, const platform::Str255& suffix);
// Renames `file` to the name of `target`, or to the first free numbered form
// of it when that name is taken (also when it appears meanwhile), moving it
// into `target`'s folder (on the same file system) when that is another;
// never replaces anything. Answers the new path, or a null string.
QString mfp_Util_RenameFileSub(const platform::FSSpec& file, const platform::FSSpec& target);
// As above; `target` then names the renamed file. Answers noErr, or the failure.
platform::OSErr mfp_Util_RenameFile(const platform::FSSpec& file, platform::FSSpec& target);
platform::OSErr mfp_Util_RenameFile2(platform::FSSpec& file);
// The display name of a file: an application's name, else the file name.
void mfp_Util_GetDisplatNameFromFS(const platform::FSSpec& file, platform::Str255& outName);

} // namespace core
