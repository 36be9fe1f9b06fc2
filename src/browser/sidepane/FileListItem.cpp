#include "browser/sidepane/FileListItem.h"

#include "browser/sidepane/SidePaneNames.h"

#include <QDir>
#include <QFile>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QSet>
#include <QStandardPaths>
#include <QStorageInfo>
#include <algorithm>
#include <dirent.h>
#include <fcntl.h>
#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/vfs.h>

namespace browser::sidepane {

namespace {

// Folders of the system that hold no pictures of the user's.
bool IsSystemFolder(const QString& path)
{
    static const QSet<QString> system {QStringLiteral("/bin"), QStringLiteral("/dev"), QStringLiteral("/etc"),
        QStringLiteral("/sbin"), QStringLiteral("/tmp"), QStringLiteral("/usr"), QStringLiteral("/var"),
        QStringLiteral("/automount"), QStringLiteral("/Network"), QStringLiteral("/proc"), QStringLiteral("/sys"),
        QStringLiteral("/run"), QStringLiteral("/boot"), QStringLiteral("/lost+found")};
    return system.contains(path);
}

// The name and place tests, once the item is known to be a real folder.
bool IsShownFolder(const QString& path, const QString& name)
{
    return !name.startsWith(u'.') && !IsSystemFolder(path);
}

bool IsRealFolder(const QByteArray& path)
{
    struct stat info;
    return ::lstat(path.constData(), &info) == 0 && S_ISDIR(info.st_mode);
}

QString JoinPath(const QString& folder, const QString& name)
{
    return folder.endsWith(u'/') ? folder + name : folder + u'/' + name;
}

// File systems whose folders count each sub-folder's ".." among their links,
// so that a folder with two links has no sub-folder at all. Others (btrfs,
// network and foreign file systems) keep other counts.
bool CountsSubfolderLinks(int folder)
{
    struct statfs system;
    if (::fstatfs(folder, &system) != 0)
        return false;
    switch (system.f_type) {
    case EXT4_SUPER_MAGIC: // also ext2 and ext3
    case XFS_SUPER_MAGIC:
    case TMPFS_MAGIC: return true;
    default: return false;
    }
}

} // namespace

FileListDataSourceItem::FileListDataSourceItem(QString relativePath, FileListDataSourceItem* parent, int row)
    : TreeNode(parent, row)
    , m_relativePath(std::move(relativePath))
    , m_displayName(m_relativePath)
{
}

FileListDataSourceItem::FileListDataSourceItem(QString relativePath, QString displayName, int row)
    : TreeNode(nullptr, row)
    , m_relativePath(std::move(relativePath))
    , m_displayName(std::move(displayName))
{
}

QString FileListDataSourceItem::fullPath() const
{
    const auto* parent = static_cast<const FileListDataSourceItem*>(parentNode());
    return parent ? JoinPath(parent->fullPath(), m_relativePath) : m_relativePath;
}

QIcon FileListDataSourceItem::icon() const
{
    if (!m_icon) {
        static QFileIconProvider provider;
        m_icon = provider.icon(QFileInfo(fullPath()));
    }
    return *m_icon;
}

bool FileListDataSourceItem::isDisplayableDirectory(const QString& path)
{
    if (path == kSearchResultPath)
        return true;
    const QFileInfo info(path);
    return IsRealFolder(QFile::encodeName(path)) && IsShownFolder(info.absoluteFilePath(), info.fileName());
}

const std::vector<std::unique_ptr<FileListDataSourceItem>>& FileListDataSourceItem::children()
{
    if (!m_children)
        readChildren();
    return *m_children;
}

FileListDataSourceItem* FileListDataSourceItem::child(const QString& name)
{
    for (const auto& node : children())
        if (node->m_relativePath == name)
            return node.get();
    return nullptr;
}

bool FileListDataSourceItem::isExpandable()
{
    if (m_children)
        return !m_children->empty();
    // The view asks this of every row it lays out: one shown sub-folder
    // answers it, and the answer is kept like the children.
    if (!m_hasChildren) {
        m_hasChildren = false;
        forEachShownFolder(false, [this](QString, bool) {
            m_hasChildren = true;
            return false;
        });
    }
    return *m_hasChildren;
}

void FileListDataSourceItem::forEachShownFolder(
    bool lookForLeaves, const std::function<bool(QString, bool)>& take) const
{
    const QString folder = fullPath();
    const QByteArray encodedFolder = QFile::encodeName(JoinPath(folder, QString()));
    DIR* listing = ::opendir(encodedFolder.constData());
    if (!listing)
        return; // gone, no folder, or unreadable: a leaf
    struct stat folderInfo;
    lookForLeaves =
        lookForLeaves && CountsSubfolderLinks(::dirfd(listing)) && ::fstat(::dirfd(listing), &folderInfo) == 0;
    // One look at a sub-folder's links spares reading it; a folder mounted
    // there lies on another file system and is read.
    const auto isLeaf = [&](const char* name) {
        struct stat info;
        return lookForLeaves && ::fstatat(::dirfd(listing), name, &info, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISDIR(info.st_mode) && info.st_nlink == 2 && info.st_dev == folderInfo.st_dev;
    };
    while (const dirent* entry = ::readdir(listing)) {
        if (entry->d_name[0] == '.')
            continue;
        // The listing's type spares a look at each item; links are never folders here.
        const bool folderEntry =
            entry->d_type == DT_DIR || (entry->d_type == DT_UNKNOWN && IsRealFolder(encodedFolder + entry->d_name));
        if (!folderEntry)
            continue;
        QString name = QFile::decodeName(entry->d_name);
        if (IsShownFolder(JoinPath(folder, name), name) && !take(std::move(name), isLeaf(entry->d_name)))
            break;
    }
    ::closedir(listing);
}

void FileListDataSourceItem::readChildren()
{
    struct Folder {
        QString name;
        bool leaf;
    };
    std::vector<Folder> folders;
    forEachShownFolder(true, [&folders](QString name, bool leaf) {
        folders.push_back({std::move(name), leaf});
        return true;
    });
    std::stable_sort(folders.begin(), folders.end(),
        [](const Folder& a, const Folder& b) { return a.name.compare(b.name, Qt::CaseInsensitive) < 0; });
    m_children.emplace();
    m_children->reserve(folders.size());
    for (Folder& folder : folders) {
        auto child = std::make_unique<FileListDataSourceItem>(std::move(folder.name), this, int(m_children->size()));
        if (folder.leaf)
            child->m_hasChildren = false;
        m_children->push_back(std::move(child));
    }
}

QStringList MountedLocalVolumePaths()
{
    // Kernel, memory and pseudo file systems hold no folders of the user's.
    static const QSet<QByteArray> virtualTypes {"proc", "sysfs", "devtmpfs", "devpts", "tmpfs", "ramfs", "cgroup",
        "cgroup2", "securityfs", "pstore", "debugfs", "tracefs", "configfs", "fusectl", "mqueue", "hugetlbfs", "bpf",
        "autofs", "binfmt_misc", "efivarfs", "nsfs", "rpc_pipefs", "selinuxfs", "squashfs", "overlay"};
    QStringList paths;
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        const QString path = volume.rootPath();
        if (!volume.isValid() || !volume.isReady() || path.startsWith(QLatin1String("/automount/")) ||
            paths.contains(path))
            continue;
        if (path != QLatin1String("/") && virtualTypes.contains(volume.fileSystemType()))
            continue;
        if (!QFileInfo(path).isDir()) // a file mounted over another
            continue;
        paths.append(path);
    }
    return paths;
}

QList<UserPlace> UserPlaces()
{
    QList<UserPlace> places;
    for (const QStandardPaths::StandardLocation location :
        {QStandardPaths::HomeLocation, QStandardPaths::PicturesLocation}) {
        const QString path = QDir::cleanPath(QStandardPaths::writableLocation(location));
        const bool known =
            std::any_of(places.cbegin(), places.cend(), [&path](const UserPlace& place) { return place.path == path; });
        if (path.isEmpty() || path == QLatin1String("/") || known || !IsRealFolder(QFile::encodeName(path)))
            continue;
        places.append({path, QStandardPaths::displayName(location)});
    }
    return places;
}

} // namespace browser::sidepane
