/*
 * Finds where the card of a given USB product ID is mounted. FindCardVolume goes through the mount
 * table line by line and has deviceHasProduct look up each block device in the sysfs tree; the
 * first match wins, and its mount point is returned unescaped.
 */
#include "platform/ingesta/CardVolumes.h"

#include <cctype>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>

namespace platform::ingesta {

namespace {

// mountinfo escapes blanks in paths as octal sequences ("\040").
std::string unescapeMountPath(const std::string& text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 3 < text.size() && std::isdigit(text[i + 1]) && std::isdigit(text[i + 2]) &&
            std::isdigit(text[i + 3])) {
            // The three digits are one octal byte: "\040" gives 0 * 64 + 4 * 8 + 0 = 32, a blank.
            out.push_back(char((text[i + 1] - '0') * 64 + (text[i + 2] - '0') * 8 + (text[i + 3] - '0')));
            i += 3;
        } else {
            out.push_back(text[i]);
        }
    }
    return out;
}

bool deviceHasProduct(const std::filesystem::path& sysRoot, const std::string& majorMinor, std::uint32_t productID)
{
    std::error_code ec;
    // The entry is a symbolic link; resolving it gives the real device folder, whose parents lead
    // up to the USB device.
    auto device = std::filesystem::canonical(sysRoot / "dev" / "block" / majorMinor, ec);
    if (ec)
        return false;
    const auto root = std::filesystem::canonical(sysRoot, ec);
    if (ec)
        return false;
    for (auto dir = device; !dir.empty() && dir != root && dir != dir.root_path(); dir = dir.parent_path()) {
        std::ifstream in(dir / "idProduct");
        if (!in)
            continue;
        std::string hex;
        in >> hex;
        try {
            // The nearest idProduct decides, so hubs further up are not compared. The text is
            // hexadecimal: "00ff" matches 255. Empty or unreadable text throws and counts as no
            // match.
            return std::stoul(hex, nullptr, 16) == productID;
        } catch (const std::exception&) {
            return false;
        }
    }
    return false;
}

} // namespace

std::optional<std::filesystem::path> FindCardVolume(
    std::uint32_t productID, const std::filesystem::path& mountInfo, const std::filesystem::path& sysRoot)
{
    std::ifstream in(mountInfo);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string id, parent, majorMinor, root, mountPoint;
        if (!(fields >> id >> parent >> majorMinor >> root >> mountPoint))
            continue;
        if (majorMinor.rfind("0:", 0) == 0) // no backing block device
            continue;
        if (deviceHasProduct(sysRoot, majorMinor, productID))
            return std::filesystem::path(unescapeMountPath(mountPoint));
    }
    return std::nullopt;
}

} // namespace platform::ingesta
