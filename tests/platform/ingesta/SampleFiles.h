#pragma once

#include <filesystem>
#include <string>

// Pictures that Debian ships with other projects' test suites: real camera
// and scanner files nobody here made.
namespace orvello::test {

inline const std::filesystem::path kGoexif = "/usr/share/gocode/src/github.com/rwcarlsen/goexif/exif";
inline const std::filesystem::path kXImage = "/usr/share/gocode/src/golang.org/x/image/testdata";
inline const std::filesystem::path kImaging = "/usr/share/gocode/src/github.com/disintegration/imaging/testdata";

inline std::filesystem::path orientationSample(int orientation)
{
    return kImaging / ("orientation_" + std::to_string(orientation) + ".jpg");
}

} // namespace orvello::test
