#pragma once

#include "uikit/ButtonTracking.h"
#include "uikit/FramedTabView.h"

#include <QColor>
#include <QLineF>
#include <QPointer>
#include <QRectF>
#include <QWidget>
#include <memory>
#include <vector>

namespace uikit {

// Frames and base lines of a tab bar (y up, bounds of the bar): the open tab
// is min(160, room left by the closed ones) wide, closed tabs `minWidth`,
// `space` between them; each tab's base line runs to the next tab, the last
// one to `dirtyMaxX`.
struct TabBarLayout {
    std::vector<QRectF> frames;
    std::vector<QLineF> baseLines;
};
TabBarLayout layoutTabBar(const QRectF& bounds, qreal minWidth, qreal space, int count, int openIndex, qreal dirtyMaxX);

// One tab of a TabButton bar.
class TabButtonItem {
public:
    enum Status { Normal = 0, MouseOver = 1, Pressed = 2 };

    TabButtonItem(const QString& title, QWidget* owner);

    const QString& title() const { return m_title; }
    void setTitle(const QString& title) { m_title = title; }
    const QString& tips() const { return m_tips; }
    void setTips(const QString& tips) { m_tips = tips; }
    int status() const { return m_status; }
    void setStatus(int status) { m_status = status; }
    bool isOpen() const { return m_isOpen; }
    void setOpen(bool open) { m_isOpen = open; }
    const QColor& frameColor() const { return m_frameColor; }
    void setFrameColor(const QColor& color) { m_frameColor = color; }
    const QRectF& frame() const { return m_frame; }
    void setFrame(const QRectF& frame) { m_frame = frame; }
    bool testHit(const QPointF& p) const { return m_frame.contains(p); }
    // The bar the tab belongs to.
    QWidget* owner() const { return m_ownerView; }

private:
    QString m_title;
    QRectF m_frame;
    int m_status = Normal;
    QColor m_frameColor = Qt::gray;
    QWidget* m_ownerView;
    QString m_tips;
    bool m_isOpen = false;
};

// A self-drawn tab bar bound to a FramedTabView: one tab per page, the
// selected one open and wide with its title, the others narrow.
class TabButton : public QWidget {
    Q_OBJECT
public:
    explicit TabButton(QWidget* parent = nullptr);
    ~TabButton() override;

    void setTabView(FramedTabView* tabView);
    FramedTabView* tabView() const { return m_tabView; }
    int numOfTab() const;
    // Index of the first tab whose frame holds `p` (bar coordinates, y up), or -1.
    int findButtonAt(const QPointF& p) const;
    void selectTabButton(int index);
    bool isInactive() const;
    const TabButtonItem* item(int index) const;
    TabButtonItem* item(int index);
    // Laid out for the current size (the frames of the items).
    void layoutTabs();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool event(QEvent* event) override;

private:
    QPointF toBar(const QPointF& widgetPoint) const { return {widgetPoint.x(), height() - widgetPoint.y()}; }
    void tackingStateChagned(const QRectF& rect, bool mouseIsIn);
    void updateTab(int index);
    // The bar's layout for its current size and open tab.
    TabBarLayout currentLayout(qreal dirtyMaxX) const;
    // The hovered tab, if any, goes back to normal.
    void clearHover();
    void rebuildItems();

    QPointer<FramedTabView> m_tabView;
    qreal m_minWidth = 0;
    qreal m_buttonSpace = 8;
    std::vector<std::unique_ptr<TabButtonItem>> m_buttons;
    ButtonTracker m_tracker;
    int m_trackedIndex = -1;
    int m_hoveredIndex = -1;
};

} // namespace uikit
