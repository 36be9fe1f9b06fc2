/*
 * Works out the page view's zoom without touching a widget. PhotoZoomModel keeps two linked
 * values: the zoom, which is a scale or a negative marker, and the size at which the page was last
 * fitted. drawRect() records that size while fitting, zoomIn(), zoomOut() and setFit() start from
 * it, and layout() drops it once a real scale takes over. The free functions match scales and
 * widths to the step table.
 */
#include "pdfedit/window/PhotoZoom.h"

#include <QPointF>
#include <algorithm>
#include <cmath>

namespace pdfedit {

float appropriateScaleWithOrderSmallFromScale(float scale)
{
    float found = gZoomTable.front();
    // The table ascends, so the last step that passes is the largest: 0.7 gives 0.6667.
    for (const float step : gZoomTable)
        if (step <= scale)
            found = step;
    return found;
}

float appropriateScaleWithOrderLargeFromScale(float scale)
{
    for (const float step : gZoomTable)
        if (step >= scale)
            return step;
    return gZoomTable.back();
}

float appropriateScaleFromSize(qreal targetWidth, qreal pictureWidth, bool needsSmaller)
{
    const qreal target = std::trunc(targetWidth);
    float found = 1.f;
    qreal bestDistance = -1;
    // Answers false at the first step on the wrong side, which ends the walk because widths change
    // steadily along the table. For a target of 400 and a picture 1000 wide, the walk up stops at
    // 0.5 (500) and keeps 0.3333; the walk down stops at 0.3333 (333) and keeps 0.5.
    auto consider = [&](float step) {
        const qreal width = std::trunc(pictureWidth * step);
        if (needsSmaller ? width > targetWidth : width < targetWidth)
            return false;
        const qreal distance = std::abs(width - target);
        if (bestDistance < 0 || distance < bestDistance) {
            bestDistance = distance;
            found = step;
        }
        return true;
    };
    if (needsSmaller) {
        for (auto it = gZoomTable.begin(); it != gZoomTable.end() && consider(*it); ++it) { }
    } else {
        for (auto it = gZoomTable.rbegin(); it != gZoomTable.rend() && consider(*it); ++it) { }
    }
    return found;
}

QRectF fittedDrawRect(const QSizeF& picture, const QRectF& bounds)
{
    if (picture.isEmpty() || bounds.isEmpty())
        return {};
    // The tighter side decides, and small pictures are enlarged too. A 1000 by 500 picture in 410
    // by 410 becomes 410 by 205, then 400 by 195 after the inset.
    const qreal scale = std::max(picture.width() / bounds.width(), picture.height() / bounds.height());
    const QSizeF size = picture / scale;
    QRectF fitted(QPointF(), size);
    fitted.moveCenter(bounds.center());
    const QRectF inset = fitted.adjusted(kFitInset, kFitInset, -kFitInset, -kFitInset);
    // A fitted side of 10 or less would turn inside out under the inset, so an empty rectangle at
    // the centre is returned.
    return inset.isValid() ? inset : QRectF(fitted.center(), QSizeF());
}

PhotoZoomModel::Step PhotoZoomModel::zoomIn(const QRectF& bounds)
{
    if (m_zoom == kZoomFit && m_drawSize.isEmpty())
        fitInto(bounds);
    const qreal picture = hasPicture() ? m_picture.width() : 1.0;
    // Starts from the step at or below the fitted width, so that the next one is larger than what
    // is on screen: 400 of 1000 gives 0.3333, then 0.5.
    const float current = m_zoom <= 0 && !m_drawSize.isEmpty()
        ? appropriateScaleFromSize(m_drawSize.width(), picture, true)
        : appropriateScaleWithOrderSmallFromScale(m_zoom);
    m_zoom = current;
    // Exact float comparison works because `current` is normally taken from the table itself.
    const auto at = std::find(gZoomTable.begin(), gZoomTable.end(), current);
    if (at == gZoomTable.end() || at + 1 == gZoomTable.end())
        return {false, false};
    m_zoom = *(at + 1);
    return {m_zoom < gZoomTable.back(), true};
}

PhotoZoomModel::Step PhotoZoomModel::zoomOut(const QRectF& bounds)
{
    if (m_zoom == kZoomFit && m_drawSize.isEmpty())
        fitInto(bounds);
    const qreal picture = hasPicture() ? m_picture.width() : 1.0;
    // The mirror of zoomIn(): starting at or above the fitted width, 400 of 1000 gives 0.5, then
    // 0.3333.
    const float current = m_zoom <= 0 && !m_drawSize.isEmpty()
        ? appropriateScaleFromSize(m_drawSize.width(), picture, false)
        : appropriateScaleWithOrderLargeFromScale(m_zoom);
    m_zoom = current;
    const auto at = std::find(gZoomTable.begin(), gZoomTable.end(), current);
    if (at == gZoomTable.end() || at == gZoomTable.begin())
        return {false, false};
    m_zoom = *(at - 1);
    return {m_zoom > gZoomTable.front(), true};
}

void PhotoZoomModel::setFit(bool fit, const QRectF& bounds)
{
    if (fit) {
        m_zoom = kZoomFit;
        return;
    }
    if (m_zoom != kZoomFit)
        return;
    if (m_drawSize.isEmpty())
        fitInto(bounds);
    m_zoom = kZoomLeavingFit;
    if (hasPicture() && !m_drawSize.isEmpty()) {
        // The longer side sets the scale, which need not be a table step: 400 drawn of 1000 gives
        // 0.4. Without a picture or a fitted size the leaving marker stays.
        m_zoom = m_picture.width() > m_picture.height() ? float(m_drawSize.width() / m_picture.width())
                                                        : float(m_drawSize.height() / m_picture.height());
    }
}

QSizeF PhotoZoomModel::layout(float zoom, const QSizeF& visible, const QSizeF& document)
{
    m_zoom = zoom;
    if (zoom == kZoomLeavingFit) {
        return {std::max(visible.width(), m_drawSize.width() + kZoomMargin),
            std::max(visible.height(), m_drawSize.height() + kZoomMargin)};
    }
    if (hasPicture()) {
        // drawRect() prefers a recorded size over the zoom, so the old one must go before a new
        // scale can show. With the fit marker the products below are negative and `document` wins.
        m_drawSize = QSizeF();
        return {std::max(document.width(), (m_picture.width() + kZoomMargin) * zoom),
            std::max(document.height(), (m_picture.height() + kZoomMargin) * zoom)};
    }
    // Nothing is drawn without a picture: any size that is not negative serves.
    return zoom > 0 ? visible * zoom : visible;
}

QRectF PhotoZoomModel::drawRect(const QRectF& bounds)
{
    if (!hasPicture())
        return {};
    if (m_zoom == kZoomFit) {
        const QRectF fitted = fittedDrawRect(m_picture, bounds);
        m_drawSize = fitted.size();
        return fitted;
    }
    // The clamp keeps a negative marker from producing a negative size.
    const QSizeF size = !m_drawSize.isEmpty() ? m_drawSize : m_picture * qreal(std::max(m_zoom, 0.f));
    QRectF rect(QPointF(), size);
    rect.moveCenter(bounds.center());
    return rect;
}

QPointF centreKeepingOrigin(const QPointF& visibleOrigin, const QSizeF& oldSize, const QSizeF& newSize)
{
    // Half the growth is added to the origin: a frame going from 800 to 1000 wide moves an origin
    // of 100 to 200.
    return visibleOrigin +
        QPointF((newSize.width() - oldSize.width()) / 2.0, (newSize.height() - oldSize.height()) / 2.0);
}

} // namespace pdfedit
