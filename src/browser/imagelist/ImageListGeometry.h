#pragma once

#include <QLineF>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <vector>

// Where the image list strip puts its cells, in the strip's own coordinates:
// the origin at the lower-left corner, y growing upwards. Painting flips once.
namespace browser {

// Side of a square cell.
inline constexpr double kImageListCellWidth = 94.0;
// Cells start this far from the left edge and the strip keeps as much after the last one.
inline constexpr double kImageListMargin = 7.0;
// Thumbnails made for entries are at most this wide and high.
inline constexpr double kImageListThumbSide = 128.0;

// Cell `index` of a strip `viewHeight` high: 2 points below the top edge, 2 points between cells.
QRectF ImageListCellFrame(int index, double viewHeight);
// The part of a cell a picture is fitted into.
QRectF ImageListPictureArea(const QRectF& cell);
// The strip's width: the enclosing view's, or wide enough for every cell.
double ImageListViewWidth(double superviewWidth, int count);
// The entry whose cell holds the point; -1 for the margins and the gaps.
int ImageListIndexByPos(const QPointF& point, int count, double viewHeight);
// Where pictures dropped at the point land: -1 (append) on an empty strip,
// the cell under the point, 0 left of the first cell, else the end.
int ImageListInsertionIndex(const QPointF& point, int count, double viewHeight);
// The insertion index a caller may set: -1 stays (append), anything beyond
// the end becomes the end, anything below -1 becomes -1.
int ImageListClampDropDest(int index, int count);
// The rectangle the insertion mark stands at: the cell of `index`, or right
// after the last cell for an index past it.
QRectF ImageListDropDestRect(int index, int count, double viewHeight);
// The insertion mark: 80 points high, 1 point left of the rectangle.
QLineF ImageListInsertionLine(const QRectF& destRect);
// The cells a dirty rectangle meets, as [first, last]; first > last when none.
std::pair<int, int> ImageListCellsIn(const QRectF& dirty, int count, double viewHeight);

// A picture of `size` fitted into `area` keeping its proportions and centred.
QRectF ImageListFitPicture(const QSizeF& size, const QRectF& area);
// The PDF badges of an entry: none, one at the area's lower-right corner, or
// a second 3 points left of and above the first for a PDF of several pages.
std::vector<QRectF> ImageListPdfBadges(const QRectF& pictureArea, const QSizeF& badge, int pdfType);
// A thumbnail's size: larger pictures shrink to fit 128 x 128, each side at least 1.
QSizeF ImageFileThumbSize(const QSizeF& size);

} // namespace browser
