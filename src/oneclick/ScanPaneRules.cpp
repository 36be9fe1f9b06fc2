/*
 * Works out what the scan pane shows and which controls can be used, from codes passed in by the
 * caller. Label functions return string keys and not finished text. The brightness functions work
 * as a pair, one from position to value and the other back, and the colour mode picks the scale
 * for both.
 */
#include "oneclick/ScanPaneRules.h"

#include "core/settings/Titles.h"

namespace oneclick {

bool IsFilmSheetType(int sheetType)
{
    return sheetType >= 2 && sheetType <= 4;
}

QString SheetTypeLabelKey(int sheetType)
{
    // Indexed by document type, so the order of the entries matters: type 0 gives message 15 and
    // type 8 gives message 12.
    static constexpr std::array<int, 9> kMessages {15, 13, 18, 19, 20, 14, 16, 17, 12};
    if (sheetType < 0 || sheetType >= int(kMessages.size()))
        return {};
    return QStringLiteral("IDS_ONECLICK_DLG_MSG_%1").arg(kMessages[std::size_t(sheetType)]);
}

QString SheetSizeLabelKey(int sizeCode)
{
    // Entries 0 to 21 are indexed by size code; code 18, for instance, gives message 272.
    static constexpr std::array<int, 22> kMessages {
        26, 25, 9, 10, 11, 14, 15, 12, 13, 16, 17, 18, 19, 20, 21, 22, 23, 24, 272, 271, 274, 273};
    if (sizeCode < 0 || sizeCode >= int(kMessages.size()))
        return {};
    return QStringLiteral("IDS_READ1_MSG_%1").arg(kMessages[std::size_t(sizeCode)]);
}

QString ColorLabelKey(int color)
{
    if (color < 0 || color > 2)
        return {};
    return QStringLiteral("IDS_ONECLICK_DLG_MSG_%1").arg(22 + color);
}

std::optional<int> StitchSizeFor(int sizeCode)
{
    switch (sizeCode) {
    case 18: return 12;
    case 19: return 9;
    case 20: return 13;
    case 21: return 17;
    default: return std::nullopt;
    }
}

bool PictRefused(bool filmType, int sizeCode, int resolution)
{
    if (filmType)
        return resolution > 4799;
    return !core::mfp_Util_AvailableToSelectPictWithScan(sizeCode, resolution);
}

int BrightnessValueAt(int position, int color)
{
    // Positions outside the scale are clamped: -1 reads the first value and 9 the last.
    const std::size_t index = std::size_t(std::clamp(position, 0, 6));
    return color == 2 ? kThresholdValues[index] : kBrightnessValues[index];
}

std::optional<int> BrightnessPosition(int color, int brightness, int threshold)
{
    const int stored = color == 2 ? threshold : brightness;
    // Only an exact match counts. A brightness of -100 gives position 2, but 50 lies between two
    // positions and gives none.
    for (int position = 0; position < 7; ++position) {
        if (BrightnessValueAt(position, color) == stored)
            return position;
    }
    return std::nullopt;
}

QStringList ZoomItemKeys(int sheetType)
{
    if (IsFilmSheetType(sheetType))
        return {QStringLiteral("IDS_ONECLICK_DLG_MSG_54"), QStringLiteral("IDS_ONECLICK_DLG_MSG_55")};
    QStringList keys;
    // Messages 45 to 54 become items 0 to 9, so the custom item appended next lands at index 10,
    // which is kCustomZoomItem.
    for (int message = 45; message <= 54; ++message)
        keys.append(QStringLiteral("IDS_ONECLICK_DLG_MSG_%1").arg(message));
    keys.append(QStringLiteral("IDS_ONECLICK_DLG_MSG_56"));
    return keys;
}

ScanPaneEnabling ScanPaneEnablingFor(bool useUITicked, bool pdfTask, int sheetType)
{
    if (useUITicked && !pdfTask)
        return {false, false, false, false, false, false, false};
    // All controls start enabled. Type and details are left so even for the automatic type, so
    // that another type can still be picked.
    ScanPaneEnabling enabling;
    const bool chosen = sheetType != kAutomaticSheetType;
    enabling.color = enabling.size = enabling.resolution = enabling.zoom = chosen;
    enabling.brightness = chosen && !IsFilmSheetType(sheetType);
    return enabling;
}

} // namespace oneclick
