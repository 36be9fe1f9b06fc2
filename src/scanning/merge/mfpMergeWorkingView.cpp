/*
 * Paints the working area in y-up coordinates and converts child frames between that system and
 * Qt's y-down widget geometry. The two setters store their value and ask for a repaint; paintEvent
 * then layers grey, the white rectangle and the guide picture in that order, so the picture ends
 * up on top. Both child conversions flip about the view's current height, which the constructor
 * fixes.
 */
#include "scanning/merge/mfpMergeWorkingView.h"

#include "uikit/Drawing.h"
#include "uikit/Geometry.h"

#include <QPainter>
#include <cmath>

namespace scanning::merge {

mfpMergeWorkingView::mfpMergeWorkingView(const QSize& size, QWidget* parent)
    : QWidget(parent)
    , _abcImage(uikit::Image::named(QStringLiteral("Merge_ABC")))
{
    setFixedSize(size);
    const QSizeF image = _abcImage.size();
    if (!_abcImage.isNull() && !image.isEmpty()) {
        _abcImageSize = image;
        // A 400-wide view with a 300-wide picture puts it at x = (400 - 300) * 0.5 = 50.
        _abcImageRect = QRectF((size.width() - image.width()) * 0.5, (size.height() - image.height()) * 0.5,
            image.width(), image.height());
    }
}

void mfpMergeWorkingView::setShowABCImage(bool show)
{
    _isShowABCImage = show;
    update();
}

void mfpMergeWorkingView::setWhiteDrawRect(const QRectF& rect)
{
    _whiteDrawRect = rect;
    update();
}

void mfpMergeWorkingView::placeChild(QWidget* child, const QRectF& frame) const
{
    const QRectF geometry = uikit::flipRect(frame, height());
    // Widget geometry is whole pixels, so a fractional frame does not come back exactly from
    // frameOfChild.
    child->setGeometry(int(std::lround(geometry.x())), int(std::lround(geometry.y())),
        int(std::lround(geometry.width())), int(std::lround(geometry.height())));
}

QRectF mfpMergeWorkingView::frameOfChild(const QWidget* child) const
{
    return uikit::flipRect(QRectF(child->geometry()), height());
}

void mfpMergeWorkingView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    uikit::Canvas canvas(painter, false, height());
    canvas.fillRect(QRectF(rect()), QColor::fromRgbF(2.0 / 3, 2.0 / 3, 2.0 / 3));
    if (!_whiteDrawRect.isEmpty())
        canvas.fillRect(_whiteDrawRect, Qt::white);
    if (_isShowABCImage && !_abcImage.isNull()) {
        const QPointF at((width() - _abcImageSize.width()) * 0.5, (height() - _abcImageSize.height()) * 0.5);
        canvas.composite(_abcImage, at);
    }
}

} // namespace scanning::merge
