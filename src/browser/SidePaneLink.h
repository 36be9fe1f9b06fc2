#pragma once

#include <QString>

// What the browser asks of the strip of the four side-pane tab buttons and
// of the side-pane tab view (0 folder by date, 1 folder, 2 history,
// 3 search). The program connects the real pane through
// BrowserController::setSidePane; until then (and in tests) it does nothing.
namespace browser {

class SidePaneLink {
public:
    virtual ~SidePaneLink() = default;

    // The tab-button strip.
    virtual void initTabBtn() { }
    virtual void setBtnTitleAndTipAtIndex(const QString& /*title*/, const QString& /*tip*/, int /*index*/) { }
    virtual void selectTabButton(int /*index*/) { }
    virtual void checkTabSelect() { }
    virtual void setEnabledSearchResult() { }

    // The tab view.
    virtual void selectTabViewItemAtIndex(int /*index*/) { }
};

} // namespace browser
