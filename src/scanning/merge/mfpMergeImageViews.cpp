/*
 * Shows the two scanned halves in the stitch window and turns mouse input on them into moves. Both
 * views stretch their picture over the whole widget and ask the window controller for the current
 * step and the overlap. In the positioning step a press brings the pressed half to the front, and
 * dragging the second half proposes a new frame to the controller, which places the view. A press
 * on the second half also switches it to drawing in pieces, and the release switches it back.
 */
#include "scanning/merge/mfpMergeImageViews.h"

#include "scanning/merge/MergeSteps.h"
#include "scanning/merge/OverlapDrawing.h"
#include "scanning/merge/TrimmingGeometry.h"
#include "scanning/merge/mfpMergeWindowController.h"
#include "uikit/Drawing.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>

namespace scanning::merge {

namespace {

QCursor OpenHandCursor()
{
    // A missing or empty picture falls back to Qt's own open hand, so the view gets a usable
    // cursor either way.
    const uikit::Image image = uikit::Image::named(QStringLiteral("OpenHandCursor"));
    if (image.isNull() || image.size().isEmpty())
        return QCursor(Qt::OpenHandCursor);
    QPixmap pixmap = QPixmap::fromImage(image.rendered(uikit::Image::rasterScale()));
    return QCursor(pixmap, 8, 8);
}

// A y-up rectangle of a picture as the painter's source (y down).
QRectF pictureSource(const QRectF& upward, const QSizeF& picture)
{
    // The y axis is turned over within the picture: in one 100 high, a rectangle at y 10 with
    // height 30 starts 100 - 10 - 30 = 60 from the top.
    return {upward.x(), picture.height() - upward.y() - upward.height(), upward.width(), upward.height()};
}

} // namespace

mfpMergeFixedImageView::mfpMergeFixedImageView(QWidget* parent)
    : QWidget(parent)
{
}

void mfpMergeFixedImageView::setImage(const QImage& image)
{
    m_image = uikit::Image::fromQImage(image);
}

void mfpMergeFixedImageView::applyRotate(QPainter& painter) const
{
    // Together the two calls send (x, y) to (width - x, height - y). A turn alone would swing the
    // picture about the top left corner and out of the view.
    painter.translate(width(), height());
    painter.rotate(180);
}

void mfpMergeFixedImageView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (_isImageRotated)
        applyRotate(painter);
    uikit::Canvas canvas(painter, false, height());
    canvas.drawImage(m_image, QRectF(0, 0, width(), height()));
}

void mfpMergeFixedImageView::mousePressEvent(QMouseEvent* event)
{
    // Returning without the base handler leaves the event accepted, so the press stops here
    // instead of going on to the parent.
    if (_mergeWindowController && _mergeWindowController->currentStep() == kStepPositioning) {
        _mergeWindowController->bringHalfToFront(this);
        update();
        return;
    }
    QWidget::mousePressEvent(event);
}

mfpMergeMovableImageView::mfpMergeMovableImageView(QWidget* parent)
    : mfpMergeFixedImageView(parent)
    , _openHandCursor(OpenHandCursor())
{
    setMouseTracking(true);
}

void mfpMergeMovableImageView::resetValues()
{
    mfpMergeFixedImageView::resetValues();
    _isTransparent = false;
}

bool mfpMergeMovableImageView::inPositioning() const
{
    return _mergeWindowController && _mergeWindowController->currentStep() == kStepPositioning;
}

void mfpMergeMovableImageView::updateCursor(const QPoint& globalPos)
{
    if (!inPositioning())
        return;
    const QPointF p = upward(mapFromGlobal(QPointF(globalPos)));
    const QRectF bounds(0, 0, width(), height());
    const QRectF overlap = _mergeWindowController->convertedOverlapRectToView(this);
    // The hand shows only where a press would reach this half: inside the view, and not in the
    // overlap while the first half lies over it.
    const bool arrow =
        !pointInRect(p, bounds) || (_mergeWindowController->isFixedImageViewFront() && pointInRect(p, overlap));
    m_openHand = !arrow;
    setCursor(arrow ? QCursor(Qt::ArrowCursor) : _openHandCursor);
}

void mfpMergeMovableImageView::mouseEntered()
{
    updateCursor(QCursor::pos());
}

void mfpMergeMovableImageView::enterEvent(QEnterEvent* event)
{
    QWidget::enterEvent(event);
    updateCursor(QCursor::pos());
}

void mfpMergeMovableImageView::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    // By now the pointer is normally outside the bounds, which brings the arrow back.
    updateCursor(QCursor::pos());
}

void mfpMergeMovableImageView::mousePressEvent(QMouseEvent* event)
{
    mfpMergeFixedImageView::mousePressEvent(event);
    event->accept(); // the drag that follows comes here
    m_dragging = event->button() == Qt::LeftButton;
    m_lastGlobal = event->globalPosition();
    updateCursor(event->globalPosition().toPoint());
    _isTransparent = true;
    update();
}

void mfpMergeMovableImageView::mouseReleaseEvent(QMouseEvent* event)
{
    QWidget::mouseReleaseEvent(event);
    m_dragging = false;
    updateCursor(event->globalPosition().toPoint());
    _isTransparent = false;
    update();
}

void mfpMergeMovableImageView::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_dragging || !(event->buttons() & Qt::LeftButton)) {
        QWidget::mouseMoveEvent(event);
        updateCursor(event->globalPosition().toPoint());
        return;
    }
    if (!inPositioning()) {
        QWidget::mouseMoveEvent(event);
        return;
    }
    _isTransparent = true;
    const QPointF global = event->globalPosition();
    qreal dx = global.x() - m_lastGlobal.x();
    qreal dy = global.y() - m_lastGlobal.y(); // downwards on screen
    // The point is stored before the axis checks, so movement made while the pointer is off the
    // half is dropped and does not come back as a jump later.
    m_lastGlobal = global;
    // The half follows the pointer only along an axis on which the pointer is over it.
    const QPointF p = upward(event->position());
    if (p.x() < 0 || p.x() > width())
        dx = 0;
    if (p.y() < 0 || p.y() > height())
        dy = 0;
    // Frames are y-up and the pointer's dy counts downwards, hence the sign: a move of 5 right and
    // 3 down shifts the frame by (5, -3).
    const QRectF frame = _mergeWindowController->movableFrame().translated(dx, -dy);
    _mergeWindowController->moveMovableImageView(frame);
}

void mfpMergeMovableImageView::paintEvent(QPaintEvent* event)
{
    if (!_isTransparent) {
        mfpMergeFixedImageView::paintEvent(event);
        return;
    }
    QPainter painter(this);
    if (_isImageRotated)
        applyRotate(painter);
    uikit::Canvas canvas(painter, false, height());
    // Without a controller the overlap is an empty rectangle.
    const QRectF overlap = _mergeWindowController ? _mergeWindowController->convertedOverlapRectToView(this) : QRectF();
    const QSizeF picture = m_image.size();
    for (const DrawPiece& piece : overlapDrawPieces(size(), picture, overlap, _isImageRotated)) {
        if (piece.target.isEmpty() || piece.source.isEmpty())
            continue;
        canvas.drawImage(
            m_image, piece.target, pictureSource(piece.source, picture), uikit::Operation::SourceOver, piece.fraction);
    }
}

} // namespace scanning::merge
