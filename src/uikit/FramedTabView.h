#pragma once

#include "uikit/TabView.h"

#include <functional>

namespace uikit {

inline constexpr const char* kEasySearchEnabledNotification = "MFPEasySearchEnabledNotification";

// A tab view painted with a framed background from six named images and two
// lines along its top. Selecting a page announces whether the easy search is
// available: page 3 is the search pane, which is prepared first and makes the
// easy search unavailable ("MFPEasySearchEnabledNotification", user info
// "enabled": 1 or 0, object: the tab view).
class FramedTabView : public TabView {
    Q_OBJECT
public:
    explicit FramedTabView(QWidget* parent = nullptr);

    void setTopLineColor(const QColor& color);
    // Prepares the search pane before the view switches to it.
    void setSearchViewPreparer(std::function<void()> prepare) { m_prepareSearchView = std::move(prepare); }

    void selectTabViewItemAtIndex(int index) override;

protected:
    // Mode tab views neither paint nor announce.
    explicit FramedTabView(bool announcesSwitches, QWidget* parent);
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_announcesSwitches = true;
    QColor m_lineColor;
    std::function<void()> m_prepareSearchView;
};

// The browser's mode tab view: the mode strip paints itself.
class MFPModeTabView : public FramedTabView {
    Q_OBJECT
public:
    explicit MFPModeTabView(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace uikit
