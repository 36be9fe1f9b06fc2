#pragma once

#include "platform/classic/ResultCodes.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string_view>

namespace platform {

// The hidden ".orvello-XXXXXX.tmp" files and folders made beside what the
// program writes, where unnamed files cannot be had. Whoever makes one holds
// it locked (flock) while it is in use, so that what a killed copy left
// behind can be told apart and swept away by the next write into the folder.

bool IsTempItemName(std::string_view name);

// Calls `make(path)` with fresh names in `folder` while it fails with EEXIST;
// answers what `make` answers last (-1 with errno on failure) and the path
// that was used.
int MakeUnderFreshTempName(const std::filesystem::path& folder,
    const std::function<int(const std::filesystem::path&)>& make, std::filesystem::path* made);

// As above, for a `make` that answers a descriptor of the new item: answers
// it locked, or -1 with errno.
int MakeLockedTempItem(const std::filesystem::path& folder,
    const std::function<int(const std::filesystem::path&)>& make, std::filesystem::path* made);

// Removes the items of ours in `folder` that no one holds locked: regular
// files, and folders with the files directly in them, owned by this user.
// Also the unlocked ".orvello-XXXXXX.<extension>" files that earlier
// versions left beside saved files, once older than this copy's start.
void SweepTempItems(const std::filesystem::path& folder);

// A locked temporary folder, removed with the files it holds when dropped.
class TempFolder {
public:
    static std::optional<TempFolder> create(const std::filesystem::path& parent, OSErr* error);
    TempFolder(TempFolder&& other) noexcept;
    TempFolder& operator=(TempFolder&&) = delete;
    TempFolder(const TempFolder&) = delete;
    ~TempFolder();

    const std::filesystem::path& path() const { return m_path; }

private:
    TempFolder(int fd, std::filesystem::path path);
    int m_fd = -1;
    std::filesystem::path m_path;
};

} // namespace platform
