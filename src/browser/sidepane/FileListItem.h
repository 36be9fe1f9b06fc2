#pragma once

#include "browser/sidepane/TreeNode.h"

#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace browser::sidepane {

// A folder of the folder tree. A root's relative path is its mount path;
// any other node's is its name in its parent. Sub-folders are read on the
// first request and kept until the tree is rebuilt.
class FileListDataSourceItem : public TreeNode {
public:
    FileListDataSourceItem(QString relativePath, FileListDataSourceItem* parent, int row);
    // A root shown by a name of its own ("Home") rather than its path.
    FileListDataSourceItem(QString relativePath, QString displayName, int row);

    const QString& relativePath() const { return m_relativePath; }
    QString fullPath() const;
    bool isRoot() const { return parentNode() == nullptr; }
    const std::vector<std::unique_ptr<FileListDataSourceItem>>& children();
    // The first child whose relative path is `name`, or null.
    FileListDataSourceItem* child(const QString& name);

    int numberOfChildren() override { return int(children().size()); }
    TreeNode* childAtIndex(int index) override { return children().at(size_t(index)).get(); }
    bool isExpandable() override;
    QString displayName() const override { return m_displayName; }
    QIcon icon() const override;

    // Whether the folder tree shows `path`: an existing folder that is no
    // link, no hidden (dot) item and no system folder.
    static bool isDisplayableDirectory(const QString& path);

private:
    void readChildren();
    // Hands each shown sub-folder's name to `take` in the listing's order,
    // until `take` answers false, with whether the sub-folder is known to
    // hold no folder (looked for only when `lookForLeaves`).
    void forEachShownFolder(bool lookForLeaves, const std::function<bool(QString, bool)>& take) const;

    QString m_relativePath;
    QString m_displayName;
    mutable std::optional<QIcon> m_icon;
    std::optional<std::vector<std::unique_ptr<FileListDataSourceItem>>> m_children;
    std::optional<bool> m_hasChildren; // known before the children are read
};

// The mount paths of the mounted, ready local file systems (no kernel or
// memory file systems, nothing under "/automount/"), in the system's order.
QStringList MountedLocalVolumePaths();

// A folder of the user's that the tree shows as a root of its own.
struct UserPlace {
    QString path;
    QString displayName;
    friend bool operator==(const UserPlace&, const UserPlace&) = default;
};

// The user's home folder and Pictures folder, wherever they lie: the ones
// that exist, each once, never "/" (the volume list has it).
QList<UserPlace> UserPlaces();

} // namespace browser::sidepane
