#pragma once

#include <QString>

namespace browser {

// What the side pane's trees ask of the browser around them: the thumbnail
// area (browser tabs, picks handed on to the media controllers), the browser
// controller (stored view mode, window visibility) and the search pane (kind
// of the last search). Awaits the browser window and the search pane, which
// connect a host of their own at start-up; until then every call does
// nothing and answers as a hidden, idle browser would.
class SidePaneHost {
public:
    virtual ~SidePaneHost() = default;

    // Thumbnail area.
    virtual void changeBrowserTab(int /*tab*/) { }
    virtual int subType() const { return -1; }
    virtual void changeDirectory(const QString& /*path*/) { }
    virtual void myBoxItemSelected(const QString& /*year*/, const QString& /*month*/, const QString& /*day*/) { }
    virtual void memCardItemSelected(const QString& /*year*/, const QString& /*month*/, const QString& /*day*/) { }
    virtual void historyItemSelected(const QString& /*type*/, const QString& /*source*/, const QString& /*date*/) { }

    // Browser controller.
    virtual void saveViewMode(int /*viewMode*/) { }
    virtual bool isBrowserWindowVisible() const { return false; }

    // Search pane.
    virtual bool isEasySeach() const { return false; }

    // The host in use; a do-nothing host until one is set. The host must
    // outlive its use; null restores the do-nothing host.
    static SidePaneHost& current();
    static void setCurrent(SidePaneHost* host);
};

} // namespace browser
