#pragma once

#include <QRectF>
#include <QSizeF>
#include <array>

namespace pdfedit {

// The page view's zoom steps, smallest first (0.0833, 0.3333 and 0.6667 as
// written, so that the steps compare equal however they were reached).
inline constexpr std::array<float, 15> gZoomTable {
    0.0833f, 0.125f, 0.25f, 0.3333f, 0.5f, 0.6667f, 0.75f, 1.0f, 1.25f, 1.5f, 2.0f, 3.0f, 4.0f, 6.0f, 8.0f};
// Zoom values that are no scale: the page fits the view; the view is leaving fit.
inline constexpr float kZoomFit = -1.f;
inline constexpr float kZoomLeavingFit = -2.f;
// Space left around a fitted page, on every side.
inline constexpr qreal kFitInset = 5;
// Room added to a zoomed page so that its edges stay off the view's border.
inline constexpr qreal kZoomMargin = 10;

// The largest step not above `scale` (the smallest step below all of them).
float appropriateScaleWithOrderSmallFromScale(float scale);
// The smallest step not below `scale` (the largest step above all of them).
float appropriateScaleWithOrderLargeFromScale(float scale);
// The step at which a picture `pictureWidth` wide comes nearest to
// `targetWidth` without passing it: from below when `needsSmaller`, from
// above otherwise; 1.0 when no step stays on that side.
float appropriateScaleFromSize(qreal targetWidth, qreal pictureWidth, bool needsSmaller);

// The picture fitted into `bounds`, aspect kept, centred, inset on every side.
QRectF fittedDrawRect(const QSizeF& picture, const QRectF& bounds);

// The zoom state of the page view: which scale, and the size of the page
// when it was last fitted. Pure: the view asks it and lays itself out.
class PhotoZoomModel {
public:
    void setPictureSize(const QSizeF& size) { m_picture = size; }
    bool hasPicture() const { return !m_picture.isEmpty(); }
    QSizeF pictureSize() const { return m_picture; }
    float zoom() const { return m_zoom; }
    bool isFit() const { return m_zoom == kZoomFit; }
    QSizeF drawSize() const { return m_drawSize; }
    void forgetDrawSize() { m_drawSize = QSizeF(); }

    // One step larger / smaller. `bounds` is the view's extent, needed to
    // fit the page first. Answers whether a further step that way exists;
    // `changed` tells whether the zoom moved to a new step.
    struct Step {
        bool further = false;
        bool changed = false;
    };
    Step zoomIn(const QRectF& bounds);
    Step zoomOut(const QRectF& bounds);
    // Fit on; or off, keeping the fitted page's size as the new scale.
    void setFit(bool fit, const QRectF& bounds);

    // The view's new frame size at `zoom`: `visible` is the part of the view
    // on screen, `document` what the scroll area shows of it. Takes `zoom`.
    QSizeF layout(float zoom, const QSizeF& visible, const QSizeF& document);
    // Where the page is drawn in `bounds`; fitting also records the size.
    QRectF drawRect(const QRectF& bounds);

private:
    void fitInto(const QRectF& bounds) { m_drawSize = fittedDrawRect(m_picture, bounds).size(); }

    QSizeF m_picture;
    float m_zoom = 1.f;
    QSizeF m_drawSize;
};

// The scroll position that keeps the centre of the view when its frame goes
// from `oldSize` to `newSize` while `visibleOrigin` was on screen.
QPointF centreKeepingOrigin(const QPointF& visibleOrigin, const QSizeF& oldSize, const QSizeF& newSize);

} // namespace pdfedit
