#pragma once

#include <QImage>
#include <QPointF>
#include <QRectF>

class QPainter;

namespace pdfedit {

// One item of a cell grid: not a widget, just its selection and where in the
// frame the grid hands it (grid coordinates, y down) it reacts and draws.
class QECTableCell {
public:
    virtual ~QECTableCell() = default;

    virtual void setSelected(bool selected) { m_selected = selected; }
    bool isSelected() const { return m_selected; }

    // `listIndex` is the cell's place in its grid's list.
    virtual void drawInFrame(QPainter& painter, const QRectF& frame, int listIndex);
    virtual QRectF clickableAreaInFrame(const QRectF& frame) const { return frame; }
    virtual QRectF selectedFrameRect(const QRectF& frame) const { return frame; }
    bool testHitPoint(const QPointF& point, const QRectF& frame) const
    {
        return clickableAreaInFrame(frame).contains(point);
    }
    virtual QImage draggingImage(const QRectF& rect);

private:
    bool m_selected = false;
};

} // namespace pdfedit
