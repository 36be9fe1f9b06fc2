/*
 * Fills a tree with root folders, finds and selects rows by path, and runs the copy, paste, trash
 * and refresh commands that arrive as notifications. A row the user picks goes through
 * selectionDidChange to the host, while a selection made by selectPath is marked as an own change
 * and stops there, unless it is the search row or follows a trashed folder. Folder nodes keep the
 * children they have read, so a change on disk shows only after refreshRequired rebuilds the tree.
 * A rebuild replaces the nodes, so paths, not node pointers, are carried across it.
 */
#include "browser/sidepane/FileListViewMgr.h"

#include "browser/sidepane/FBTabViewController.h"
#include "browser/sidepane/SidePaneHost.h"
#include "browser/sidepane/SidePaneNames.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Workspace.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>
#include <QTreeView>

namespace browser::sidepane {

namespace {

// Whether `path` is `folder` or lies inside it, links resolved.
bool IsSameOrInside(const QString& path, const QString& folder)
{
    // canonicalFilePath() is empty for a path that does not exist, and the answer is then false.
    // The added slash keeps "/data/ab" from counting as inside "/data/a"; the root "/" already
    // ends in one.
    const QString canonicalPath = QFileInfo(path).canonicalFilePath();
    const QString canonicalFolder = QFileInfo(folder).canonicalFilePath();
    if (canonicalPath.isEmpty() || canonicalFolder.isEmpty())
        return false;
    return canonicalPath == canonicalFolder ||
        canonicalPath.startsWith(canonicalFolder.endsWith(u'/') ? canonicalFolder : canonicalFolder + u'/');
}

bool IsMountPoint(const QString& path)
{
    // A path that no longer resolves also counts as a mount point, which makes trashRequired
    // refuse it.
    const QString canonical = QFileInfo(path).canonicalFilePath();
    return canonical.isEmpty() || QStorageInfo(canonical).rootPath() == canonical;
}

} // namespace

FileListViewMgr::FileListViewMgr(QTreeView* outline, QObject* parent)
    : OutlineManager(outline, parent)
    , m_userPlaces(UserPlaces)
    , m_volumePaths(MountedLocalVolumePaths)
    , m_beep(QApplication::beep)
{
    // The callbacks capture this, so the destructor has to remove the observers before the object
    // is gone.
    auto& center = platform::NotificationCenter::defaultCenter();
    center.addObserver(this, kFileTreeCopyNotification, nullptr, [this](const auto&) { copyRequired(); });
    center.addObserver(this, kFileTreePasteNotification, nullptr, [this](const auto&) { pasteRequired(); });
    center.addObserver(this, kFileTreeTrashNotification, nullptr, [this](const auto&) { trashRequired(); });
    center.addObserver(this, kTreeRefreshNotification, nullptr, [this](const auto&) { refreshRequired(); });
}

FileListViewMgr::~FileListViewMgr()
{
    platform::NotificationCenter::defaultCenter().removeObserver(this);
}

FileListViewMgr* FileListViewMgr::sharedViewMgr()
{
    FBTabViewController* pane = FBTabViewController::sharedFBTabViewController();
    return pane ? &pane->fileListViewMgr() : nullptr;
}

// Each row number is the size of the list so far, which keeps it equal to the node's position.
// With places "/home/u" and "/home/u/Pictures" and volumes "/" and "/home/u", rows 0 to 2 are the
// two places and "/"; the second volume is skipped because its path is already shown.
void FileListViewMgr::initContent()
{
    std::vector<std::unique_ptr<TreeNode>> roots;
    QStringList shown;
    for (const UserPlace& place : m_userPlaces()) {
        roots.push_back(std::make_unique<FileListDataSourceItem>(place.path, place.displayName, int(roots.size())));
        shown.append(place.path);
    }
    for (const QString& path : m_volumePaths()) {
        if (!shown.contains(path))
            roots.push_back(std::make_unique<FileListDataSourceItem>(path, nullptr, int(roots.size())));
    }
    model().setTopNodes(std::move(roots));
    appendSearchRowIfWanted();
}

FileListDataSourceItem* FileListViewMgr::rootFor(const QString& path) const
{
    // The root (a folder of the user's or a volume) whose path is the longest prefix of the path.
    FileListDataSourceItem* best = nullptr;
    for (int row = 0; row < model().topCount(); ++row) {
        // The search-result row is no folder item, so the cast gives null and the row is passed
        // over.
        auto* root = dynamic_cast<FileListDataSourceItem*>(model().topAt(row));
        if (!root)
            continue;
        const QString& mount = root->relativePath();
        // For "/home/u/Pictures/a" the roots "/", "/home/u" and "/home/u/Pictures" all match, and
        // the last, being longest, wins. A root "/mnt/usb" does not match "/mnt/usb2", because the
        // slash is part of the test.
        const bool prefix = path == mount || path.startsWith(mount.endsWith(u'/') ? mount : mount + u'/');
        if (prefix && (!best || mount.size() > best->relativePath().size()))
            best = root;
    }
    return best;
}

void FileListViewMgr::selectPath(const QString& path)
{
    if (path == kSearchResultPath) {
        selectForGrid(searchRow(), false);
        return;
    }
    // Normally the host is not told of this selection; trashRequired sets the flag so that the
    // thumbnail area follows it.
    const bool markOwnChange = !m_needsToUpdateThumbnailArea;
    FileListDataSourceItem* root = rootFor(path);
    if (!root) {
        selectForGrid({}, markOwnChange);
        return;
    }
    // Below the root, each name is looked up among the children of the last
    // folder found; a name not found is passed over.
    const QStringList names = path.mid(root->relativePath().size()).split(u'/', Qt::SkipEmptyParts);
    FileListDataSourceItem* found = root;
    bool wasExpanded = outline()->isExpanded(model().indexOf(root));
    bool lastFound = true;
    for (const QString& name : names) {
        // A folder is expanded only when a further name must be looked up in it, so the target
        // itself is not opened. For "/home/u/a/b" under the root "/home/u", the names are "a" and
        // "b", and the root and "a" are expanded.
        outline()->expand(model().indexOf(found));
        if (found->numberOfChildren() == 0) {
            selectForGrid({}, markOwnChange);
            return;
        }
        FileListDataSourceItem* next = found->child(name);
        lastFound = next != nullptr;
        if (!next)
            continue;
        found = next;
        wasExpanded = outline()->isExpanded(model().indexOf(found));
    }
    const QModelIndex target = model().indexOf(found);
    if (!lastFound) {
        selectForGrid({}, markOwnChange);
        return;
    }
    if (!wasExpanded)
        outline()->collapse(target);
    selectForGrid(target, markOwnChange);
}

FileListDataSourceItem* FileListViewMgr::selectedFolder() const
{
    return dynamic_cast<FileListDataSourceItem*>(selectedNode());
}

QString FileListViewMgr::selectedPath() const
{
    TreeNode* node = selectedNode();
    if (auto* folder = dynamic_cast<FileListDataSourceItem*>(node))
        return folder->fullPath();
    return node ? kSearchResultPath : QString();
}

void FileListViewMgr::selectionDidChange()
{
    // Without this, a selection made by selectPath would go back to the host as if the user had
    // picked the folder.
    if (takeOwnChange())
        return;
    TreeNode* node = selectedNode();
    if (auto* folder = dynamic_cast<FileListDataSourceItem*>(node))
        host().changeDirectory(folder->fullPath());
    else if (node)
        host().changeBrowserTab(3);
}

void FileListViewMgr::copyRequired()
{
    if (FileListDataSourceItem* folder = selectedFolder())
        platform::SetClipboardItemPath(folder->fullPath());
    else
        m_beep();
}

void FileListViewMgr::pasteRequired()
{
    // The tests run left to right: the clipboard path is read only once it is known to exist, and
    // the copy starts only when all the others have passed. Pasting "/a" into "/a/b" therefore
    // ends in the beep.
    FileListDataSourceItem* destination = selectedFolder();
    const std::optional<QString> source = platform::ClipboardItemPath();
    // A folder pasted into itself or a folder inside it would copy forever.
    if (!destination || !source || !QFileInfo(*source).isDir() || IsSameOrInside(destination->fullPath(), *source) ||
        !platform::CopyItemIntoFolder(*source, destination->fullPath())) {
        m_beep();
        return;
    }
    refreshRequired();
}

void FileListViewMgr::trashRequired()
{
    FileListDataSourceItem* folder = selectedFolder();
    if (!folder || folder->isRoot() || IsMountPoint(folder->fullPath()) ||
        !platform::MoveItemToTrash(folder->fullPath())) {
        m_beep();
        return;
    }
    // The parent's path is taken before the refresh, which replaces the nodes and leaves the
    // folder pointer unusable. A root was refused above, so there is a parent.
    const QString parent = static_cast<FileListDataSourceItem*>(folder->parentNode())->fullPath();
    refreshRequired();
    // The refresh looks for the trashed folder and no longer finds it. The parent is selected
    // instead, this time with the host told, so the thumbnail area leaves the folder that is gone.
    m_needsToUpdateThumbnailArea = true;
    selectPath(parent);
    m_needsToUpdateThumbnailArea = false;
}

void FileListViewMgr::refreshRequired()
{
    // Read before the rebuild, which starts with all roots collapsed; selectPath then reopens only
    // the way to the remembered row. A null path means that no row was selected, and none is
    // restored.
    const QString remembered = selectedPath();
    initContent();
    if (!remembered.isNull())
        selectPath(remembered);
}

} // namespace browser::sidepane
