#pragma once

#include <exiv2/exif.hpp>
#include <filesystem>
#include <optional>

namespace platform::emitra {

// The EXIF of a picture file, to carry into a rewritten copy; nullopt when
// the file has none or exiv2 cannot read it.
std::optional<Exiv2::ExifData> ReadSourceExif(const std::filesystem::path& path);

} // namespace platform::emitra
