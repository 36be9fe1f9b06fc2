/*
 * Writes a page that arrives as a stream of bytes into a TIFF or JPEG file. PageWriter::create
 * checks the format and picks a sink, append cuts the stream into rows, takeRows drops padding and
 * surplus rows, and putRows passes the rest to the sink or, for a page to be turned, keeps it in
 * memory. commit turns such a page, finishes the sink and gives the temporary file its numbered
 * name. A writer makes one page: once commit has succeeded or discard has run, it has no file left
 * to commit.
 */
#include "platform/acquira/PageWriter.h"

#include "platform/acquira/Logging.h"

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <jpeglib.h>
#include <tiffio.h>
#include <unistd.h>

namespace platform::acquira {

namespace {

// Rows with padding are copied without it into a buffer of about this size.
constexpr std::size_t kCompactBytes = 256 * 1024;

} // namespace

// Rounds the bits of a row up to whole bytes. A bi-level row of 10 pixels has 10 bits, and (10 +
// 7) / 8 gives 2 bytes. Padding that the scanner adds beyond this is counted in bytesPerLine, not
// here.
std::size_t PageFormat::pixelBytesPerLine() const
{
    const std::size_t bits =
        static_cast<std::size_t>(width) * static_cast<std::size_t>(channels) * static_cast<std::size_t>(depth);
    return (bits + 7) / 8;
}

// Where the rows of a page go, in the order they are to appear in the file.
class PageSink {
public:
    // Virtual because the writer owns its sink through a pointer to this base, and the derived
    // destructors must run to close their files.
    virtual ~PageSink() = default;
    // `height` may be -1 (TIFF only): the file grows with the rows.
    virtual OSErr begin(int fd, const PageFormat& format) = 0;
    // `count` rows of the page's pixels, one after the other without padding.
    virtual OSErr writeRows(const std::uint8_t* rows, std::size_t count) = 0;
    // `rows`: how many the page has, which a page of unknown height learns only now.
    virtual OSErr finish(int rows) = 0;
};

namespace {

// Collects rows into strips of a fixed size and writes them raw through libtiff. All strips but
// the last are full, which is what lets writeStrip work out a strip's number from the bytes
// already written.
class TiffSink final : public PageSink {
public:
    ~TiffSink() override
    {
        // Reached with an open handle only when finish did not run to its end, for instance after
        // a failed write or a discarded page.
        if (m_tiff)
            TIFFClose(m_tiff);
    }

