/*
 * Switches pages by painting the new page's picture over a copy of the old one, a little stronger
 * at each timer tick. A switch fills m_newImg, m_image and m_newIndex and starts the timer;
 * animation() advances the blend, and paintEvent() shows m_image while it is not null. During a
 * fade the real page change waits for stopAnimation(), which also puts the moved page back.
 */
#include "uikit/DissolveTabView.h"

#include <QAbstractButton>
#include <QPainter>
#include <algorithm>

namespace uikit {

std::vector<float> dissolveAlphas(float step)
{
    std::vector<float> alphas;
    // A step of zero or less would never bring alpha down to zero.
    if (step <= 0)
        return alphas;
    float alpha = 1.0f;
    for (;;) {
        alpha -= step;
        alphas.push_back(alpha);
        // The negated test also ends the loop on NaN. The closing value is kept: a step of 0.1
        // gives ten entries, the last not above zero.
        if (!(alpha > 0))
            return alphas;
    }
}

DissolveTabView::DissolveTabView(QWidget* parent)
    : TabView(parent)
{
    m_timer.setInterval(kTickMilliseconds);
    connect(&m_timer, &QTimer::timeout, this, &DissolveTabView::animation);
}

void DissolveTabView::addOverlayView(QWidget* view)
{
    m_overlayedView.emplace_back(view);
}

void DissolveTabView::cacheImage()
{
    // Drawn when a switch needs them: drawing every page here made the
    // main-menu window come later at every start.
    m_caches.assign(std::size_t(std::max(count(), 0)), QImage());
}

const QImage& DissolveTabView::cachedImage(int index)
{
    if (m_caches.size() != std::size_t(count()))
        m_caches.resize(std::size_t(count()));
    QImage& cached = m_caches[std::size_t(index)];
    if (cached.isNull())
        cached = imageOfTabItem(index);
    return cached;
}

QImage DissolveTabView::imageOfTabItem(int index)
{
    QWidget* page = widget(index);
    if (!page)
        return {};
    // A page that is not shown has not been laid out to the view's size yet.
    if (page->size() != contentsRect().size())
        page->resize(contentsRect().size());
    return page->grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

void DissolveTabView::selectTabViewItemAtIndex(int index)
{
    if (index < 0 || index >= count())
        return;
    if (!m_useAnimation || !window()->isVisible()) {
        TabView::selectTabViewItemAtIndex(index);
        return;
    }
    // Ending the running fade first returns its moved page to its place; m_movedView is
    // overwritten below, and that page would otherwise stay out of sight.
    if (isAnimating())
        stopAnimation();
    if (currentIndex() < 0 || currentIndex() >= count()) {
        TabView::selectTabViewItemAtIndex(index);
        return;
    }

    const QRect content = contentsRect();
    m_newImg = cachedImage(index);
    m_pos = content.topLeft();
    m_alphaStep = 0.1f;
    m_alpha = 1.0f;

    // A copy of its own: the fade paints the new page over it.
    m_image = cachedImage(currentIndex()).copy();

    m_newIndex = index;
    // The old page moves out of sight so that the picture shows in its place.
    m_movedView = currentWidget();
    m_saveOrigin = m_movedView->pos();
    m_movedView->move(m_saveOrigin.x(), m_saveOrigin.y() + m_movedView->height());
    m_timer.start();
    update();
}

void DissolveTabView::animation()
{
    if (m_newImg.isNull() || m_alphaStep == 0) {
        m_timer.stop();
        return;
    }
    m_alpha -= m_alphaStep;
    if (!(m_alpha > 0)) {
        m_timer.stop();
        stopAnimation();
        return;
    }
    {
        QPainter painter(&m_image);
        // m_image keeps what earlier ticks painted, so the weights multiply: with opaque pictures
        // the old page's share is 0.9 after one tick and 0.9 * 0.8 = 0.72 after two.
        painter.setOpacity(1.0f - m_alpha);
        painter.drawImage(QPoint(0, 0), m_newImg);
    }
    if (QWidget* parent = parentWidget())
        parent->update(geometry().adjusted(-1, -1, 1, 1));
    update();
}

void DissolveTabView::stopAnimation()
{
    m_timer.stop();
    // Step and pictures are cleared before the switch, so isAnimating() is already false and
    // paintEvent() draws the normal view again.
    m_alphaStep = 0;
    m_newImg = QImage();
    m_image = QImage();
    if (m_movedView)
        m_movedView->move(m_saveOrigin);
    m_movedView = nullptr;
    // -1 means that no switch is pending, so a call without a fade changes no page.
    if (m_newIndex >= 0) {
        TabView::selectTabViewItemAtIndex(m_newIndex);
        m_newIndex = -1;
    }
    update();
    drawOverlayedView();
}

void DissolveTabView::drawOverlayedView()
{
    // Views are not owned here: one destroyed meanwhile reads as null and is skipped.
    for (const QPointer<QWidget>& view : m_overlayedView) {
        auto* button = qobject_cast<QAbstractButton*>(view.data());
        if (button && button->isChecked())
            button->update();
    }
}

void DissolveTabView::paintEvent(QPaintEvent* event)
{
    if (m_image.isNull()) {
        TabView::paintEvent(event);
        return;
    }
    QPainter painter(this);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(m_pos, m_image);
}

} // namespace uikit
