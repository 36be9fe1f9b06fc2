/*
 * Turns selection counts, flags and pane modes into button states, text keys and positions. The
 * functions touch no widget and depend only on their arguments, so the controller can call them on
 * every idle tick and compare the results with the structs' equality operators.
 */
#include "scanning/modes/BookButtonRules.h"

namespace scanning::modes {

namespace {

constexpr int kOutOfSight = 1000;

} // namespace

BookButtonStates BookButtonsFor(const BookSelection& selection)
{
    BookButtonStates states;
    std::int32_t selected = selection.gridSelected;
    // The strip's picture counts only while the grid has no selection. It then stands in as a
    // selection of one, and selectionInStrip keeps it out of the editing branches below, leaving
    // it zoom alone.
    if (selected == 0) {
        states.releaseColorCorrect = true;
        if (selection.stripSelected) {
            selected = 1;
            states.selectionInStrip = true;
        }
    }
    if (selected > 1) {
        states.rotate = true;
        states.mirror = true;
    } else if (selected == 1 && !states.selectionInStrip) {
        states.zoom = true;
        states.colorCorrect = selection.colorCorrectAvailable;
        states.releaseColorCorrect = selection.colorCorrectAvailable;
        states.trimming = true;
        states.rotate = true;
        states.mirror = true;
    } else if (selected == 1) {
        states.zoom = true;
    }
    states.taskArea = selection.items > 0;
    return states;
}

BookSelectButtons BookSelectButtonsFor(
    std::int32_t items, std::int32_t validItems, std::int32_t checked, bool allInvalid)
{
    // With 5 entries, 4 of them valid and 4 checked, Select All is off because nothing valid is
    // left to check, and Unselect All is on.
    return {items > 0 && checked < validItems && !allInvalid, items > 0 && checked > 0};
}

const std::array<const char*, kNumBookControls>& BookToolTipKeys()
{
    static const std::array<const char*, kNumBookControls> keys = {"IDS_SUBSCAN_MSG_5", "IDS_SUBSCAN_MSG_6",
        "IDS_SCAN2_MSG_15", "IDS_SUBSCAN_MSG_7", "IDS_SCAN2_MSG_1", "IDS_SCAN2_MSG_2", "IDS_SCAN2_MSG_3",
        "IDS_SCAN2_MSG_4", "IDS_SCAN2_MSG_20", "IDS_SCAN2_MSG_18", "IDS_SCAN2_MSG_19"};
    return keys;
}

GuidanceSecondTexts GuidanceSecondTextsFor(bool openDriver, int paneMode)
{
    // The driver box is tested first, so it overrides the pane's media mode; modes other than 1
    // and 2 get the flatbed texts.
    if (openDriver)
        return {QStringLiteral("IDS_SUB_MSG_7"), QStringLiteral("IDS_SUB_MSG_43")};
    if (paneMode == 2)
        return {QStringLiteral("IDS_FILM1_MSG_7"), QStringLiteral("IDS_FILM1_MSG_10")};
    if (paneMode == 1)
        return {QStringLiteral("IDS_ADF1_MSG_14"), QStringLiteral("IDS_ADF1_MSG_18")};
    return {QStringLiteral("IDS_SCAN1_MSG_10"), QStringLiteral("IDS_SCAN1_MSG_13")};
}

int ThirdItemX(int x, bool openDriver)
{
    // The sign of x records whether the item has been moved, so repeating a call changes nothing:
    // 120 becomes -880, stays -880 on a second call, and returns to 120 once the driver is off.
    if (openDriver)
        return x > 0 ? x - kOutOfSight : x;
    return x < 0 ? x + kOutOfSight : x;
}

QRect ToolbarMaskFrame(QSize paneSize)
{
    return QRect(0, paneSize.height(), paneSize.width(), paneSize.height());
}

bool SavePC_JpegOK(const std::vector<JpegCheckEntry>& entries, const std::function<int(const QString&)>& depthOf)
{
    for (const JpegCheckEntry& entry : entries) {
        if (!entry.checked || entry.status != 0 || entry.path.isEmpty())
            continue;
        // Only a depth of exactly 1 refuses JPEG. An unreadable file (negative depth) does not,
        // and neither does an empty `depthOf`.
        if (depthOf && depthOf(entry.path) == 1)
            return false;
    }
    return true;
}

} // namespace scanning::modes
