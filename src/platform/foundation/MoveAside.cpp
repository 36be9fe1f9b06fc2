/*
 * Clears the way for a folder by renaming what stands in its place, so nothing is deleted.
 * MoveAsideWhatIsNoFolder looks for the outermost level that is not a folder and passes it to
 * MoveAside, which picks a dated name beside it. Making the folders is left to the caller.
 */
#include "platform/foundation/MoveAside.h"

#include "platform/foundation/Logging.h"
#include "platform/foundation/SafeFile.h"

#include <QDateTime>
#include <string>
#include <system_error>
#include <vector>

namespace platform {

std::filesystem::path MoveAside(const std::filesystem::path& path, const char* label)
{
    const std::string stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss")).toStdString();
    // Tries the plain dated name, then the suffixes -1 to -99. Only a name already taken leads to
    // another try; any other error ends the search at once.
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = path.filename().string() + "." + label + "-" + stamp;
        if (attempt > 0)
            name += "-" + std::to_string(attempt);
        const std::filesystem::path aside = path.parent_path() / name;
        const OSErr error = RenameNoReplace(path, aside);
        if (error == noErr)
            return aside;
        if (error != dupFNErr)
            return {};
    }
    return {};
}

bool MoveAsideWhatIsNoFolder(const std::filesystem::path& folder, const std::filesystem::path& root)
{
    const auto base = root.lexically_normal();
    std::vector<std::filesystem::path> levels; // from the outermost down
    // Collects the levels by path text alone, leaving out the root: for /a/b/c below /a these are
    // /a/b and /a/b/c. A folder outside the root gives a relative path starting with ".." and is
    // refused before anything is touched.
    for (auto level = folder.lexically_normal(); level.has_relative_path() && level != base;
         level = level.parent_path()) {
        const auto relative = level.lexically_relative(base);
        if (relative.empty() || *relative.begin() == "..")
            return false;
        levels.insert(levels.begin(), level);
    }
    bool moved = false;
    for (const auto& level : levels) {
        std::error_code ec;
        // Does not follow links, so a link counts as no folder even when it points to one, and is
        // moved aside.
        const auto status = std::filesystem::symlink_status(level, ec);
        // Nothing can exist below a missing level, so the search ends here.
        if (ec || status.type() == std::filesystem::file_type::not_found)
            break;
        if (status.type() == std::filesystem::file_type::directory)
            continue;
        const auto aside = MoveAside(level, "not-a-folder");
        if (aside.empty()) {
            qCWarning(lcFoundation).noquote()
                << "a folder is needed at" << QString::fromStdString(level.string()) << "but something else is there";
            break;
        }
        qCWarning(lcFoundation).noquote() << "a folder is needed at" << QString::fromStdString(level.string())
                                          << "; what was there is kept as" << QString::fromStdString(aside.string());
        moved = true;
        break; // nothing is below it any more
    }
    return moved;
}

} // namespace platform
