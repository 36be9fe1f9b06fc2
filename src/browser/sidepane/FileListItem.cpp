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
#include <sys/stat.h>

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
        forEachShownFolder([this](QString) {
            m_hasChildren = true;
            return false;
        });
    }
    return *m_hasChildren;
}

void FileListDataSourceItem::forEachShownFolder(const std::function<bool(QString)>& take) const
{
    const QString folder = fullPath();
    const QByteArray encodedFolder = QFile::encodeName(JoinPath(folder, QString()));
    DIR* listing = ::opendir(encodedFolder.constData());
    if (!listing)
        return; // gone, no folder, or unreadable: a leaf
    while (const dirent* entry = ::readdir(listing)) {
        if (entry->d_name[0] == '.')
            continue;
        // The listing's type spares a look at each item; links are never folders here.
        const bool folderEntry =
            entry->d_type == DT_DIR || (entry->d_type == DT_UNKNOWN && IsRealFolder(encodedFolder + entry->d_name));
        if (!folderEntry)
            continue;
        QString name = QFile::decodeName(entry->d_name);
        if (IsShownFolder(JoinPath(folder, name), name) && !take(std::move(name)))
            break;
    }
    ::closedir(listing);
}

void FileListDataSourceItem::readChildren()
{
    std::vector<QString> names;
    forEachShownFolder([&names](QString name) {
        names.push_back(std::move(name));
        return true;
    });
    std::stable_sort(names.begin(), names.end(),
        [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    m_children.emplace();
    m_children->reserve(names.size());
    for (QString& name : names)
        m_children->push_back(std::make_unique<FileListDataSourceItem>(std::move(name), this, int(m_children->size())));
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
