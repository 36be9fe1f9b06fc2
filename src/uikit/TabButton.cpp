/*
 * Draws and runs a tab bar that drives a FramedTabView. setTabView() builds one item per page, and
 * the layout gives each item the frame that painting, hit testing and partial repaints share.
 * Those frames have y pointing up, so mouse points pass through toBar() and repaint areas through
 * flipRect(): in a bar 24 high, a click at widget y 4 is bar y 20. A left press on a tab starts
 * the tracker on its frame, and a release inside selects it, which opens the tab, turns the view's
 * page and lays the bar out again.
 */
#include "uikit/TabButton.h"

#include "uikit/Activation.h"
#include "uikit/Drawing.h"
#include "uikit/FramedTabView.h"
#include "uikit/Geometry.h"
#include "uikit/Paths.h"
#include "uikit/Text.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <algorithm>

namespace uikit {

TabBarLayout layoutTabBar(const QRectF& bounds, qreal minWidth, qreal space, int count, int openIndex, qreal dirtyMaxX)
{
    TabBarLayout layout;
    const QRectF r = insetRect(bounds, 1, 1);
    // With r 398 wide, minWidth 24, space 8 and three tabs, the closed ones take 64, leaving 334,
    // so the open tab gets the full 160. If it is the first, the tabs start at x 1, 169 and 201.
    const qreal openWidth = std::min<qreal>(160, r.width() - (minWidth + space) * (count - 1));
    qreal x = r.x();
    for (int i = 0; i < count; ++i) {
        const qreal width = i == openIndex ? openWidth : minWidth;
        layout.frames.emplace_back(x, r.y(), width, r.height());
        // Base lines overlap both neighbours by 1, so no gap shows: the first one in that example
        // runs from 160 to 170.
        const qreal lineEnd = i == count - 1 ? dirtyMaxX : x + width + space + 1;
        layout.baseLines.emplace_back(x + width - 1, r.y(), lineEnd, r.y());
        x += width + space;
    }
    return layout;
}

TabButtonItem::TabButtonItem(const QString& title, QWidget* owner)
    : m_title(title)
    , m_ownerView(owner)
{
}

TabButton::TabButton(QWidget* parent)
    : QWidget(parent)
    , m_tracker([this](const QRectF& rect, bool in) { tackingStateChagned(rect, in); })
{
    // Without tracking, moves arrive only while a button is held and hovering would go unnoticed.
    setMouseTracking(true);
    setFocusPolicy(Qt::ClickFocus);
}

TabButton::~TabButton() = default;

void TabButton::showEvent(QShowEvent* event)
{
    // 0 means not set yet. The first of showEvent() and setTabView() to run fixes the closed width
    // at the bar's height; later resizes leave it alone.
    if (m_minWidth == 0)
        m_minWidth = height();
    QWidget::showEvent(event);
}

void TabButton::setTabView(FramedTabView* tabView)
{
    if (m_minWidth == 0)
        m_minWidth = height();
    m_tabView = tabView;
    if (m_tabView)
        m_tabView->setFrameColor(Qt::gray);
    rebuildItems();
}

void TabButton::rebuildItems()
{
    // Destroys the old items, so pointers from item() do not survive this call.
    m_buttons.clear();
    if (!m_tabView)
        return;
    for (int i = 0; i < m_tabView->count(); ++i) {
        auto item = std::make_unique<TabButtonItem>(m_tabView->label(i), this);
        if (i == m_tabView->currentIndex()) {
            item->setStatus(TabButtonItem::Pressed);
            item->setOpen(true);
        }
        m_buttons.push_back(std::move(item));
    }
    layoutTabs();
    update();
}

int TabButton::numOfTab() const
{
    return m_tabView ? m_tabView->count() : 0;
}

const TabButtonItem* TabButton::item(int index) const
{
    return index >= 0 && index < int(m_buttons.size()) ? m_buttons[index].get() : nullptr;
}

TabButtonItem* TabButton::item(int index)
{
    return index >= 0 && index < int(m_buttons.size()) ? m_buttons[index].get() : nullptr;
}

int TabButton::findButtonAt(const QPointF& p) const
{
    for (size_t i = 0; i < m_buttons.size(); ++i) {
        if (m_buttons[i]->testHit(p))
            return int(i);
    }
    return -1;
}

void TabButton::selectTabButton(int index)
{
    const TabButtonItem* chosen = item(index);
    if (!chosen || chosen->isOpen())
        return;
    for (size_t j = 0; j < m_buttons.size(); ++j) {
        const bool open = int(j) == index;
        m_buttons[j]->setStatus(open ? TabButtonItem::Pressed : TabButtonItem::Normal);
        m_buttons[j]->setOpen(open);
    }
    // The items are switched first, so a call back into this method with the same index finds the
    // tab open and returns.
    if (m_tabView && m_tabView->currentIndex() != index)
        m_tabView->selectTabViewItemAtIndex(index);
    layoutTabs();
    update();
}

bool TabButton::isInactive() const
{
    return !uikit::isActive(this);
}

TabBarLayout TabButton::currentLayout(qreal dirtyMaxX) const
{
    // Stays -1 when no tab is open; every tab then gets the closed width.
    int open = -1;
    for (size_t i = 0; i < m_buttons.size(); ++i) {
        if (m_buttons[i]->isOpen())
            open = int(i);
    }
    return layoutTabBar(
        QRectF(0, 0, width(), height()), m_minWidth, m_buttonSpace, int(m_buttons.size()), open, dirtyMaxX);
}

void TabButton::layoutTabs()
{
    // The argument affects just the last base line, which is not used here.
    const TabBarLayout layout = currentLayout(width());
    for (size_t i = 0; i < m_buttons.size(); ++i)
        m_buttons[i]->setFrame(layout.frames[i]);
}

void TabButton::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    Canvas canvas(painter, /*flipped=*/false, height());
    // The last base line ends at the right edge of the area being repainted.
    const TabBarLayout layout = currentLayout(flipRect(QRectF(event->rect()), height()).right());
    for (size_t i = 0; i < m_buttons.size(); ++i) {
        TabButtonItem& tab = *m_buttons[i];
        tab.setFrame(layout.frames[i]);
        const QRectF f = tab.frame();
        // The path is open at minimum y, which is the bottom here, so the open tab joins its page;
        // closed tabs get a line across below.
        canvas.strokePath(topTabFramePath(f, 3), tab.frameColor(), 1);
        if (tab.isOpen()) {
            drawLineIn(painter, tab.title(), canvas.toPainter(moveRectLeft(f, 30)), font(),
                palette().color(QPalette::WindowText));
        } else {
            canvas.drawLine({f.x(), f.y()}, {f.x() + f.width(), f.y()}, tab.frameColor());
        }
        canvas.drawLine(layout.baseLines[i].p1(), layout.baseLines[i].p2(), tab.frameColor());
    }
}

