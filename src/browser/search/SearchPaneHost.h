#pragma once

#include <QStringList>

namespace browser {

// What the search pane asks of the browser and of the picture-view manager.
// Awaits the browser subsystem: until the browser controller is connected
// every operation does nothing, the folder view mode is 0 and the history is
// empty.
class SearchPaneHost {
public:
    virtual ~SearchPaneHost() = default;

    // The browser's current folder view mode: 4 default save folder by date, 5 folder, 6 history.
    virtual int diskViewMode() const { return 0; }
    // Prepares the browser's search-result display for the given folder view mode.
    virtual void setSearchedViewMode(int /*viewMode*/) { }
    // The full paths of the files in the picture-view manager's history; empty when it is empty.
    virtual QStringList recentViewFiles() const { return {}; }
};

} // namespace browser
