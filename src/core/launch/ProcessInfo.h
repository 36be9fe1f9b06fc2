#pragma once

#include "platform/classic/ResultCodes.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <sys/types.h>

namespace core {

// The "process info" file: the process IDs of the user-interface copy
// (slot 0) and the push-scan copy (slot 1), two 32-bit integers in the
// machine's byte order. It lives in the private runtime folder; every
// read-modify-write holds an exclusive lock on it. A runtime folder that is
// not this user's private folder, a file there that is not a regular file of
// ours, or a lock held for long by another process fail the call at once.
std::filesystem::path ProcessInfoPath();

// Both IDs, 0 when the file is missing or short.
platform::OSErr mfp_Util_ReadPID_INFO(
    std::int32_t* userInterfaceID, std::int32_t* pushScanID, const std::filesystem::path& file = ProcessInfoPath());

// Writes `processID` into the slot of `launchMode` (1: push-scan copy, else
// the user-interface copy) and answers how many slots are set afterwards.
// A slot naming another running copy of this program is never overwritten
// (nor cleared): a second copy that must not run leaves the first one's slot
// as it is. A failure to write is not reported: the slot is then left as it was.
int mfp_Util_OverwritePID_INFO(
    std::int32_t processID, int launchMode, const std::filesystem::path& file = ProcessInfoPath());

// Records this process in the slot of `launchMode` as mfp_Util_OverwritePID_INFO
// does, and answers who holds that slot afterwards: this process, another
// running copy, or 0; nothing when the file cannot be used.
std::optional<std::int32_t> ClaimRoleSlot(int launchMode, const std::filesystem::path& file = ProcessInfoPath());

// The wall-clock time this process was started, from the kernel's record of
// it; the current time when that cannot be read.
std::chrono::system_clock::time_point OwnStartTime();

// Whether `pid` is a running copy of this program of this user: a recorded
// ID can outlive its process and be reused by an unrelated one.
bool IsRunningCopy(pid_t pid);
// Whether `pid` runs `executable` as this user.
bool IsRunningProgram(pid_t pid, const std::filesystem::path& executable);

// Each copy holds a shared lock on a file in the work folder while it runs.
// The work folder may be deleted only by a copy that can take the lock
// exclusively, that is when no other copy is left.
class WorkFolderLease {
public:
    explicit WorkFolderLease(const std::filesystem::path& workFolder);
    ~WorkFolderLease();
    WorkFolderLease(const WorkFolderLease&) = delete;
    WorkFolderLease& operator=(const WorkFolderLease&) = delete;

    bool held() const { return m_fd >= 0; }
    // Trades the shared lock for an exclusive one without waiting; true when
    // this is the last copy.
    bool tryBecomeLast();

private:
    int m_fd = -1;
};

} // namespace core
