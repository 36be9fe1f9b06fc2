#pragma once

#include "uikit/TabView.h"

#include <QImage>
#include <QPointer>
#include <QTimer>
#include <vector>

namespace uikit {

// Opacity still owed to the old page after each tick of a cross-fade that
// starts at 1 and loses `step` per tick, in single precision as the fade
// counts it: 0.9, 0.8, ... the tick at which nothing is owed any more ends it.
std::vector<float> dissolveAlphas(float step);

// The main-menu window's tab view: a switch cross-fades from a picture of the
// old page to a picture of the new one in ten ticks of 0.05 seconds. Pictures
// of the pages are cached because a page being faded away is moved out of
// sight.
class DissolveTabView : public TabView {
    Q_OBJECT
public:
    static constexpr int kTickMilliseconds = 50;

    explicit DissolveTabView(QWidget* parent = nullptr);

    void setUseAnimation(bool use) { m_useAnimation = use; }
    void addOverlayView(QWidget* view);
    // The pages have changed: their pictures are drawn again at the next
    // switch (each page when a switch first needs it).
    void cacheImage();
    QImage imageOfTabItem(int index);

    void selectTabViewItemAtIndex(int index) override;

    // One tick of the fade; the timer calls it, tests may too.
    void animation();
    // Ends a running fade at once on the new page.
    void stopAnimation();
    bool isAnimating() const { return m_alphaStep != 0; }
    float alpha() const { return m_alpha; }
    // The picture shown during a fade (null otherwise).
    const QImage& transitionImage() const { return m_image; }
    int pendingIndex() const { return m_newIndex; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void drawOverlayedView();
    const QImage& cachedImage(int index);

    bool m_useAnimation = true;
    float m_alpha = 0;
    float m_alphaStep = 0;
    QImage m_newImg;
    QImage m_image;
    QPoint m_pos;
    int m_newIndex = -1;
    QPointer<QWidget> m_movedView;
    QPoint m_saveOrigin;
    std::vector<QImage> m_caches; // by page; a null picture is drawn when needed
    std::vector<QPointer<QWidget>> m_overlayedView;
    QTimer m_timer;
};

} // namespace uikit
