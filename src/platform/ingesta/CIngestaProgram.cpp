// The program-wide queries of CIngesta. They live apart from the picture
// lists because they need the work folder and the string tables, which the
// GUI-free core does not link.
#include "platform/ingesta/CIngesta.h"

#include "platform/foundation/PrivateFolder.h"
#include "platform/foundation/StringTable.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace platform {

OSErr CIngesta::GetTempFolderFSSpec(FSSpec& folder, bool create)
{
    const auto work = WorkFolder();
    if (create)
        if (const OSErr err = EnsurePrivateFolder(work))
            return err;
    std::error_code ec;
    if (!std::filesystem::is_directory(work, ec))
        return dirNFErr;
    folder = FSSpec {work, {}};
    return noErr;
}

namespace {

// The runtime folder a process of this user works in, read from its
// environment as RuntimeFolder() reads ours; empty when it cannot be read.
std::filesystem::path runtimeFolderOf(const std::filesystem::path& process)
{
    std::ifstream file(process / "environ", std::ios::binary);
    if (!file)
        return {};
    const std::string environment((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    constexpr std::string_view kRuntimeVariable = "XDG_RUNTIME_DIR=";
    std::string runtime;
    for (std::size_t begin = 0; begin < environment.size();) {
        std::size_t end = environment.find('\0', begin);
        if (end == std::string::npos)
            end = environment.size();
        const std::string_view entry(environment.data() + begin, end - begin);
        if (entry.starts_with(kRuntimeVariable))
            runtime = std::string(entry.substr(kRuntimeVariable.size()));
        begin = end + 1;
    }
    return RuntimeFolderFrom(runtime);
}

} // namespace

bool CIngesta::FindSameProcessFromOutOfPSNListInAllDomains(const std::vector<pid_t>& known)
{
    std::error_code ec;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec)
        return false;
    const uid_t uid = ::getuid();
    const pid_t own = ::getpid();
    const std::filesystem::path ours = RuntimeFolder();
    for (const auto& entry : std::filesystem::directory_iterator("/proc", ec)) {
        const std::string name = entry.path().filename().string();
        if (name.empty() || !std::all_of(name.begin(), name.end(), ::isdigit))
            continue;
        const pid_t pid = pid_t(std::stol(name));
        if (pid == own || std::find(known.begin(), known.end(), pid) != known.end())
            continue;
        struct stat info { };
        if (::stat(entry.path().c_str(), &info) != 0 || info.st_uid != uid)
            continue;
        std::error_code linkError;
        if (std::filesystem::read_symlink(entry.path() / "exe", linkError) != self || linkError)
            continue;
        // A copy started with another runtime folder keeps its own records
        // and sockets apart from ours; one whose environment cannot be read
        // is counted, to be safe.
        const std::filesystem::path theirs = runtimeFolderOf(entry.path());
        if (theirs.empty() || theirs == ours)
            return true;
    }
    return false;
}

Str255 CIngesta::GetOwnApplicationName()
{
    const QString name = LocalizedString(QStringLiteral("Orvello"));
    return Str255(name.isEmpty() ? QStringLiteral("Orvello") : name);
}

} // namespace platform
