#pragma once

#include "platform/classic/FileRef.h"
#include "platform/classic/ResultCodes.h"
#include "platform/foundation/SafeFile.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform::acquira {

// The shape of one page as the device sends it.
struct PageFormat {
    int width = 0; // pixels per line
    int height = -1; // lines; -1 when the device does not know beforehand
    int channels = 1; // 1 grey or bi-level, 3 RGB
    int depth = 8; // bits per sample: 1, 8 or 16 (16-bit samples in host order)
    int bytesPerLine = 0; // may hold padding after the pixels
    int dpi = 0;

    std::size_t pixelBytesPerLine() const;
};

class PageSink;

// Writes one page while it is read: the rows go to a file under a temporary
// name in the destination folder; commit() gives it its final name
// prefix + four-digit number, the first number from `nextNumber` on that no
// file holds, without ever replacing one. A writer that is not committed
// leaves nothing behind. Pages are TIFF; JPEG when a quality is given and
// the page is 8 or 16-bit with a known height. `quarterTurns` (clockwise)
// turns the page before it is written.
class PageWriter {
public:
    static std::unique_ptr<PageWriter> create(const std::filesystem::path& folder, const PageFormat& format,
        int quarterTurns, std::optional<int> jpegQuality, OSErr* error);
    ~PageWriter();
    PageWriter(const PageWriter&) = delete;
    PageWriter& operator=(const PageWriter&) = delete;

    OSErr append(const std::uint8_t* bytes, std::size_t count);
    // Finishes the file and moves it to its final name; `nextNumber` moves past it.
    OSErr commit(const std::string& prefix, unsigned& nextNumber, FileRef* page);

    int rowsReceived() const { return m_rows; }
    // Every announced line has arrived (at least one, for a page of unknown height).
    bool isWhole() const { return m_rows > 0 && (m_format.height <= 0 || m_rows >= m_format.height); }

private:
    PageWriter(std::filesystem::path folder, TempFile file, const PageFormat& format, int quarterTurns);
    // `count` rows of bytesPerLine bytes each.
    OSErr takeRows(const std::uint8_t* rows, std::size_t count);
    // `count` rows of pixels without padding.
    OSErr putRows(const std::uint8_t* rows, std::size_t count);
    OSErr writeBufferedTurned();
    void discard();

    std::filesystem::path m_folder;
    std::optional<TempFile> m_file; // until committed or dropped
    PageFormat m_format;
    int m_quarterTurns = 0;
    std::unique_ptr<PageSink> m_sink;
    std::string m_extension;
    std::vector<std::uint8_t> m_partialRow; // a row split between two reads
    std::vector<std::uint8_t> m_compacted; // rows without their padding
    std::vector<std::uint8_t> m_buffered; // the whole page while it is to be turned
    int m_rows = 0;
};

// Turns a page of `width` x `height` pixels of `pixelBytes` bytes each by
// quarter turns clockwise; answers the turned rows and their width.
std::vector<std::uint8_t> TurnPixels(const std::vector<std::uint8_t>& pixels, int width, int height,
    std::size_t pixelBytes, int quarterTurns, int* turnedWidth);

} // namespace platform::acquira
