#pragma once

#include "browser/sidepane/FileListItem.h"
#include "browser/sidepane/OutlineManager.h"

#include <functional>
#include <optional>

namespace browser::sidepane {

// The folder tree of the browser's side pane: the user's home and Pictures
// folders first, then the mounted local volumes, and their folders, in which the user picks the folder the thumbnail
// area shows, and whose context menu copies, pastes and trashes folders and refreshes the tree. After a search it
// carries a last root row that shows the search results.
class FileListViewMgr : public OutlineManager {
    Q_OBJECT
public:
    explicit FileListViewMgr(QTreeView* outline, QObject* parent = nullptr);
    ~FileListViewMgr() override;
    static FileListViewMgr* sharedViewMgr();

    // Rebuilds the roots, all collapsed.
    void initContent();
    // Shows and selects the folder (or the search-result row); only its
    // ancestors are expanded. Not forwarded, except for the search results.
    void selectPath(const QString& path);
    // The full path of the selected row, or null.
    QString selectedPath() const;
    using OutlineManager::addSearchResultRow;

    void copyRequired();
    void pasteRequired();
    void trashRequired();
    void refreshRequired();

    // For tests: the user's folders and the volumes shown as roots, and the system beep.
    void setUserPlaces(std::function<QList<UserPlace>()> places) { m_userPlaces = std::move(places); }
    void setVolumePaths(std::function<QStringList()> volumePaths) { m_volumePaths = std::move(volumePaths); }
    void setBeep(std::function<void()> beep) { m_beep = std::move(beep); }

protected:
    void selectionDidChange() override;

private:
    // The selected folder; none for no row and for the search-result row.
    FileListDataSourceItem* selectedFolder() const;
    FileListDataSourceItem* rootFor(const QString& path) const;

    std::function<QList<UserPlace>()> m_userPlaces;
    std::function<QStringList()> m_volumePaths;
    std::function<void()> m_beep;
    bool m_needsToUpdateThumbnailArea = false;
};

} // namespace browser::sidepane
