/*
 * Computes the strip's layout as pure functions of index, count and view height, with no state
 * kept between calls. Painting, hit testing and drop placement all rest on ImageListCellFrame, so
 * a change to the cell position carries through to them. The fitting functions for pictures,
 * badges and thumbnails stand apart from the cell layout.
 */
#include "browser/imagelist/ImageListGeometry.h"

#include <algorithm>
#include <cmath>

namespace browser {
namespace {

constexpr double kStep = kImageListCellWidth + 2; // cell and gap

} // namespace

QRectF ImageListCellFrame(int index, double viewHeight)
{
    // For index 2 in a strip 100 high, x is 7 + 2 * 96 = 199 and y is 100 - 97 + 1 = 4, so the
    // cell ends at 98, 2 points below the top.
    return QRectF(kImageListMargin + index * kStep, viewHeight - (kImageListCellWidth + 3) + 1, kImageListCellWidth,
        kImageListCellWidth);
}

QRectF ImageListPictureArea(const QRectF& cell)
{
    return cell.adjusted(4, 4, -4, -4);
}

double ImageListViewWidth(double superviewWidth, int count)
{
    // Ten cells need 10 * 96 + 14 = 974 points; a wider enclosing view wins.
    return std::max(superviewWidth, kStep * std::max(count, 0) + 2 * kImageListMargin);
}

int ImageListIndexByPos(const QPointF& point, int count, double viewHeight)
{
    if (count <= 0 || point.x() < kImageListMargin)
        return -1;
    // The division counts the gap as part of the cell before it: x = 102 gives index 0, but cell 0
    // ends at 101, so the frame check below turns it into -1.
    const int index = int((point.x() - kImageListMargin) / kStep);
    if (index >= count)
        return -1;
    const QRectF cell = ImageListCellFrame(index, viewHeight);
    // Edges included on every side, as a point on the border is in the cell.
    const bool inside =
        point.x() >= cell.left() && point.x() <= cell.right() && point.y() >= cell.top() && point.y() <= cell.bottom();
    return inside ? index : -1;
}

int ImageListInsertionIndex(const QPointF& point, int count, double viewHeight)
{
    if (count <= 0)
        return -1;
    const int index = ImageListIndexByPos(point, count, viewHeight);
    if (index >= 0)
        return index;
    // A point in a gap, or above or below a cell, also counts as the end.
    return point.x() < ImageListCellFrame(0, viewHeight).left() ? 0 : count;
}

int ImageListClampDropDest(int index, int count)
{
    if (index < -1)
        return -1;
    return index > count ? count : index;
}

QRectF ImageListDropDestRect(int index, int count, double viewHeight)
{
    if (count > 0 && index > count - 1) {
        const QRectF last = ImageListCellFrame(count - 1, viewHeight);
        // Moves by the cell width without the gap: after three cells the rectangle starts at 199 +
        // 94 = 293 and the mark stands at 292.
        return last.translated(last.width(), 0);
    }
    return ImageListCellFrame(std::max(index, 0), viewHeight);
}

QLineF ImageListInsertionLine(const QRectF& destRect)
{
    const double x = destRect.x() - 1;
    const double middle = destRect.y() + destRect.height() / 2;
    return QLineF(x, middle - 40, x, middle + 40);
}

std::pair<int, int> ImageListCellsIn(const QRectF& dirty, int count, double viewHeight)
{
    if (count <= 0)
        return {0, -1};
    // This may start one cell early but never late: a dirty left edge of 200 gives 1, although
    // cell 1 ends at 197. Left of the strip it is held at 0.
    const int first = std::max(0, int(std::floor((dirty.left() - kImageListMargin - kImageListCellWidth) / kStep)));
    int last = count - 1;
    for (int i = first; i < count; ++i) {
        if (ImageListCellFrame(i, viewHeight).left() > dirty.right()) {
            last = i - 1;
            break;
        }
    }
    return {first, last};
}

QRectF ImageListFitPicture(const QSizeF& size, const QRectF& area)
{
    if (size.width() <= 0 || size.height() <= 0)
        return QRectF(area.center(), QSizeF(0, 0));
    // The larger ratio decides, so both sides fit. In an 86 x 86 area a 200 x 100 picture becomes
    // 86 x 43, and a 43 x 43 one is enlarged to 86 x 86.
    const double factor = std::max(size.width() / area.width(), size.height() / area.height());
    const QSizeF fitted(size.width() / factor, size.height() / factor);
    return QRectF(area.x() + (area.width() - fitted.width()) / 2, area.y() + (area.height() - fitted.height()) / 2,
        fitted.width(), fitted.height());
}

std::vector<QRectF> ImageListPdfBadges(const QRectF& pictureArea, const QSizeF& badge, int pdfType)
{
    if (pdfType <= 0)
        return {};
    const QRectF first(
        pictureArea.x() + pictureArea.width() - badge.width() + 2, pictureArea.y(), badge.width(), badge.height());
    if (pdfType == 1)
        return {first};
    // With y growing upwards, +3 moves the second badge up.
    return {first, first.translated(-3, 3)};
}

QSizeF ImageFileThumbSize(const QSizeF& size)
{
    double w = size.width();
    double h = size.height();
    if (w > kImageListThumbSide || h > kImageListThumbSide) {
        const double factor = std::max(w / kImageListThumbSide, h / kImageListThumbSide);
        w /= factor;
        h /= factor;
    }
    // A 1280 x 5 picture shrinks to 128 x 0.5, and the lower bound makes that 128 x 1.
    return QSizeF(std::max(w, 1.0), std::max(h, 1.0));
}

} // namespace browser
