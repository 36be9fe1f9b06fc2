#pragma once

#include "platform/classic/FileRef.h"
#include "platform/classic/FourCharCode.h"
#include "platform/classic/ResultCodes.h"
#include "platform/ingesta/ImageGeometry.h"

#include <QImage>
#include <filesystem>

namespace platform {

class Emitra {
public:
    // A full-size copy of `source` with trim and mirrors (in the source's
    // orientation) and clockwise quarter turns applied, in the source's
    // format, its EXIF kept. `output` may be the source itself.
    static OSErr exportRetouchedFileFromFSSpec(const FSSpec& source, const TrimRatio& trim, bool thumbnail,
        int rotateKind, bool reverseH, bool reverseV, const FSSpec& output);
};

// Writes a picture as 'TIFF' or 'JPEG' with the metadata of `sourcePath`
// (resolution; EXIF for JPEG). autoCorrect stretches each channel's levels
// first. True when the file was written.
bool imageExportToPath(const QImage& image, const std::filesystem::path& path, OSType fileType, bool autoCorrect,
    const std::filesystem::path& sourcePath);

} // namespace platform
