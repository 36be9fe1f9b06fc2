#pragma once

#include "pdfedit/grid/QECImageFileCell.h"

#include <QColor>
#include <QFont>
#include <QSizeF>

namespace pdfedit {

class QECImagePage;

// The page grid's cell: a tinted card with the page's thumbnail (or a waiting
// or failure picture), its file name, its page number inside its PDF and,
// below the card, its place in the list.
class QECImagePageCell : public QECImageFileCell {
public:
    explicit QECImagePageCell(std::shared_ptr<QECImagePage> page);
    static std::shared_ptr<QECImagePageCell> imagePageCellWithImagePage(std::shared_ptr<QECImagePage> page)
    {
        return std::make_shared<QECImagePageCell>(std::move(page));
    }

    const std::shared_ptr<QECImagePage>& imagePage() const { return m_imagePage; }

    static QRectF frameArea(const QRectF& frame);
    QRectF imageArea(const QRectF& frame) const override;
    static QRectF fileNameArea(const QRectF& frame);
    static QRectF pdfPageNoArea(const QRectF& frame);
    static QRectF pageNoArea(const QRectF& frame);
    QRectF clickableAreaInFrame(const QRectF& frame) const override { return frameArea(frame); }
    QRectF selectedFrameRect(const QRectF& frame) const override { return frameArea(frame); }
    bool testHitImageRect(const QRectF& rect, const QRectF& frame) const override
    {
        return rect.intersects(frameArea(frame));
    }

    // Where a thumbnail of `size` goes in `box`: fitted, centred, rounded to whole points.
    static QRectF thumbnailRect(const QSizeF& size, const QRectF& box);
    // The text under the card of the cell at `listIndex`.
    static QString positionLabel(int listIndex);
    static QColor cardColor(bool selected);
    static QFont labelFont();

    void drawInFrame(QPainter& painter, const QRectF& frame, int listIndex) override;
    // The card as it follows the pointer while pages are dragged.
    QImage draggingImage(const QRectF& rect) override;

private:
    void drawCard(QPainter& painter, const QRectF& frame, bool forDragging);

    std::shared_ptr<QECImagePage> m_imagePage;
    QSizeF m_cellSize;
};

} // namespace pdfedit
