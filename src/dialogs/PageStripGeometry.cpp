/*
 * Turns mouse positions, page counts and picture sizes into columns, gaps, widths and rectangles
 * without keeping any state. Positions are relative to the row's own left edge, so callers
 * subtract the row's offset first and add it again when drawing. A result of -1 means no hit, no
 * layout or no move, and has to be tested before it is used as an index.
 */
#include "dialogs/PageStripGeometry.h"

#include <algorithm>
#include <cmath>

namespace dialogs::strip {

int GapAt(double x, double cellWidth, double spacing)
{
    const double pitch = cellWidth + spacing;
    // Written as a negation so that NaN is refused along with zero and negative widths.
    if (!(pitch > 0))
        return -1;
    // With 88-wide cells and no spacing, x = 100 gives e = 1 and r = 12, so gap 1; x = 140 gives r
    // = 52, so gap 2. The number of cells is not known here: x far past the last one gives a gap
    // above the count, which ArrangeTarget refuses.
    const double e = std::floor(x / pitch);
    const double r = x - e * pitch;
    if (r >= 0 && r <= cellWidth / 2)
        return int(e);
    if (r > cellWidth / 2 && r <= pitch)
        return int(e) + 1;
    return -1;
}

int ColumnAt(double x, int columns, double cellWidth, double spacing)
{
    const double pitch = cellWidth + spacing;
    if (!(pitch > 0) || x < 0)
        return -1;
    const double e = std::floor(x / pitch);
    const double r = x - e * pitch;
    if (r < 0 || r > cellWidth || e >= columns)
        return -1;
    return int(e);
}

double InsertionLineX(int gap, double boundsWidth, double cellWidth, double spacing)
{
    // Centres the 4-wide bar on the middle of the spacing. In a 264-wide row of three cells, gap 1
    // gives 86, gap 0 gives -2 and is moved to 0, and gap 3 gives 262 and is moved to 260.
    double x = gap * (cellWidth + spacing) - spacing / 2 - 2;
    if (x <= -1)
        x = 0;
    else if (x >= boundsWidth - 2)
        x = boundsWidth - 4;
    return x;
}

QRectF InsertionLineRect(double lineX, double boundsHeight)
{
    const double bottom = (boundsHeight + kFrameWidth) / 2;
    return {lineX, bottom - kLineHeight, kLineWidth, kLineHeight};
}

double DocumentWidth(int newPages, int pdfPages, double contentWidth, double cellWidth)
{
    if (newPages < 1 || pdfPages < 0)
        return -1;
    // k is the number of whole cells that fit in the view. For a width of 500, k is 5: 3 new pages
    // after 2 PDF pages give 500 - 88 + 176 + 5 = 593, while 5 new pages exceed k - 1 and give 7 *
    // 88 + 10 = 626.
    const int k = int(std::floor(contentWidth / cellWidth));
    if (pdfPages == 0)
        return newPages * cellWidth + 10;
    if (newPages > k - 1)
        return (newPages + pdfPages) * cellWidth + 10;
    if (pdfPages == 1)
        return contentWidth;
    return contentWidth - cellWidth + pdfPages * cellWidth + 5;
}

double ScrollToLastPdfPage(int pdfPages, double documentWidth, double contentWidth, double cellWidth)
{
    const double wanted = cellWidth * (pdfPages - 1) + kStripX;
    // Never below 0, because std::clamp needs its upper bound to be at least the lower one even
    // when the document is narrower than the view.
    const double most = std::max(0.0, documentWidth - contentWidth);
    return std::clamp(wanted, 0.0, most);
}

QRectF CellFrameRect(const QRectF& cell)
{
    const double x0 = cell.x() + std::round((cell.width() - kFrameWidth) / 2);
    return {x0, cell.y() + kFrameTop, kFrameWidth, kFrameHeight};
}

QSize FitSize(QSize image, QSize area)
{
    if (image.isEmpty())
        return {};
    // A 144 × 88 picture in 72 × 88 gets the ratio 0.5 and becomes 72 × 44. The minimum of 1 keeps
    // a very thin picture from rounding to an empty size.
    const double ratio = std::min(double(area.width()) / image.width(), double(area.height()) / image.height());
    return {
        std::max(1, int(std::lround(image.width() * ratio))), std::max(1, int(std::lround(image.height() * ratio)))};
}

ColumnRange VisibleColumns(double x, double width, int columns, double cellWidth)
{
    if (columns <= 0 || !(cellWidth > 0))
        return {};
    const int first = std::max(0, int(std::floor(x / cellWidth)));
    // A right edge exactly on a cell boundary counts the cell that starts there too.
    const int last = std::min(columns - 1, int(std::floor((x + width) / cellWidth)));
    return {first, last};
}

int ArrangeTarget(int oldPosition, int newPosition, int count)
{
    if (oldPosition < 0 || oldPosition >= count || newPosition < 0 || newPosition > count ||
        newPosition == oldPosition || newPosition == oldPosition + 1)
        return -1;
    // Taking the picture out shifts the later ones down by one: from position 1 into gap 3 it ends
    // at 2, while from 3 into gap 1 it ends at 1.
    return newPosition > oldPosition ? newPosition - 1 : newPosition;
}

int TurnedRotation(int rotate, int turns)
{
    int r = rotate + turns;
    // One subtraction covers sums up to 8, so 3 + 2 gives 1. Larger or negative sums are not
    // brought into the range.
    if (r > 4)
        r -= 4;
    return r;
}

} // namespace dialogs::strip