    OSErr begin(int fd, const PageFormat& format) override
    {
        // TIFFClose closes the descriptor it was given. Working on a duplicate leaves the caller's
        // descriptor open, which the temporary file still needs.
        const int own = ::dup(fd);
        if (own < 0)
            return ToOSErr(errno);
        m_tiff = TIFFFdOpen(own, "page.tif", "w");
        if (!m_tiff) {
            ::close(own);
            return ioErr;
        }
        m_rowBytes = format.pixelBytesPerLine();
        // As many whole rows as fit in 256 KB, but at least one. An RGB row of 2480 pixels at 8
        // bits takes 7440 bytes, so 262144 / 7440 gives 35 rows and a strip of 260400 bytes. A row
        // longer than 256 KB becomes a strip of its own.
        const std::uint32_t rowsPerStrip =
            static_cast<std::uint32_t>(std::max<std::size_t>(1, (256 * 1024) / m_rowBytes));
        m_stripBytes = rowsPerStrip * m_rowBytes;
        m_pending.reserve(m_stripBytes);
        m_knownHeight = format.height > 0;
        TIFFSetField(m_tiff, TIFFTAG_IMAGEWIDTH, static_cast<std::uint32_t>(format.width));
        // A page of unknown height starts with length 0, and writeStrip raises it before each
        // strip.
        TIFFSetField(m_tiff, TIFFTAG_IMAGELENGTH, static_cast<std::uint32_t>(std::max(format.height, 0)));
        TIFFSetField(m_tiff, TIFFTAG_SAMPLESPERPIXEL, static_cast<std::uint16_t>(format.channels));
        TIFFSetField(m_tiff, TIFFTAG_BITSPERSAMPLE, static_cast<std::uint16_t>(format.depth));
        TIFFSetField(m_tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
        TIFFSetField(m_tiff, TIFFTAG_COMPRESSION, COMPRESSION_NONE);
        // Bi-level samples arrive with 1 meaning black.
        const std::uint16_t photometric = format.channels == 3 ? PHOTOMETRIC_RGB
            : format.depth == 1                                ? PHOTOMETRIC_MINISWHITE
                                                               : PHOTOMETRIC_MINISBLACK;
        TIFFSetField(m_tiff, TIFFTAG_PHOTOMETRIC, photometric);
        TIFFSetField(m_tiff, TIFFTAG_ROWSPERSTRIP, rowsPerStrip);
        // Without a known resolution the three tags are left out, so the file makes no false claim
        // about its printed size.
        if (format.dpi > 0) {
            TIFFSetField(m_tiff, TIFFTAG_XRESOLUTION, static_cast<float>(format.dpi));
            TIFFSetField(m_tiff, TIFFTAG_YRESOLUTION, static_cast<float>(format.dpi));
            TIFFSetField(m_tiff, TIFFTAG_RESOLUTIONUNIT, RESUNIT_INCH);
        }
        return noErr;
    }

    // The pages are not compressed: the rows go to the file as they are, a
    // whole strip at a time. Reads end anywhere in a row, so writing what each
    // one brings would leave most writes on partly filled pages of the file,
    // which costs the file system about twice what whole strips do.
    // 16-bit samples stay in the host's order, which the file's byte order is.
    OSErr writeRows(const std::uint8_t* rows, std::size_t count) override
    {
        std::size_t left = count * m_rowBytes;
        while (left > 0) {
            // Never more than the room left in the current strip. With strips of 35 rows and 10
            // rows pending, 60 new rows are split into 25 that complete the pending strip and 35
            // that form the next one.
            const std::size_t piece = std::min(left, m_stripBytes - m_pending.size());
            // A whole strip with nothing pending goes out straight from the caller's buffer and
            // saves a copy. If rows are pending they must go first, or the strips would be out of
            // order.
            if (m_pending.empty() && piece == m_stripBytes) {
                if (const OSErr error = writeStrip(rows, piece); error != noErr)
                    return error;
            } else {
                m_pending.insert(m_pending.end(), rows, rows + piece);
                if (m_pending.size() == m_stripBytes) {
                    if (const OSErr error = writePending(); error != noErr)
                        return error;
                }
            }
            rows += piece;
            left -= piece;
        }
        return noErr;
    }

    OSErr finish(int rows) override
    {
        // The last strip may be short, so what is pending is written here before the length is
        // settled.
        if (const OSErr error = writePending(); error != noErr)
            return error;
        if (!m_knownHeight && TIFFSetField(m_tiff, TIFFTAG_IMAGELENGTH, static_cast<std::uint32_t>(rows)) != 1)
            return ioErr;
        errno = 0;
        // TIFFClose returns nothing, so the flush is done separately to learn whether the last
        // data and the directory were written. Its errno is saved because closing can change it.
        const bool flushed = TIFFFlush(m_tiff) == 1;
        const int flushErrno = errno;
        TIFFClose(m_tiff);
        // Keeps the destructor from closing the handle a second time.
        m_tiff = nullptr;
        return flushed ? noErr : ToFailureErr(flushErrno);
    }

private:
    // The next strip; a page of unknown height grows with it.
    OSErr writeStrip(const std::uint8_t* bytes, std::size_t size)
    {
        // Exact because only the last strip can be short: with strips of 260400 bytes and 520800
        // bytes written, the next strip is number 2.
        const auto strip = static_cast<std::uint32_t>(m_written / m_stripBytes);
        // The length must cover the strip before it is written. With rows of 7440 bytes, 260400
        // bytes written and 74400 to come, the length becomes 45 rows.
        if (!m_knownHeight &&
            TIFFSetField(m_tiff, TIFFTAG_IMAGELENGTH,
                static_cast<std::uint32_t>((m_written + size + m_rowBytes - 1) / m_rowBytes)) != 1)
            return ioErr;
        // Clearing errno first means that a value found after a failed write comes from this call
        // and not from earlier work.
        errno = 0;
        if (TIFFWriteRawStrip(m_tiff, strip, const_cast<std::uint8_t*>(bytes), static_cast<tmsize_t>(size)) !=
            static_cast<tmsize_t>(size))
            return ToFailureErr(errno);
        m_written += size;
        return noErr;
    }

    OSErr writePending()
    {
        if (m_pending.empty())
            return noErr;
        const OSErr error = writeStrip(m_pending.data(), m_pending.size());
        m_pending.clear();
        return error;
    }

    TIFF* m_tiff = nullptr;
    std::size_t m_rowBytes = 0;
    std::size_t m_stripBytes = 0;
    std::size_t m_written = 0; // bytes in the file's strips
    std::vector<std::uint8_t> m_pending; // the rows of a strip not yet whole
    bool m_knownHeight = true;
};

// The manager must stay the first member: libjpeg hands back only a pointer to it, and onJpegError
// casts that pointer to the whole struct.
struct JpegFailure {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
    int writeErrno = 0; // errno when the library gave up, before logging can change it
};

// Replaces libjpeg's default handler, which would end the program. The library does not expect
// this function to return, so it jumps to the setjmp point armed last.
void onJpegError(j_common_ptr info)
{
    reinterpret_cast<JpegFailure*>(info->err)->writeErrno = errno;
    char message[JMSG_LENGTH_MAX];
    (*info->err->format_message)(info, message);
    qCWarning(lcAcquira) << "JPEG page:" << message;
    std::longjmp(reinterpret_cast<JpegFailure*>(info->err)->jump, 1);
}

// Compresses rows as they come through libjpeg. The library reports fatal errors by a jump, so
// writeRow and finish each arm their own jump point: the function that armed the previous one has
// returned, and jumping into it would be undefined.
class JpegSink final : public PageSink {
public:
    explicit JpegSink(int quality)
        : m_quality(quality)
    {
    }

