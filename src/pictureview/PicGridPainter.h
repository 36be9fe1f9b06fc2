#pragma once

#include "pictureview/ViewKeepEntry.h"
#include "platform/listora/PicData.h"

#include <QImage>
#include <QRectF>
#include <QString>
#include <cstdint>
#include <vector>

class QPainter;

namespace pictureview {

class PicGridModel;

// Draws a grid model: separator rows, item rows through their row images,
// and over them per picture the cell frame, PDF badges, highlight, name
// label and check box; then the selection band. Rows it draws anew are kept
// as row images. Works on the records and rows of its grid model, which
// owns it.
class PicGridPainter {
public:
    explicit PicGridPainter(PicGridModel& grid);
    PicGridPainter(const PicGridPainter&) = delete;
    PicGridPainter& operator=(const PicGridPainter&) = delete;

    // `painter` paints in widget coordinates: the grid's top at y 0 (a grid
    // point (x, y) lies at (x, frame height - y)); `dirty` is in grid coordinates.
    void drawRect(QPainter& painter, const QRectF& dirty);
    // The rows and the pictures' overlays of a memory-card, disk or scan grid.
    void drawRows(QPainter& painter, const QRectF& dirty);
    void drawPdfBadges(QPainter& painter, const platform::PicData& record, const QRectF& cell) const;

    // The label under a record's picture, before it is shortened to fit.
    QString labelText(const platform::PicData& record, std::int32_t index) const;
    // The text of a separator row.
    QString separatorText(const ViewKeepEntry& row) const;
    enum class CheckBoxArt { None, NoneDimmed, Selected, SFNone, SFNoneDimmed, SFSelected };
    static CheckBoxArt checkBoxArtFor(const platform::PicData& record);
    // Where the PDF badges of a record go (one or two, none at level 0).
    std::vector<QRectF> pdfBadgeRects(const platform::PicData& record, const QRectF& cell) const;
    // Where a record's label goes in its cell: beside the check box, ending before any PDF badge.
    QRectF labelRect(const platform::PicData& record, const QRectF& cell) const;

private:
    QImage thumbnailForCell(
        platform::PicData& record, std::int32_t index, ViewKeepEntry& row, int column, bool& ownSize, bool& requested);
    void drawRecordOverlay(QPainter& painter, platform::PicData& record, std::int32_t index);
    QRectF toWidget(const QRectF& gridRect) const;

    PicGridModel& m_grid;
};

} // namespace pictureview
