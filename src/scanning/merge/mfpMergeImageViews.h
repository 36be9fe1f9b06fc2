#pragma once

#include "uikit/Image.h"

#include <QCursor>
#include <QImage>
#include <QPointF>
#include <QWidget>

class QPainter;

namespace scanning::merge {

class mfpMergeWindowController;

// The first half: its picture scaled into the view, turned by 180 degrees
// when asked. A click while the halves are positioned brings it in front.
class mfpMergeFixedImageView : public QWidget {
public:
    explicit mfpMergeFixedImageView(QWidget* parent = nullptr);

    void setMergeWindowController(mfpMergeWindowController* controller) { _mergeWindowController = controller; }
    mfpMergeWindowController* mergeWindowController() const { return _mergeWindowController; }
    void setImage(const QImage& image);
    const uikit::Image& image() const { return m_image; }
    void setImageRotated(bool rotated) { _isImageRotated = rotated; }
    bool isImageRotated() const { return _isImageRotated; }
    virtual void resetValues() { _isImageRotated = false; }

protected:
    // The 180-degree turn inside the view, applied to the painter.
    void applyRotate(QPainter& painter) const;
    // A point of the widget in the view's y-up coordinates.
    QPointF upward(const QPointF& widgetPoint) const { return {widgetPoint.x(), height() - widgetPoint.y()}; }
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

    mfpMergeWindowController* _mergeWindowController = nullptr;
    bool _isImageRotated = false;
    uikit::Image m_image;
};

// The second half: dragged into place with an open-hand cursor; while the
// button is down, the part that overlaps the first half is drawn at half
// opacity.
class mfpMergeMovableImageView : public mfpMergeFixedImageView {
public:
    explicit mfpMergeMovableImageView(QWidget* parent = nullptr);

    void resetValues() override;
    void setTransparent(bool transparent) { _isTransparent = transparent; }
    bool isTransparent() const { return _isTransparent; }
    // Sets the cursor for the pointer at `globalPos` (positioning step only).
    void updateCursor(const QPoint& globalPos);
    // As the window sends it when the second half arrives: the cursor follows the pointer.
    void mouseEntered();
    bool showsOpenHandCursor() const { return m_openHand; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    bool inPositioning() const;

    bool _isTransparent = false;
    QCursor _openHandCursor;
    QPointF m_lastGlobal;
    bool m_dragging = false;
    bool m_openHand = false;
};

} // namespace scanning::merge