    ~JpegSink() override
    {
        // The compressor is destroyed only if it was created, and before the file it writes to is
        // closed.
        if (m_created)
            jpeg_destroy_compress(&m_info);
        if (m_file)
            std::fclose(m_file);
    }

    OSErr begin(int fd, const PageFormat& format) override
    {
        m_info.err = jpeg_std_error(&m_failure.manager);
        m_failure.manager.error_exit = onJpegError;
        jpeg_create_compress(&m_info);
        m_created = true;
        // fclose closes the descriptor beneath the stream, so the stream gets a duplicate and the
        // temporary file keeps its own.
        const int own = ::dup(fd);
        if (own < 0)
            return ToOSErr(errno);
        m_file = ::fdopen(own, "wb");
        if (!m_file) {
            ::close(own);
            return ToOSErr(errno);
        }
        m_depth = format.depth;
        m_samples = static_cast<std::size_t>(format.width) * static_cast<std::size_t>(format.channels);
        // The buffer is sized once here, outside the row loop, and before the jump point is armed,
        // so that a jump does not cross the vector's work.
        if (m_depth == 16)
            m_row8.resize(m_samples);
        if (setjmp(m_failure.jump))
            return ioErr;
        jpeg_stdio_dest(&m_info, m_file);
        // The order matters to libjpeg: jpeg_set_defaults derives its choices from the input
        // colour space, and it would overwrite a quality or density set before it.
        m_info.image_width = static_cast<JDIMENSION>(format.width);
        m_info.image_height = static_cast<JDIMENSION>(format.height);
        m_info.input_components = format.channels;
        m_info.in_color_space = format.channels == 3 ? JCS_RGB : JCS_GRAYSCALE;
        jpeg_set_defaults(&m_info);
        jpeg_set_quality(&m_info, m_quality, TRUE);
        if (format.dpi > 0) {
            // Unit 1 marks the densities as dots per inch.
            m_info.density_unit = 1;
            m_info.X_density = static_cast<UINT16>(format.dpi);
            m_info.Y_density = static_cast<UINT16>(format.dpi);
        }
        // The height is fixed from here on, which is why create picks this sink only for pages
        // whose height is known.
        jpeg_start_compress(&m_info, TRUE);
        return noErr;
    }

