#pragma once

#include <QRectF>
#include <QSize>

// The page strips' geometry in points, as pure functions: the gap under the
// mouse, the insertion line, the document width, the cell's frame and the
// fitting of a thumbnail. x runs to the right from a row's left edge; y runs
// down (the painting coordinates of the rows).
namespace dialogs::strip {

// A thumbnail row's cells have no spacing; label rows space their 78-wide
// cells by 10, so that label i sits under thumbnail i.
inline constexpr double kCellWidth = 88;
inline constexpr double kCellSpacing = 0;
inline constexpr double kLabelWidth = 78;
inline constexpr double kLabelSpacing = 10;
inline constexpr double kStripX = 5; // where a thumbnail row starts
inline constexpr double kLabelX = 10; // where a label row starts
// The frame behind a thumbnail, and the picture area inside it.
inline constexpr double kFrameWidth = 78;
inline constexpr double kFrameHeight = 94;
inline constexpr double kFrameTop = 14;
inline constexpr double kFrameInset = 3;
inline constexpr QSize kImageArea(72, 88);
// The insertion line.
inline constexpr double kLineWidth = 4;
inline constexpr double kLineHeight = 86;
// PDF pages are shrunk to this before they are fitted.
inline constexpr double kPdfPageLimit = 240;

// The gap a drop at `x` falls into (0 before the first cell, n after the
// n-th): the left half of a cell is the gap before it, the right half and
// the spacing after it the gap after it; -1 for none.
int GapAt(double x, double cellWidth = kCellWidth, double spacing = kCellSpacing);
// The column a click at `x` hits, -1 in the spacing or beyond `columns`.
int ColumnAt(double x, int columns, double cellWidth = kCellWidth, double spacing = kCellSpacing);
// Where the insertion line of `gap` is drawn: never outside the row, at 0
// before the first cell and 4 inside the right edge after the last.
double InsertionLineX(int gap, double boundsWidth, double cellWidth = kCellWidth, double spacing = kCellSpacing);
// The bar of the insertion line: 4 × 86, its lower edge at (H + 78) / 2.
QRectF InsertionLineRect(double lineX, double boundsHeight);

// The width of the strip's document for `newPages` new pages after
// `pdfPages` pages of the chosen PDF, in a scroll view `contentWidth` wide;
// -1 when nothing is laid out (no new page, or a negative page count).
double DocumentWidth(int newPages, int pdfPages, double contentWidth, double cellWidth = kCellWidth);
// The grey area in front of the new pages: none (0) without PDF pages.
inline double GreyBorder(int pdfPages, double cellWidth = kCellWidth)
{
    return pdfPages > 0 ? pdfPages * cellWidth + kStripX : 0;
}
// The scroll position that puts the last page of the PDF at the left edge,
// kept within the document.
double ScrollToLastPdfPage(int pdfPages, double documentWidth, double contentWidth, double cellWidth = kCellWidth);

// The frame of a cell drawn in `cell`: 78 × 94, centred, 14 below its top.
QRectF CellFrameRect(const QRectF& cell);
// The area a thumbnail is fitted into: the frame inset by 3.
inline QRectF ImageFrameRect(const QRectF& cell)
{
    return CellFrameRect(cell).adjusted(kFrameInset, kFrameInset, -kFrameInset, -kFrameInset);
}
// `image` scaled by the smaller of the two ratios into `area` (which may
// enlarge it), each side rounded and at least 1; empty for an empty image.
QSize FitSize(QSize image, QSize area = kImageArea);

// The columns a view of `width` from `x` shows of a row of `columns` cells:
// [first, last], last < first when none.
struct ColumnRange {
    int first = 0;
    int last = -1;
    bool contains(int column) const { return column >= first && column <= last; }
};
ColumnRange VisibleColumns(double x, double width, int columns, double cellWidth = kCellWidth);

// Where a picture dragged from `oldPosition` and dropped into gap
// `newPosition` goes among `count`; -1 when the drop changes nothing or is
// out of range (the gaps on either side of the picture itself).
int ArrangeTarget(int oldPosition, int newPosition, int count);

// A page's quarter turns to the right after turning it by `turns` more:
// 1 to 4, a full turn staying 4.
int TurnedRotation(int rotate, int turns);

} // namespace dialogs::strip
