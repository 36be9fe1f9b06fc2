#pragma once

#include <filesystem>
#include <string>
#include <sys/inotify.h>
#include <unistd.h>

namespace orvello::test {

// Counts the files renamed onto `name` in `folder` (how a safe write
// replaces a file), as the kernel reports them.
class RenameCounter {
public:
    RenameCounter(const std::filesystem::path& folder, std::string name)
        : m_fd(inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
        , m_name(std::move(name))
    {
        // The kernel folds an event into the unread one before it when both
        // are the same: watching the moves from each temporary name too keeps
        // every rename onto the file apart.
        if (m_fd >= 0)
            inotify_add_watch(m_fd, folder.c_str(), IN_MOVED_FROM | IN_MOVED_TO);
    }
    ~RenameCounter()
    {
        if (m_fd >= 0)
            close(m_fd);
    }
    RenameCounter(const RenameCounter&) = delete;
    RenameCounter& operator=(const RenameCounter&) = delete;

    bool watching() const { return m_fd >= 0; }

    // The renames seen since the last call.
    int take()
    {
        int renames = 0;
        alignas(inotify_event) char buffer[4096];
        for (ssize_t length; (length = read(m_fd, buffer, sizeof buffer)) > 0;) {
            for (char* at = buffer; at < buffer + length;) {
                const auto* event = reinterpret_cast<const inotify_event*>(at);
                if ((event->mask & IN_MOVED_TO) && event->len > 0 && m_name == event->name)
                    ++renames;
                at += sizeof(inotify_event) + event->len;
            }
        }
        return renames;
    }

private:
    int m_fd;
    std::string m_name;
};

} // namespace orvello::test