    OSErr writeRows(const std::uint8_t* rows, std::size_t count) override
    {
        // Depth is 8 or 16 here, giving one or two bytes a sample. Bi-level pages go to the TIFF
        // sink.
        const std::size_t rowBytes = m_samples * static_cast<std::size_t>(m_depth / 8);
        for (std::size_t i = 0; i < count; ++i, rows += rowBytes) {
            if (const OSErr error = writeRow(rows); error != noErr)
                return error;
        }
        return noErr;
    }

    // The row count is ignored, since the image height was set in begin. libjpeg reports an error
    // if fewer rows than that were written.
    OSErr finish(int) override
    {
        errno = 0;
        if (setjmp(m_failure.jump))
            return ToFailureErr(m_failure.writeErrno);
        jpeg_finish_compress(&m_info);
        const bool failed = std::ferror(m_file) != 0;
        const int writeErrno = errno;
        // Buffered data may reach the disk only now, so the result of fclose counts as much as the
        // earlier stream errors. The pointer is cleared in either case because the stream is gone
        // even when closing fails.
        const bool closed = std::fclose(m_file) == 0;
        m_file = nullptr;
        if (!closed)
            return ToFailureErr(errno);
        return failed ? ToFailureErr(writeErrno) : noErr;
    }

private:
    OSErr writeRow(const std::uint8_t* row)
    {
        JSAMPROW scanline = const_cast<std::uint8_t*>(row);
        if (m_depth == 16) {
            // 16-bit samples come in host order; JPEG takes their high bytes.
            for (std::size_t i = 0; i < m_samples; ++i) {
                std::uint16_t sample;
                // Copied rather than read through a cast pointer, because a row may start at an
                // odd address. A sample of 0xABCD is stored as 0xAB.
                std::memcpy(&sample, row + 2 * i, sizeof sample);
                m_row8[i] = static_cast<std::uint8_t>(sample >> 8);
            }
            scanline = m_row8.data();
        }
        errno = 0;
        if (setjmp(m_failure.jump))
            return ToFailureErr(m_failure.writeErrno);
        jpeg_write_scanlines(&m_info, &scanline, 1);
        return noErr;
    }

    int m_quality;
    jpeg_compress_struct m_info {};
    JpegFailure m_failure {};
    bool m_created = false;
    std::FILE* m_file = nullptr;
    int m_depth = 8;
    std::size_t m_samples = 0;
    std::vector<std::uint8_t> m_row8; // 16-bit pages: a row of high bytes
};

// Gives each pixel a byte of its own, 0 or 1, so that TurnPixels can move single pixels. The
// leftmost pixel is the highest bit: in a row 10 pixels wide, pixel 9 lies in the second byte and
// is shifted down by 7 - 1 = 6.
std::vector<std::uint8_t> unpackBits(const std::vector<std::uint8_t>& packed, int width, int height)
{
    const std::size_t rowBytes = (static_cast<std::size_t>(width) + 7) / 8;
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::uint8_t byte = packed[static_cast<std::size_t>(y) * rowBytes + static_cast<std::size_t>(x / 8)];
            pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)] =
                (byte >> (7 - x % 8)) & 1;
        }
    }
    return pixels;
}

