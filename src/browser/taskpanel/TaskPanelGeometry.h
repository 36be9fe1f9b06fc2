#pragma once

#include <QRectF>
#include <array>
#include <vector>

// The task panel's geometry in its own coordinates: origin at the lower-left
// corner, y growing upwards. Painting flips once.
namespace browser {

inline constexpr double kTaskTitleHeight = 17;
inline constexpr double kTaskClosedHeight = 15;
inline constexpr double kTaskOpenHeight = 251;
inline constexpr double kTaskRowHeight = 30;
inline constexpr int kTaskAnimationSteps = 5;
inline constexpr int kTaskAnimationStepMs = 20;

// Row looks of the 8-row images.
enum TaskLook { kTaskNormal = 1, kTaskHovered = 2, kTaskPressed = 3, kTaskDimmed = 4 };

// A group's block: its row, and under it its sub-tasks while it is open.
double TaskBlockHeight(bool open, int enabledSubTasks);
// The group's row at the top of its block.
QRectF TaskRowRect(const QRectF& block);
// The k-th enabled sub-task of an open group under its row.
QRectF TaskSubTaskRect(const QRectF& row, int k);
// The title strip at the top of the panel's bounds.
QRectF TaskTitleArea(const QRectF& bounds);
// The groups' blocks from 26 points under the top downwards.
std::vector<QRectF> TaskBlocks(const QRectF& bounds, const std::vector<double>& heights);
// The row of an 8-row image for a look: dimmed wins, the open state adds 4.
int TaskImageRow(int state, bool dimmed, bool open);
// How much the panel's height changes at each of the five steps from `from`
// to `to`: equal steps truncated toward zero, the rest added to the last.
std::array<double, kTaskAnimationSteps> TaskHeightChanges(double from, double to);

} // namespace browser
