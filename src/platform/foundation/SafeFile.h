#pragma once

#include "platform/classic/ResultCodes.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>
#include <sys/types.h>

namespace platform {

// A file being written in its destination folder that nobody sees until
// commit: unnamed where the file system allows it, so that nothing is left
// when the program is killed meanwhile; elsewhere under a hidden temporary
// name (see TempItems.h), locked while written and swept away by a later
// write into the folder when left behind. A TempFile that is never committed
// removes itself.
class TempFile {
public:
    // A new file in `folder`; `error` receives the reason on failure.
    static std::optional<TempFile> create(const std::filesystem::path& folder, OSErr* error = nullptr);
    // A file that is to replace `file` on commit. A symbolic link is written
    // through: the file at the end of its chain is replaced, in its own
    // folder, and the link stays. The new file takes the permissions of the
    // file it replaces. permErr, and nothing made, when the user may not
    // write the file.
    static std::optional<TempFile> replacing(const std::filesystem::path& file, OSErr* error = nullptr);

    TempFile(TempFile&& other) noexcept;
    TempFile& operator=(TempFile&&) = delete;
    TempFile(const TempFile&) = delete;
    ~TempFile();

    int fd() const { return m_fd; }

    OSErr write(std::string_view bytes);

    // Flushes and puts the file at `finalPath`, which must not exist:
    // dupFNErr when it does (the caller picks the next free name and
    // commits again). On file systems without atomic no-replace renames the
    // final name is claimed first and then renamed over.
    OSErr commitNoReplace(const std::filesystem::path& finalPath);
    // Flushes and moves the file over the one given to replacing(), atomically.
    OSErr commitReplacing();

    // Permissions the file gets on commit (default: 0666 less the umask).
    void setMode(mode_t mode) { m_mode = mode; }
    // Whether commit flushes the file to disk first (default: yes). Working
    // copies that the program can make again need no flush.
    void setFlushOnCommit(bool flush) { m_flushOnCommit = flush; }

    // Tests use this to take the named way on any file system.
    static void setUnnamedFilesAllowed(bool allowed);

private:
    TempFile(int fd, std::filesystem::path folder, std::filesystem::path path);
    OSErr finish();
    void discard();

    int m_fd = -1;
    std::filesystem::path m_folder;
    std::filesystem::path m_path; // empty while unnamed
    std::filesystem::path m_replaces;
    mode_t m_mode;
    bool m_flushOnCommit = true;
    bool m_finished = false;
    bool m_committed = false;
};

// Writes `bytes` to the new file `finalPath`; dupFNErr when it exists.
OSErr WriteFileNoReplace(const std::filesystem::path& finalPath, std::string_view bytes, mode_t mode = 0);
// Writes `bytes` to `finalPath` atomically, replacing what was there (see
// TempFile::replacing); `mode`, when given, instead of the old permissions.
OSErr WriteFileReplacing(const std::filesystem::path& finalPath, std::string_view bytes, mode_t mode = 0);

// Renames without ever replacing an existing item; dupFNErr when `to` exists.
OSErr RenameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to);

// 0666 less the process's umask, read without changing it.
mode_t DefaultFileMode();

// How many of the `wanted` bytes the disk takes now; the writers of this
// layer's files write no more and fail with ENOSPC on 0. Every byte, unless a
// test stands in a disk with `bytes` left (std::nullopt: the real disk again).
std::size_t DiskRoomFor(std::size_t wanted);
void SetDiskRoomForTests(std::optional<std::uint64_t> bytes);

} // namespace platform