// The reverse of unpackBits. The buffer starts as zeros and only set pixels are written, so the
// unused bits at the end of each row stay 0.
std::vector<std::uint8_t> packBits(const std::vector<std::uint8_t>& pixels, int width, int height)
{
    const std::size_t rowBytes = (static_cast<std::size_t>(width) + 7) / 8;
    std::vector<std::uint8_t> packed(rowBytes * static_cast<std::size_t>(height), 0);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)])
                packed[static_cast<std::size_t>(y) * rowBytes + static_cast<std::size_t>(x / 8)] |=
                    static_cast<std::uint8_t>(0x80 >> (x % 8));
        }
    }
    return packed;
}

} // namespace

// Walks the turned image and fetches each pixel from its place in the source, so every output
// pixel is written once. Rows must be free of padding, and `pixelBytes` must be a whole number of
// bytes.
std::vector<std::uint8_t> TurnPixels(const std::vector<std::uint8_t>& pixels, int width, int height,
    std::size_t pixelBytes, int quarterTurns, int* turnedWidth)
{
    // Brings any count, negative ones too, into 0 to 3: -1 becomes 3, a quarter turn
    // anticlockwise.
    const int turns = ((quarterTurns % 4) + 4) % 4;
    const int outWidth = turns % 2 ? height : width;
    const int outHeight = turns % 2 ? width : height;
    if (turnedWidth)
        *turnedWidth = outWidth;
    if (turns == 0)
        return pixels;
    std::vector<std::uint8_t> turned(pixels.size());
    for (int y = 0; y < outHeight; ++y) {
        for (int x = 0; x < outWidth; ++x) {
            int sx = x, sy = y;
            // For a source 3 wide and 2 high turned clockwise, the result is 2 wide and 3 high.
            // Its top left pixel comes from sx = 0, sy = 2 - 1 - 0 = 1, the bottom left of the
            // source.
            switch (turns) {
            case 1: sx = y, sy = height - 1 - x; break; // clockwise
            case 2: sx = width - 1 - x, sy = height - 1 - y; break;
            case 3: sx = width - 1 - y, sy = x; break;
            }
            const std::size_t from =
                (static_cast<std::size_t>(sy) * static_cast<std::size_t>(width) + static_cast<std::size_t>(sx)) *
                pixelBytes;
            const std::size_t to =
                (static_cast<std::size_t>(y) * static_cast<std::size_t>(outWidth) + static_cast<std::size_t>(x)) *
                pixelBytes;
            std::memcpy(turned.data() + to, pixels.data() + from, pixelBytes);
        }
    }
    return turned;
}

// Returns a writer ready for append, or null with the reason in `error`. When the sink cannot
// begin, the writer is destroyed on the way out and gives up the temporary file with it.
std::unique_ptr<PageWriter> PageWriter::create(const std::filesystem::path& folder, const PageFormat& format,
    int quarterTurns, std::optional<int> jpegQuality, OSErr* error)
{
    const auto fail = [&](OSErr code) -> std::unique_ptr<PageWriter> {
        if (error)
            *error = code;
        return nullptr;
    };
    if (format.width <= 0 || format.bytesPerLine <= 0 || (format.channels != 1 && format.channels != 3) ||
        (format.depth != 1 && format.depth != 8 && format.depth != 16) ||
        static_cast<std::size_t>(format.bytesPerLine) < format.pixelBytesPerLine())
        return fail(paramErr);
    const int turns = ((quarterTurns % 4) + 4) % 4;
    // A page that is turned is held whole: its height must be known.
    if (turns != 0 && format.height <= 0)
        return fail(paramErr);
    OSErr created = noErr;
    auto file = TempFile::create(folder, &created);
    if (!file)
        return fail(created);
    // Scanned pages are the program's working copies: flushing each one to
    // disk would only slow the scan down.
    file->setFlushOnCommit(false);
    // Read before the move below, after which `file` no longer holds the temporary file.
    const int fd = file->fd();
    std::unique_ptr<PageWriter> writer(new PageWriter(folder, std::move(*file), format, turns));
    // JPEG needs a quality, samples of at least 8 bits and a height fixed in advance. Any other
    // page becomes a TIFF, even when a JPEG quality was given.
    const bool jpeg = jpegQuality && format.depth != 1 && format.height > 0;
    writer->m_extension = jpeg ? ".jpg" : ".tif";
    if (jpeg)
        writer->m_sink = std::make_unique<JpegSink>(*jpegQuality);
    else
        writer->m_sink = std::make_unique<TiffSink>();
    // A turned page begins its sink only in writeBufferedTurned, where its final width and height
    // are known.
    if (turns == 0) {
        if (const OSErr begun = writer->m_sink->begin(fd, format); begun != noErr)
            return fail(begun);
    }
    if (error)
        *error = noErr;
    return writer;
}

