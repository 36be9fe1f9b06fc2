/*
 * Computes where things go inside a grid cell from a table of size levels. Setting a level picks
 * the geometry that the column count and the picture placement then use. Centring offsets are cut
 * to whole points, while fitted sizes may stay fractional.
 */
#include "pictureview/PicGridCellLayout.h"

#include "pictureview/ViewKeepEntry.h"

#include <algorithm>

namespace pictureview {

namespace {

// v truncated to a whole number, then halved towards zero.
double half(double v)
{
    return double(static_cast<long long>(v) / 2);
}

} // namespace

// At each level the cell is 10 wider and 26 higher than its picture box: 5 at either side, 21
// below and 5 above.
PicGridCellGeometry PicGridCellLayout::GeometryForLevel(std::int32_t level)
{
    switch (level) {
    case 0: return {60, 76, 50, 50, 5, 21, 5, 4, 4, 8};
    case 1: return {96, 112, 86, 86, 5, 21, 5, 4, 4, 5};
    case 2: return {120, 134, 110, 108, 5, 21, 5, 4, 4, 4};
    case 3: return {160, 172, 150, 146, 5, 21, 5, 4, 4, 3};
    default: return {240, 252, 230, 226, 5, 21, 5, 4, 4, 2};
    }
}

std::int32_t PicGridCellLayout::columnsForWidth(double width) const
{
    // A part column is dropped: 500 points at 60 a cell give 8.
    const auto whole = static_cast<long long>(std::max(width, 0.0));
    // A grid narrower than one cell still shows one column.
    return std::int32_t(std::clamp<long long>(whole / m_geometry.width, 1, kMaxColumns));
}

void PicGridCellLayout::pictureRect(
    const QSizeF* size, bool picIsOrgSize, const QRectF& destArea, QRectF& resultRect, QRectF& checkBoxRect) const
{
    const double x = destArea.x();
    const double y = destArea.y();
    const double boxW = m_geometry.picWidth;
    const double boxH = m_geometry.picHeight;
    const double left = x + m_geometry.picHOffset;
    const double bottom = y + m_geometry.picVOffset;
    checkBoxRect =
        QRectF(x + m_geometry.cbHOffset, y + m_geometry.cbVOffset, m_checkBoxSize.width(), m_checkBoxSize.height());

    const double w = size ? size->width() : boxW;
    const double h = size ? size->height() : boxH;
    if (picIsOrgSize) {
        // A picture larger than the box hangs over evenly: 80 wide in a box of 50 starts 15 left
        // of it.
        resultRect = QRectF(left + half(boxW - w), bottom + half(boxH - h), w, h);
        return;
    }
    if (!(w > 0) || !(h > 0)) { // nothing to keep the proportions of
        resultRect = QRectF(left, bottom, boxW, boxH);
        return;
    }
    auto widthLimited = [&] {
        const double height = (h / w) * boxW;
        resultRect = QRectF(left, bottom + half(boxH - height), boxW, height);
    };
    auto heightLimited = [&] {
        const double width = (w / h) * boxH;
        resultRect = QRectF(left + half(boxW - width), bottom, width, boxH);
    };
    // The longer side alone does not decide, as the box need not be square. In the 150 by 146 box,
    // 150 by 148 is limited by height; in the 50 by 50 box, 200 by 100 becomes 50 by 25, raised by
    // 12.
    if (w > h)
        ((h / w) * boxW < boxH) ? widthLimited() : heightLimited();
    else
        ((w / h) * boxH < boxW) ? heightLimited() : widthLimited();
}

} // namespace pictureview
