#pragma once

#include "platform/classic/ResultCodes.h"

#include <filesystem>
#include <optional>
#include <string_view>
#include <sys/types.h>

namespace platform {

// A file being written under a temporary, unpredictable name in its
// destination folder. Nothing appears under the final name until commit;
// a TempFile that is never committed removes itself.
class TempFile {
public:
    // Creates ".orvello-XXXXXX.tmp" in `folder`; `error` receives the reason on failure.
    static std::optional<TempFile> create(const std::filesystem::path& folder, OSErr* error = nullptr);

    TempFile(TempFile&& other) noexcept;
    TempFile& operator=(TempFile&&) = delete;
    TempFile(const TempFile&) = delete;
    ~TempFile();

    int fd() const { return m_fd; }
    const std::filesystem::path& path() const { return m_path; }

    OSErr write(std::string_view bytes);

    // Flushes and moves the file to `finalPath`, which must not exist:
    // dupFNErr when it does (the caller picks the next free name and
    // commits again). On file systems without atomic no-replace renames the
    // final name is claimed first and then renamed over.
    OSErr commitNoReplace(const std::filesystem::path& finalPath);
    // Flushes and moves the file over `finalPath`, for rewriting a file in place.
    OSErr commitReplacing(const std::filesystem::path& finalPath);

    // Permissions the file gets on commit (default: 0666 less the umask).
    void setMode(mode_t mode) { m_mode = mode; }
    // Whether commit flushes the file to disk first (default: yes). Working
    // copies that the program can make again need no flush.
    void setFlushOnCommit(bool flush) { m_flushOnCommit = flush; }

private:
    TempFile(int fd, std::filesystem::path path);
    OSErr finish();
    void discard();

    int m_fd = -1;
    std::filesystem::path m_path;
    mode_t m_mode;
    bool m_flushOnCommit = true;
    bool m_committed = false;
};

// Writes `bytes` to the new file `finalPath`; dupFNErr when it exists.
OSErr WriteFileNoReplace(const std::filesystem::path& finalPath, std::string_view bytes, mode_t mode = 0);
// Writes `bytes` to `finalPath` atomically, replacing what was there.
OSErr WriteFileReplacing(const std::filesystem::path& finalPath, std::string_view bytes, mode_t mode = 0);

// Renames without ever replacing an existing item; dupFNErr when `to` exists.
OSErr RenameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to);

// 0666 less the process's umask, read without changing it.
mode_t DefaultFileMode();

} // namespace platform