PageWriter::PageWriter(std::filesystem::path folder, TempFile file, const PageFormat& format, int quarterTurns)
    : m_folder(std::move(folder))
    , m_file(std::move(file))
    , m_format(format)
    , m_quarterTurns(quarterTurns)
{
    m_partialRow.reserve(static_cast<std::size_t>(format.bytesPerLine));
}

PageWriter::~PageWriter()
{
    discard();
}

// The sink goes first, so that its library closes its own handle before the temporary file is
// given up. Calling this again does no harm, since both resets accept an empty member.
void PageWriter::discard()
{
    m_sink.reset();
    m_file.reset();
}

OSErr PageWriter::takeRows(const std::uint8_t* rows, std::size_t count)
{
    // Rows beyond the announced height are not part of the page.
    std::size_t keep = count;
    // With a height of 100 and 98 rows taken, 5 more rows keep only 2. The lower bound of 0
    // matters because m_rows also counts the dropped rows and can pass the height; a negative
    // difference would turn into a huge unsigned count.
    if (m_format.height > 0)
        keep = std::min(count, static_cast<std::size_t>(std::max(0, m_format.height - m_rows)));
    m_rows += static_cast<int>(count);
    const std::size_t lineBytes = static_cast<std::size_t>(m_format.bytesPerLine);
    const std::size_t pixelBytes = m_format.pixelBytesPerLine();
    if (lineBytes == pixelBytes)
        return putRows(rows, keep);
    // The padding after each row's pixels is dropped, a batch of rows at a time.
    const std::size_t batch = std::max<std::size_t>(1, kCompactBytes / pixelBytes);
    // Sized for the largest batch this call needs, so a few rows do not claim the full buffer.
    m_compacted.resize(std::min(batch, keep) * pixelBytes);
    while (keep > 0) {
        const std::size_t n = std::min(batch, keep);
        for (std::size_t i = 0; i < n; ++i, rows += lineBytes)
            std::memcpy(m_compacted.data() + i * pixelBytes, rows, pixelBytes);
        if (const OSErr error = putRows(m_compacted.data(), n); error != noErr)
            return error;
        keep -= n;
    }
    return noErr;
}

OSErr PageWriter::putRows(const std::uint8_t* rows, std::size_t count)
{
    if (count == 0)
        return noErr;
    // Turning needs the whole page, as the first row of the result can draw on the last row of the
    // source.
    if (m_quarterTurns != 0) {
        m_buffered.insert(m_buffered.end(), rows, rows + count * m_format.pixelBytesPerLine());
        return noErr;
    }
    return m_sink->writeRows(rows, count);
}

// Accepts pieces of any length. Between calls m_partialRow holds the start of a row that is not
// yet complete, and it is always shorter than a line.
OSErr PageWriter::append(const std::uint8_t* bytes, std::size_t count)
{
    const std::size_t lineBytes = static_cast<std::size_t>(m_format.bytesPerLine);
    if (!m_partialRow.empty()) {
        // With lines of 100 bytes and 30 held over, a piece of 250 gives 70 to complete that row,
        // then one whole row, and leaves 80 for the next call.
        const std::size_t take = std::min(count, lineBytes - m_partialRow.size());
        m_partialRow.insert(m_partialRow.end(), bytes, bytes + take);
        bytes += take;
        count -= take;
        if (m_partialRow.size() < lineBytes)
            return noErr;
        const OSErr error = takeRows(m_partialRow.data(), 1);
        m_partialRow.clear();
        if (error != noErr)
            return error;
    }
    // The whole rows are written straight from the caller's buffer.
    const std::size_t whole = count / lineBytes;
    if (whole > 0) {
        if (const OSErr error = takeRows(bytes, whole); error != noErr)
            return error;
        bytes += whole * lineBytes;
        count -= whole * lineBytes;
    }
    // Replaces the remainder, and leaves it empty when the piece ended exactly on a row.
    m_partialRow.assign(bytes, bytes + count);
    return noErr;
}

