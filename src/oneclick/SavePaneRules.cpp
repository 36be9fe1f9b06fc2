/*
 * Converts between a task record and the items of the save pane's pop-ups, and checks a typed zoom
 * value. The record is the only state: ApplyMailSizeItem writes to it, the other functions only
 * read.
 */
#include "oneclick/SavePaneRules.h"

#include "oneclick/TaskRecords.h"

namespace oneclick {

std::vector<FileKindItem> FileKindItems(const core::ScanActionInfo& task, int colorMode)
{
    std::vector<FileKindItem> items;
    for (int slot = 0; slot < int(task.supportFileTypes.size()); ++slot) {
        const std::optional<int> kind = SaveKindForFileType(task.supportFileTypes[std::size_t(slot)]);
        if (!kind || (*kind == kFileJPEG && colorMode == 2))
            continue;
        // The slot is kept because skipped types shift the items: with JPEG in slot 0 and TIFF in
        // slot 1, colour mode 2 leaves TIFF as item 0 with slot 1.
        items.push_back({*kind, slot});
    }
    return items;
}

QString FileKindLabelKey(int kind)
{
    static const char* const kKeys[] = {"IDS_DLG6_MSG_2", "IDS_KEEP1_MSG_10", "IDS_KEEP1_MSG_14", "IDS_KEEP1_MSG_11",
        "IDS_KEEP1_MSG_12", "IDS_KEEP1_MSG_110"};
    return kind >= 0 && kind < 6 ? QString::fromLatin1(kKeys[kind]) : QString();
}

std::optional<int> CurrentFileKindItem(const std::vector<FileKindItem>& items, const core::ScanActionInfo& task)
{
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (items[i].slot == task.curSpportFileID)
            return int(i);
    }
    return std::nullopt;
}

int MailSizeItem(const core::ScanActionInfo& task)
{
    if (!task.changeSendFileSize)
        return kNoMailResizeItem;
    // A stored size outside 0 to 2 shows as item 1.
    return task.sendMailFileSize >= 0 && task.sendMailFileSize <= 2 ? task.sendMailFileSize : 1;
}

void ApplyMailSizeItem(core::ScanActionInfo& task, int item)
{
    if (item == kNoMailResizeItem) {
        // The size index stays as it was; only the flag is cleared.
        task.changeSendFileSize = 0;
        return;
    }
    task.changeSendFileSize = 1;
    task.sendMailFileSize = std::int16_t(std::clamp(item, 0, 2));
}

ZoomFieldCheck CheckCustomZoomField(const QString& field)
{
    bool ok = false;
    const int value = field.trimmed().toInt(&ok);
    // Text too large for an int fails to parse as well, so it ends at 25, whereas 500 is replaced
    // by 400 and 12 by 25.
    const int v = ok ? value : 0;
    if (v >= kMinCustomZoom && v <= kMaxCustomZoom)
        return {true, v};
    return {false, v < kMinCustomZoom ? kMinCustomZoom : kMaxCustomZoom};
}

} // namespace oneclick
