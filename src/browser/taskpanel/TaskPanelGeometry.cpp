/*
 * Computes the task panel's rectangles, image rows and animation steps without keeping state.
 * TaskBlockHeight feeds TaskBlocks, whose blocks go to TaskRowRect and then TaskSubTaskRect.
 */
#include "browser/taskpanel/TaskPanelGeometry.h"

#include <cmath>

namespace browser {

double TaskBlockHeight(bool open, int enabledSubTasks)
{
    return open ? kTaskRowHeight + 3 + 25.0 * enabledSubTasks : kTaskRowHeight;
}

QRectF TaskRowRect(const QRectF& block)
{
    return QRectF(block.x(), block.y() + block.height() - kTaskRowHeight, block.width(), kTaskRowHeight);
}

QRectF TaskSubTaskRect(const QRectF& row, int k)
{
    // Each sub-task is 22 high with a gap of 3: for a row at y 100, k = 0 starts at 78 and k = 1
    // at 53.
    return QRectF(row.x() + 17, row.y() - 22 - 25.0 * k, row.width() - 34, 22);
}

QRectF TaskTitleArea(const QRectF& bounds)
{
    return QRectF(bounds.x(), bounds.y() + bounds.height() - kTaskTitleHeight, bounds.width(), kTaskTitleHeight);
}

std::vector<QRectF> TaskBlocks(const QRectF& bounds, const std::vector<double>& heights)
{
    std::vector<QRectF> blocks;
    double y = bounds.y() + bounds.height() - 26;
    for (double height : heights) {
        blocks.emplace_back(bounds.x() + 3, y - height, bounds.width(), height);
        y -= height;
    }
    return blocks;
}

int TaskImageRow(int state, bool dimmed, bool open)
{
    return (dimmed ? kTaskDimmed : state) + (open ? 4 : 0);
}

std::array<double, kTaskAnimationSteps> TaskHeightChanges(double from, double to)
{
    // Going from 15 to 251 gives step -47 and rest -1, so the changes are 47 four times and then
    // 48, exactly 236 in total.
    const double step = std::trunc((from - to) / kTaskAnimationSteps);
    const double rest = from - kTaskAnimationSteps * step - to;
    std::array<double, kTaskAnimationSteps> changes;
    changes.fill(-step);
    changes.back() = -(step + rest);
    return changes;
}

} // namespace browser
