#pragma once

#include <QRectF>
#include <QSizeF>
#include <cstdint>

namespace pictureview {

// Cell geometry of one thumbnail size level, in points.
struct PicGridCellGeometry {
    std::int32_t width, height, picWidth, picHeight;
    std::int32_t picHOffset = 5, picVOffset = 21, cbHOffset = 5, cbVOffset = 4, cbMargin = 4;
    int frameSuffix;
};

// The layout of one grid cell at a size level: its size, the box a picture
// is fitted into and the check box, in the grid's own coordinates (y grows
// upwards). Holds no records and draws nothing.
class PicGridCellLayout {
public:
    // Levels outside 0 to 3 are level 4.
    static PicGridCellGeometry GeometryForLevel(std::int32_t level);

    void setLevel(std::int32_t level) { m_geometry = GeometryForLevel(level); }
    const PicGridCellGeometry& geometry() const { return m_geometry; }
    QSizeF cellSize() const { return QSizeF(m_geometry.width, m_geometry.height); }
    QSizeF pictureBoxSize() const { return QSizeF(m_geometry.picWidth, m_geometry.picHeight); }
    QSizeF checkBoxSize() const { return m_checkBoxSize; }
    void setCheckBoxSize(const QSizeF& size) { m_checkBoxSize = size; }

    // Columns for a grid `width` points wide: at least 1, at most 50.
    std::int32_t columnsForWidth(double width) const;
    // Where a picture of `size` (the box when null) goes in the cell at
    // `destArea`: at its own size centred, else fitted keeping its
    // proportions; and where the cell's check box goes.
    void pictureRect(
        const QSizeF* size, bool picIsOrgSize, const QRectF& destArea, QRectF& resultRect, QRectF& checkBoxRect) const;

private:
    PicGridCellGeometry m_geometry = GeometryForLevel(0);
    QSizeF m_checkBoxSize {13, 13};
};

} // namespace pictureview
