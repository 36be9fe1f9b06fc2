#pragma once

#include <QRect>
#include <QSize>
#include <QString>
#include <vector>

// The simplified main window's rules that need no window: which button list
// a task code selects, where the slots of its two rows go, and how wide the
// window is. Frames are in the row's coordinates, y growing upwards.
namespace core {

constexpr int kSimplifiedSixSlots = 6;
constexpr int kSimplifiedEightSlots = 8;

// Tags of the window's own buttons.
enum SimplifiedWindowButton { kSimplifiedHelp = 100, kSimplifiedSettings = 101, kSimplifiedMode = 102 };

// The button-information list of a task code in the six- or eight-slot row;
// empty (an empty, hidden slot) for codes the row does not show.
QString SimplifiedButtonInfoName(int buttonCode, bool eightSlotRow);

// The six-slot row lays out 4, 5 or 6 buttons; any other count is taken as
// the nearest of these, so a slot always has a shown neighbour to sit on.
int ClampedSixSlotCount(int buttonCount);

// Frames of the six slots for `buttonCount` buttons: shown slots side by
// side, the others on the last shown one.
std::vector<QRect> SixSlotFrames(int buttonCount);
std::vector<QRect> EightSlotFrames();

// The window's size for a row: narrower by 85 points for every missing
// six-slot button (and 50 for the row's margin); the eight-slot row keeps
// the full size.
QSize SimplifiedWindowSize(QSize maxFrameSize, bool eightSlotRow, int buttonCount);

} // namespace core
