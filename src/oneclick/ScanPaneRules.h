#pragma once

#include <QStringList>
#include <array>
#include <optional>

// The rules of the task settings dialog's scan pane that need no widget.
namespace oneclick {

// The list buffers of the printer database's answers.
inline constexpr int kMaxTypeItems = 9;
inline constexpr int kMaxSizeItems = 23;
inline constexpr int kMaxResolutionItems = 20;
inline constexpr int kMaxColorItems = 3;

// Document types 2-4 scan film; 8 is automatic (nothing is chosen).
bool IsFilmSheetType(int sheetType);
inline constexpr int kAutomaticSheetType = 8;

// The label keys of a document type, a scan size (none for the custom size
// 22, whose title is made from its rectangle) and a colour code; empty when
// the code is outside its table.
QString SheetTypeLabelKey(int sheetType);
QString SheetSizeLabelKey(int sizeCode);
QString ColorLabelKey(int color);

// The stitched size a two-part size stands for: 18 → 12, 19 → 9, 20 → 13,
// 21 → 17; none for any other size.
std::optional<int> StitchSizeFor(int sizeCode);

// PICT may not be offered for such a scan: film above 4799 dpi; otherwise
// the stitch sizes from 300 dpi and the large sizes from 600 dpi.
bool PictRefused(bool filmType, int sizeCode, int resolution);

// The seven positions of the brightness scale of Copy and Print.
inline constexpr std::array<int, 7> kBrightnessValues {-400, -200, -100, 0, 100, 200, 400};
inline constexpr std::array<int, 7> kThresholdValues {40, 50, 60, 72, 100, 140, 180};
// The value of a position: thresholds in the two-level colour mode 2, else brightness.
int BrightnessValueAt(int position, int color);
// The position whose value equals the stored one; none when none does.
std::optional<int> BrightnessPosition(int color, int brightness, int threshold);

// The items of the zoom pop-up: for film types the two film items, else ten
// fixed items and the custom one made from `customZoom`.
QStringList ZoomItemKeys(int sheetType);
inline constexpr int kCustomZoomItem = 10;

// Which scan controls may be used.
struct ScanPaneEnabling {
    bool type = true;
    bool color = true;
    bool size = true;
    bool resolution = true;
    bool details = true;
    bool zoom = true;
    bool brightness = true;
    friend bool operator==(const ScanPaneEnabling&, const ScanPaneEnabling&) = default;
};
// With the panel-settings box ticked on a task that is not a PDF task every
// choice is off; else colour, size, resolution and zoom need a type other
// than 8, and brightness a type other than 2, 3, 4 and 8.
ScanPaneEnabling ScanPaneEnablingFor(bool useUITicked, bool pdfTask, int sheetType);

} // namespace oneclick
