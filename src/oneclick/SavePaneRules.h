#pragma once

#include "core/settings/ScanRecords.h"

#include <QString>
#include <optional>
#include <vector>

// The rules of the task settings dialog's save pane and custom zoom that
// need no widget.
namespace oneclick {

// One item of the file-kind pop-up: the kind it shows and the slot of
// `supportFileTypes` that holds it.
struct FileKindItem {
    int kind = 0;
    int slot = 0;
    friend bool operator==(const FileKindItem&, const FileKindItem&) = default;
};
// The items offered, in `supportFileTypes` order: unknown codes are skipped,
// and JPEG is left out in the two-level colour mode 2.
std::vector<FileKindItem> FileKindItems(const core::ScanActionInfo& task, int colorMode);
// The label key of a file kind.
QString FileKindLabelKey(int kind);
// The item of the task's current kind; none when it is not offered.
std::optional<int> CurrentFileKindItem(const std::vector<FileKindItem>& items, const core::ScanActionInfo& task);

// The mail size pop-up: items 0-2 are the mail size index, item 3 "no resizing".
inline constexpr int kNoMailResizeItem = 3;
int MailSizeItem(const core::ScanActionInfo& task);
void ApplyMailSizeItem(core::ScanActionInfo& task, int item);

// The custom copy zoom, a whole percentage from 25 to 400.
inline constexpr int kMinCustomZoom = 25;
inline constexpr int kMaxCustomZoom = 400;
struct ZoomFieldCheck {
    bool accepted = false;
    int value = 0; // accepted: the value; refused: what the field shows instead
};
// A field without a number reads as 0 (and so becomes 25).
ZoomFieldCheck CheckCustomZoomField(const QString& field);

} // namespace oneclick