void TabButton::tackingStateChagned(const QRectF&, bool mouseIsIn)
{
    if (TabButtonItem* tab = item(m_trackedIndex)) {
        tab->setStatus(mouseIsIn ? TabButtonItem::Pressed : TabButtonItem::Normal);
        updateTab(m_trackedIndex);
    }
}

void TabButton::updateTab(int index)
{
    // The extra 1 on each side covers the half of the frame's stroke that lies outside it.
    if (const TabButtonItem* tab = item(index))
        update(flipRect(tab->frame(), height()).adjusted(-1, -1, 1, 1).toAlignedRect());
}

void TabButton::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // A press between tabs gives -1, so item() is null and no tracking begins.
    m_trackedIndex = findButtonAt(toBar(event->position()));
    if (const TabButtonItem* tab = item(m_trackedIndex))
        m_tracker.begin(tab->frame());
}

void TabButton::mouseMoveEvent(QMouseEvent* event)
{
    const QPointF p = toBar(event->position());
    // Hover changes wait while a press is being tracked.
    if (m_tracker.isTracking()) {
        m_tracker.move(p);
        return;
    }
    const int hovered = findButtonAt(p);
    if (hovered == m_hoveredIndex)
        return;
    clearHover();
    m_hoveredIndex = hovered;
    if (TabButtonItem* tab = item(hovered); tab && !tab->isOpen()) {
        tab->setStatus(TabButtonItem::MouseOver);
        updateTab(hovered);
    }
}

void TabButton::mouseReleaseEvent(QMouseEvent* event)
{
    if (!m_tracker.isTracking())
        return;
    const int index = m_trackedIndex;
    const bool inside = m_tracker.release(toBar(event->position()));
    // Cleared after release(), so a state change reported during that call would still find its
    // tab.
    m_trackedIndex = -1;
    if (inside)
        selectTabButton(index);
}

void TabButton::clearHover()
{
    // Only a MouseOver status is undone: a tab pressed or opened since it was hovered keeps its
    // own.
    if (TabButtonItem* old = item(m_hoveredIndex); old && old->status() == TabButtonItem::MouseOver) {
        old->setStatus(TabButtonItem::Normal);
        updateTab(m_hoveredIndex);
    }
    m_hoveredIndex = -1;
}

void TabButton::leaveEvent(QEvent* event)
{
    clearHover();
    QWidget::leaveEvent(event);
}

void TabButton::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::ActivationChange)
        update();
    QWidget::changeEvent(event);
}

bool TabButton::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const TabButtonItem* tab = item(findButtonAt(toBar(help->pos())));
        if (tab && !tab->tips().isEmpty())
            QToolTip::showText(help->globalPos(), tab->tips(), this);
        else
            QToolTip::hideText();
        // Handled even without a tip; hiding the text above removes one left from another tab.
        return true;
    }
    return QWidget::event(event);
}

} // namespace uikit
