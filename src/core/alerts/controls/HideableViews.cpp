/*
 * Paints the plain panels and the guide picture, and keeps track of the guide view made last. Each
 * new guide view takes over one shared slot, which empties itself when that view is destroyed.
 */
#include "core/alerts/controls/HideableViews.h"

#include "uikit/Color.h"
#include "uikit/Image.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

namespace core {
namespace {

void fillPanel(QWidget* view, const QRect& area)
{
    QPainter painter(view);
    painter.fillRect(area, uikit::colorWithHtml(u"E7EAEF"));
}

QPointer<mfpGuideView>& guideViewSlot()
{
    static QPointer<mfpGuideView> slot;
    return slot;
}

} // namespace

mfpModeParentView::mfpModeParentView(QWidget* parent)
    : Hideable(parent)
{
    // Remembered here, so mShow can attach the panel even before a first mHide.
    rememberSuperview();
}

void mfpModeParentView::paintEvent(QPaintEvent* event)
{
    fillPanel(this, event->rect());
}

void mfpGuidanceView::paintEvent(QPaintEvent* event)
{
    fillPanel(this, event->rect());
}

mfpGuideView::mfpGuideView(QWidget* parent)
    : Hideable(parent)
{
    // The newest view wins. Once it is destroyed the slot reads null, even if an older guide view
    // still exists.
    guideViewSlot() = this;
}

mfpGuideView::~mfpGuideView() = default;

mfpGuideView* mfpGuideView::sharedGuideView()
{
    return guideViewSlot();
}

void mfpGuideView::setImageName(const QString& name)
{
    m_imageName = name;
    update();
}

void mfpGuideView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    uikit::Image::named(m_imageName).draw(painter, rect());
}

void mfpGuideView::mousePressEvent(QMouseEvent*)
{
    if (isEnabled())
        mMouseDownStart = true;
}

void mfpGuideView::mouseReleaseEvent(QMouseEvent*)
{
    if (isEnabled() && mMouseDownStart)
        mMouseDownStart = false;
}

} // namespace core
