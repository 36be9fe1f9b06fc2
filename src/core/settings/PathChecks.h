#pragma once

#include "core/settings/ScanRecords.h"

#include <QString>
#include <array>
#include <functional>
#include <span>
#include <vector>

class QWidget;

namespace core {

// Whether `path` may be used as a destination folder. Shows its own alert
// (level 2) and answers false when it may not.
bool mfp_Util_CheckFilePath(const QString& path, bool mustExist, QWidget* window);
// True for no path or a path shorter than 950 bytes.
bool mfp_Util_ValidateFilePathLen(const QString& path);
// 1 for each UTF-16 unit whose high byte is 0, 2 for each other unit.
int mfp_Util_GetNumBytesOfNSString(const QString& text);
// Whether `name` holds a character no file name of ours may hold: NUL and the
// other C0 and C1 controls (newline, carriage return, tab, DEL ...) and the
// bidirectional embeddings, overrides and isolates (U+202A to U+202E,
// U+2066 to U+2069), which show a name other than the one on disk.
bool ContainsControlCharacter(const QString& name);
// Whether the volume of the program's work folder has at least 200 MiB free.
bool mfp_Util_validateFreeBytesForMFP();
// The display name of the application that opens files of `extension` ("pdf"), or a null string.
QString mfp_Util_GetAppNameByExtention(const char* extension);
// 1 when `value` is among the first `count` entries of `list`, else 0.
int mfp_Util_IsContainsItemInBuffer(int value, std::span<const int> list, int count);

// The three file types an application accepts, as the launch layer knows them.
struct ApplFileTypes {
    bool valid = false;
    std::array<platform::OSType, 3> fileTypes {};
};
using ApplInfoLookup = std::function<bool(platform::OSType creator, ApplFileTypes& info)>;
// Connects the launch layer's application lookup (none: no application is known).
void SetApplInfoLookup(ApplInfoLookup lookup);

// Filters the file kinds offered for a task (see SaveFileKind: 0 JPEG,
// 1 TIFF, 2 PICT, 3 one PDF per picture, 4 multi-page PDF). False and
// nothing changed when an argument is missing.
bool mfp_Util_GetCheckedSupportFiles(
    ScanActionInfo* task, int taskKind, std::array<int, 3>* kinds, int* kindCount, int* currentKind, bool* jpegDropped);
// The same filter over a list of any length (a run offers up to ten kinds).
void CheckSupportFileList(
    ScanActionInfo& task, int taskKind, std::vector<int>& kinds, int& currentKind, bool& jpegDropped);

} // namespace core
