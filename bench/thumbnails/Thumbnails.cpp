// Writes a thumbnail (longer side 160) of each JPEG named on the command
// line into the output folder, as the grids make them: DCT-scaled decoding,
// upright by EXIF, smooth scaling, then a JPEG file.
#include "platform/emitra/ImageWriter.h"
#include "platform/ingesta/ImageDecoder.h"
#include "platform/ingesta/ImageGeometry.h"
#include "platform/ingesta/NSImageImporter.h"

#include <cstdio>
#include <filesystem>

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: thumbnails OUTPUT_FOLDER PICTURE...\n");
        return 2;
    }
    const std::filesystem::path out = argv[1];
    int failures = 0;
    for (int i = 2; i < argc; ++i) {
        const std::filesystem::path source = argv[i];
        QImage thumbnail;
        if (platform::NSImageImporter::getNSImageThumbnailFromFSSpec(platform::FileRef::fromPath(source), thumbnail) !=
            platform::noErr) {
            ++failures;
            continue;
        }
        platform::emitra::WriteOptions options;
        options.jpegQuality = 75;
        if (platform::emitra::WriteImageFile(
                thumbnail, out / source.filename(), platform::ingesta::ImageFormat::JPEG, options) != platform::noErr)
            ++failures;
    }
    return failures == 0 ? 0 : 1;
}
