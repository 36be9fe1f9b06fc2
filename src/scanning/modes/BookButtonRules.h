#pragma once

#include <QPoint>
#include <QRect>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace scanning::modes {

// What the document/photo mode's buttons show for a selection: plain rules,
// applied by the controller to its widgets on every idle tick.
struct BookSelection {
    std::int32_t gridSelected = 0; // entries selected in the grid
    bool stripSelected = false; // the image-list strip has a selected picture
    bool colorCorrectAvailable = false; // for the grid's top selected entry
    std::int32_t items = 0; // entries in the grid
};

struct BookButtonStates {
    bool zoom = false;
    bool colorCorrect = false;
    bool releaseColorCorrect = false; // the toggle is released as well
    bool trimming = false;
    bool rotate = false; // both rotate buttons
    bool mirror = false;
    bool selectionInStrip = false;
    bool taskArea = false; // the browser's task panel, and the results' guide text
    friend bool operator==(const BookButtonStates&, const BookButtonStates&) = default;
};

BookButtonStates BookButtonsFor(const BookSelection& selection);

// Select All and Unselect All over the grid's counts.
struct BookSelectButtons {
    bool selectAll = false;
    bool unselectAll = false;
    friend bool operator==(const BookSelectButtons&, const BookSelectButtons&) = default;
};
BookSelectButtons BookSelectButtonsFor(
    std::int32_t items, std::int32_t validItems, std::int32_t checked, bool allInvalid);

// The tool-tip keys of the mode's eleven controls, in this order: select all,
// unselect all, zoom, colour correction, trimming, rotate right, rotate left,
// mirror, zoom in, zoom out, slider.
enum BookControl : int {
    kAllSelect,
    kAllUnselect,
    kZoom,
    kColorCorrect,
    kTrimming,
    kRotatePlus,
    kRotateMinus,
    kMirror,
    kZoomIn,
    kZoomOut,
    kSlider,
    kNumBookControls
};
const std::array<const char*, kNumBookControls>& BookToolTipKeys();

// The second message and label of a guidance pane by the scan panel's driver
// box: the driver's own dialog, or the pane's own texts by media mode
// (0 flatbed, 1 feeder, 2 film).
struct GuidanceSecondTexts {
    QString message;
    QString label;
    friend bool operator==(const GuidanceSecondTexts&, const GuidanceSecondTexts&) = default;
};
GuidanceSecondTexts GuidanceSecondTextsFor(bool openDriver, int paneMode);

// Where a guidance pane's third item goes when the driver box changes: moved
// 1000 points out of sight to the left when the driver is used (only while
// it is in sight), back when it is not (only while it is out of sight).
int ThirdItemX(int x, bool openDriver);

// The toolbar mask over a guidance pane of `paneSize`, in the panel's
// upward coordinates: just above the pane, as wide and high as the pane.
QRect ToolbarMaskFrame(QSize paneSize);

// Whether the checked pictures may be saved as JPEG: not when a checked,
// valid entry with a file is a 1-bit picture. `depthOf` answers the depth or
// a negative value when the file cannot be read.
struct JpegCheckEntry {
    bool checked = false;
    std::int32_t status = 0;
    QString path; // empty: no file reference
};
bool SavePC_JpegOK(const std::vector<JpegCheckEntry>& entries, const std::function<int(const QString&)>& depthOf);

} // namespace scanning::modes
