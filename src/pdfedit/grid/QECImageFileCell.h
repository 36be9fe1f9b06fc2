#pragma once

#include "pdfedit/grid/QECTableCell.h"

#include <memory>

namespace pdfedit {

class QECImageFile;

// A cell holding one picture file; drawing is left to the page cell.
class QECImageFileCell : public QECTableCell {
public:
    explicit QECImageFileCell(std::shared_ptr<QECImageFile> file)
        : m_imageFile(std::move(file))
    {
    }

    const std::shared_ptr<QECImageFile>& imageFile() const { return m_imageFile; }

    virtual QRectF imageArea(const QRectF& frame) const;
    QRectF nameArea(const QRectF& frame) const;
    QRectF selectedFrameRect(const QRectF& frame) const override { return imageArea(frame); }
    // Whether a rubber band touches the cell.
    virtual bool testHitImageRect(const QRectF& rect, const QRectF& frame) const
    {
        return rect.intersects(imageArea(frame));
    }
    QImage draggingImage(const QRectF& rect) override;

private:
    std::shared_ptr<QECImageFile> m_imageFile;
};

} // namespace pdfedit