// Called from commit once the page is known to be complete, since the loops below index all
// `height` rows of the buffer.
OSErr PageWriter::writeBufferedTurned()
{
    const int width = m_format.width;
    const int height = m_format.height;
    std::vector<std::uint8_t> pixels = std::move(m_buffered);
    // For three channels of 16 bits this is 6 bytes. At depth 1 the division gives 0, and the
    // branch below sets 1 after unpacking.
    std::size_t pixelBytes = static_cast<std::size_t>(m_format.channels) * static_cast<std::size_t>(m_format.depth) / 8;
    if (m_format.depth == 1) {
        pixels = unpackBits(pixels, width, height);
        pixelBytes = 1;
    }
    int turnedWidth = width;
    pixels = TurnPixels(pixels, width, height, pixelBytes, m_quarterTurns, &turnedWidth);
    const int turnedHeight = m_quarterTurns % 2 ? width : height;
    if (m_format.depth == 1)
        pixels = packBits(pixels, turnedWidth, turnedHeight);
    PageFormat turned = m_format;
    turned.width = turnedWidth;
    turned.height = turnedHeight;
    // The turned rows carry no padding, so the line length is worked out afresh from the new
    // width.
    turned.bytesPerLine = static_cast<int>(turned.pixelBytesPerLine());
    if (const OSErr error = m_sink->begin(m_file->fd(), turned); error != noErr)
        return error;
    return m_sink->writeRows(pixels.data(), static_cast<std::size_t>(turnedHeight));
}

// `nextNumber` is the caller's counter and moves past every number tried, so the next page does
// not try the taken names again. `page` is filled only on success and may be null.
OSErr PageWriter::commit(const std::string& prefix, unsigned& nextNumber, FileRef* page)
{
    if (!m_file || !m_sink)
        return paramErr;
    // A page shorter than announced is a broken transfer, not a page.
    if (!isWhole()) {
        qCWarning(lcAcquira) << "page ended after" << m_rows << "of" << m_format.height << "lines";
        discard();
        return ioErr;
    }
    OSErr error = m_quarterTurns != 0 ? writeBufferedTurned() : noErr;
    if (error == noErr)
        error = m_sink->finish(m_format.height > 0 ? m_format.height : m_rows);
    // Releases what the sink still holds, its handle on the file included, before the file gets
    // its final name or is discarded.
    m_sink.reset();
    if (error != noErr) {
        discard();
        return error;
    }
    for (unsigned attempt = 0; attempt < 100000; ++attempt, ++nextNumber) {
        char number[16];
        // At least four digits, more when needed: 7 gives 0007 and 12345 stays 12345.
        std::snprintf(number, sizeof number, "%04u", nextNumber);
        const std::string name = prefix + number + m_extension;
        // Names are tried without replacing an existing file. With prefix Scan and number 3, if
        // Scan0003.tif exists the page becomes Scan0004.tif and the counter is left at 5.
        error = m_file->commitNoReplace(m_folder / name);
        // Only a taken name is worth another try. Any other error would come back for the next
        // number too, so it ends the loop.
        if (error == dupFNErr)
            continue;
        if (error != noErr)
            break;
        m_file.reset();
        ++nextNumber;
        if (page)
            *page = FileRef {m_folder, name};
        return noErr;
    }
    // Reached after a failed commit or when every attempt met a taken name; in the second case the
    // caller gets dupFNErr.
    discard();
    return error;
}

} // namespace platform::acquira
