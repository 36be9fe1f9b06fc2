// Writes one scanned page the way a scan does, through the scanner's page
// writer (an uncompressed TIFF), for the large-page save benchmark:
//   scanpage_bench FOLDER WIDTH HEIGHT CHANNELS DPI
// Prints the page's path. The page is white with a dark diagonal band.
#include "platform/acquira/PageWriter.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

int main(int argc, char** argv)
{
    if (argc != 6) {
        std::fprintf(stderr, "usage: %s FOLDER WIDTH HEIGHT CHANNELS DPI\n", argv[0]);
        return 2;
    }
    platform::acquira::PageFormat format;
    format.width = std::atoi(argv[2]);
    format.height = std::atoi(argv[3]);
    format.channels = std::atoi(argv[4]);
    format.dpi = std::atoi(argv[5]);
    format.depth = 8;
    format.bytesPerLine = int(format.pixelBytesPerLine());
    platform::OSErr error = platform::noErr;
    auto writer = platform::acquira::PageWriter::create(argv[1], format, 0, std::nullopt, &error);
    if (!writer) {
        std::fprintf(stderr, "%s: no page writer (%d)\n", argv[0], int(error));
        return 1;
    }
    std::vector<std::uint8_t> row(format.pixelBytesPerLine());
    for (int y = 0; y < format.height && error == platform::noErr; ++y) {
        for (int x = 0; x < format.width; ++x) {
            const bool band = ((x - y * format.width / format.height) & 1023) < 64;
            for (int c = 0; c < format.channels; ++c)
                row[std::size_t(x * format.channels + c)] = band ? std::uint8_t(20 + 40 * c + (x & 15)) : 250;
        }
        error = writer->append(row.data(), row.size());
    }
    unsigned number = 1;
    platform::FileRef page;
    if (error == platform::noErr)
        error = writer->commit("SCAN_", number, &page);
    if (error != platform::noErr) {
        std::fprintf(stderr, "%s: writing failed with %d\n", argv[0], int(error));
        return 1;
    }
    std::printf("%s\n", page.path().c_str());
    return 0;
}
