/*
 * Turns a task's numeric settings into the texts of the information panel and computes where the
 * rows go, without touching a widget. MakeScanInfoRows leaves a row empty when there is nothing to
 * show for it, and LayoutScanInfo closes the gaps by giving positions only to filled rows. Both
 * index their arrays by ScanInfoRow, so the order of that enum is also the order on screen.
 */
#include "oneclick/run/ScanInfoPanelRules.h"

#include "core/settings/Titles.h"
#include "platform/foundation/StringTable.h"

#include <QFileInfo>

namespace oneclick::run {

namespace {

constexpr std::array<const char*, 9> kSheetTypeKeys {"IDS_ONECLICK_DLG_MSG_15", "IDS_ONECLICK_DLG_MSG_13",
    "IDS_ONECLICK_DLG_MSG_18", "IDS_ONECLICK_DLG_MSG_19", "IDS_ONECLICK_DLG_MSG_20", "IDS_ONECLICK_DLG_MSG_14",
    "IDS_ONECLICK_DLG_MSG_16", "IDS_ONECLICK_DLG_MSG_17", "IDS_ONECLICK_DLG_MSG_12"};

constexpr std::array<const char*, 22> kSizeKeys {"IDS_READ1_MSG_26", "IDS_READ1_MSG_25", "IDS_READ1_MSG_9",
    "IDS_READ1_MSG_10", "IDS_READ1_MSG_11", "IDS_READ1_MSG_14", "IDS_READ1_MSG_15", "IDS_READ1_MSG_12",
    "IDS_READ1_MSG_13", "IDS_READ1_MSG_16", "IDS_READ1_MSG_17", "IDS_READ1_MSG_18", "IDS_READ1_MSG_19",
    "IDS_READ1_MSG_20", "IDS_READ1_MSG_21", "IDS_READ1_MSG_22", "IDS_READ1_MSG_23", "IDS_READ1_MSG_24",
    "IDS_READ1_MSG_272", "IDS_READ1_MSG_271", "IDS_READ1_MSG_274", "IDS_READ1_MSG_273"};

constexpr std::array<const char*, 3> kSaveTypeKeys {"IDS_KEEP1_MSG_11", "IDS_KEEP1_MSG_12", "IDS_KEEP1_MSG_110"};

// One past the last index of kSizeKeys, which runs from 0 to 21, so it cannot clash with a listed
// size.
constexpr int kCustomSize = 22;

template <std::size_t N> std::optional<QString> TextOf(const std::array<const char*, N>& keys, int index)
{
    // An index outside the table gives no text, which hides the row instead of reading past the
    // array.
    if (index < 0 || index >= int(N))
        return std::nullopt;
    return platform::LocalizedString(QString::fromLatin1(keys[std::size_t(index)]));
}

} // namespace

int ScanInfoRows::shownCount() const
{
    int count = 0;
    for (const auto& value : values)
        count += value ? 1 : 0;
    return count;
}

ScanInfoRows MakeScanInfoRows(int sheetType, int scanResolution, int scanSize, int saveType, const QString& saveName,
    const QString& saveFolder, const std::optional<platform::Rect>& customRect, int customFilter)
{
    ScanInfoRows rows;
    rows.values[kRowMode] = TextOf(kSheetTypeKeys, sheetType);
    // The string carries a printf-style %d, which QString::arg does not fill, so it becomes %1
    // first.
    rows.values[kRowResolution] = platform::LocalizedString(QStringLiteral("IDS_ADF1_MSG_16"))
                                      .replace(QLatin1String("%d"), QLatin1String("%1"))
                                      .arg(scanResolution);
    // A custom size without a rectangle leaves the row empty and therefore hidden.
    if (scanSize == kCustomSize) {
        if (customRect)
            rows.values[kRowSize] = core::mfp_Util_MakeCustomScanSizeTitle(*customRect, std::uint8_t(customFilter));
    } else {
        rows.values[kRowSize] = TextOf(kSizeKeys, scanSize);
    }
    rows.values[kRowSaveType] = TextOf(kSaveTypeKeys, saveType);
    if (!saveName.isEmpty())
        rows.values[kRowFileName] = saveName;
    // Only the last part of the path is shown: /home/user/Scans gives Scans.
    if (!saveFolder.isEmpty())
        rows.values[kRowFolder] = QFileInfo(saveFolder).fileName();
    return rows;
}

ScanInfoLayout LayoutScanInfo(const ScanInfoRows& rows)
{
    ScanInfoLayout layout;
    const int shown = rows.shownCount();
    // Each shown row takes 25 points. Four rows give a height of 132 and y values of 95, 70, 45
    // and 20; the last shown row ends at 20 for any count above zero.
    layout.height = 25 * shown + 32;
    int y = layout.height - 20 - 17;
    for (int row = 0; row < kRowCount; ++row) {
        if (!rows.values[std::size_t(row)])
            continue;
        layout.rowY[std::size_t(row)] = y;
        y -= 25;
    }
    layout.belowCentre = shown == kRowCount ? 185 : 143;
    return layout;
}

} // namespace oneclick::run
