#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace seekora {

// An open folder kept while folders below it wait in the walk's pool, so that
// they are opened relative to it however deep they lie. Searches hold few of
// them at a time; a folder queued while none is free is named from an
// ancestor that is held.
class HeldFolder {
public:
    explicit HeldFolder(int fd);
    ~HeldFolder();
    HeldFolder(const HeldFolder&) = delete;
    HeldFolder& operator=(const HeldFolder&) = delete;

    int fd() const { return m_fd; }

private:
    int m_fd;
};

// One unit of a walk: a folder, or the request's list of paths.
struct FolderJob {
    bool fileList = false;
    std::shared_ptr<const HeldFolder> base; // null: `rel` is a full path
    std::string rel; // the components below `base`, '/'-separated
    std::string path; // the full path, as results are reported (it may exceed PATH_MAX)
};

// The folder's descriptor: below its base every component is opened without
// following links. -1 when it cannot be opened.
int OpenFolder(const FolderJob& job);

// The jobs for the folders found in one open folder.
class SubFolders {
public:
    SubFolders(const FolderJob& parent, int parentFd)
        : m_parent(parent)
        , m_parentFd(parentFd)
    {
    }

    FolderJob job(std::string_view name, std::string path);

private:
    const FolderJob& m_parent;
    int m_parentFd;
    std::shared_ptr<const HeldFolder> m_held;
    bool m_holdTried = false;
};

} // namespace seekora
