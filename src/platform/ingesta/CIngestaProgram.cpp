// The program-wide queries of CIngesta. They live apart from the picture
// lists because they need the work folder and the string tables, which the
// GUI-free core does not link.
#include "platform/ingesta/CIngesta.h"

#include "platform/foundation/PrivateFolder.h"
#include "platform/foundation/StringTable.h"

#include <algorithm>
#include <filesystem>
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

bool CIngesta::FindSameProcessFromOutOfPSNListInAllDomains(const std::vector<pid_t>& known)
{
    std::error_code ec;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec)
        return false;
    const uid_t uid = ::getuid();
    const pid_t own = ::getpid();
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
        if (std::filesystem::read_symlink(entry.path() / "exe", linkError) == self && !linkError)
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
