#pragma once

#include <QStringList>

namespace browser {

// What the search pane asks of the browser and of the picture-view manager;
// the browser hands its answers to the pane when it builds it.
class SearchPaneHost {
public:
    virtual ~SearchPaneHost() = default;

    // The browser's current folder view mode: 4 default save folder by date, 5 folder, 6 history.
    virtual int diskViewMode() const = 0;
    // Prepares the browser's search-result display for the given folder view mode.
    virtual void setSearchedViewMode(int viewMode) = 0;
    // The full paths of the files in the picture-view manager's history; empty when it is empty.
    virtual QStringList recentViewFiles() const = 0;
};

} // namespace browser
