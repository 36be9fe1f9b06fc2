/*
 * Encodes pictures as JPEG, PICT, PNG, PNM or TIFF and puts the result in place of the destination
 * file. WriteImageFile picks the encoder; apart from TIFF, the file is first built completely in
 * memory, so an encoding error is returned before the destination is touched. JPEG has two row
 * sources, a QImage and a plain TIFF page, which meet in encodeJpegRows and share its compressor
 * and EXIF handling. RewriteJpegFile skips pixels altogether and relies on TranscodeJpeg. TIFF is
 * written through libtiff into a temporary file that is committed afterwards.
 */
#include "platform/emitra/ImageWriter.h"

#include "platform/emitra/JpegTranscode.h"
#include "platform/foundation/SafeFile.h"
#include "platform/ingesta/ExifMetadata.h"
#include "platform/ingesta/JpegErrors.h"
#include "platform/ingesta/PackBits.h"
#include "platform/ingesta/PlainTiffRows.h"
#include "platform/ingesta/TiffSupport.h"

#include <QBuffer>
#include <QImageWriter>
#include <cerrno>
#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <exiv2/exiv2.hpp>
#include <fcntl.h>
#include <functional>
#include <optional>
#include <unistd.h>

namespace platform::emitra {

namespace {

// Judged by pixel format alone: an RGB image holding just black and white pixels does not count as
// bilevel.
bool isBilevel(const QImage& image)
{
    return image.format() == QImage::Format_Mono || image.format() == QImage::Format_MonoLSB;
}

// Includes the bilevel formats, so code that treats the two differently has to test isBilevel
// first.
bool isGrey(const QImage& image)
{
    return image.format() == QImage::Format_Grayscale8 || image.format() == QImage::Format_Grayscale16 ||
        isBilevel(image);
}

// The most a JPEG marker segment holds besides its length field.
constexpr std::size_t kMaxMarkerBytes = 65533;

// Owned by the caller of compressJpeg, outside the frame that longjmp returns to. jpeg_mem_dest
// allocates with malloc, hence free instead of delete.
struct JpegBuffer {
    unsigned char* data = nullptr;
    unsigned long size = 0;
    ~JpegBuffer() { std::free(data); }
};

// The rows a JPEG is made of: `components` samples a pixel in `space`,
// handed over one row at a time (null when a row cannot be had).
struct JpegRows {
    int width = 0;
    int height = 0;
    int components = 0;
    J_COLOR_SPACE space = JCS_UNKNOWN;
    std::function<const std::uint8_t*(int)> row;
};

// Only plain data lives in this frame across setjmp.
OSErr compressJpeg(
    const JpegRows* rows, int quality, int xdpi, int ydpi, const std::vector<std::uint8_t>* app1, JpegBuffer* buffer)
{
    jpeg_compress_struct cinfo;
    ingesta::JpegErrorJump error;
    cinfo.err = error.install();
    // libjpeg reports fatal errors by jumping back here, from any call below, so the compressor is
    // released at this one place.
    if (setjmp(error.jump)) {
        jpeg_destroy_compress(&cinfo);
        return ioErr;
    }
    jpeg_create_compress(&cinfo);
    jpeg_mem_dest(&cinfo, &buffer->data, &buffer->size);
    cinfo.image_width = JDIMENSION(rows->width);
    cinfo.image_height = JDIMENSION(rows->height);
    cinfo.input_components = rows->components;
    cinfo.in_color_space = rows->space;
    // The defaults depend on in_color_space, which must be set by now, and they would overwrite a
    // quality or density set earlier.
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    // Density unit 1 means dots per inch. Both values are needed; with either at 0 the header
    // keeps libjpeg's default of no stated unit.
    if (xdpi > 0 && ydpi > 0) {
        cinfo.density_unit = 1;
        cinfo.X_density = UINT16(xdpi);
        cinfo.Y_density = UINT16(ydpi);
    }
    jpeg_start_compress(&cinfo, TRUE);
    // libjpeg accepts extra markers just between jpeg_start_compress and the first scanline, so
    // the EXIF block cannot move from here.
    if (app1)
        jpeg_write_marker(&cinfo, JPEG_APP0 + 1, app1->data(), unsigned(app1->size()));
    // jpeg_write_scanlines advances next_scanline, which serves as the loop counter and as the
    // number of the row to fetch.
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(rows->row(int(cinfo.next_scanline)));
        // A row that cannot be had abandons the picture: the compressor is destroyed without being
        // finished, and the caller returns before copying the buffer.
        if (!row) {
            jpeg_destroy_compress(&cinfo);
            return ingesta::kBadImageErr;
        }
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    return noErr;
}

// The record as a picture of `pixels` carries it: its pixel dimensions set
// and an orientation, if any, upright.
Exiv2::ExifData exifFor(const Exiv2::ExifData& source, QSize pixels)
{
    Exiv2::ExifData exif = source;
    // Assignment creates a missing key. After a trim from 4000 by 3000 to 2000 by 1500 the old
    // numbers would contradict the picture.
    exif["Exif.Photo.PixelXDimension"] = std::uint32_t(pixels.width());
    exif["Exif.Photo.PixelYDimension"] = std::uint32_t(pixels.height());
    const auto orientation = exif.findKey(Exiv2::ExifKey("Exif.Image.Orientation"));
    // The pixels are already upright, so a leftover orientation of 6 would make viewers turn them
    // again. A record without the tag does not gain one.
    if (orientation != exif.end())
        exif["Exif.Image.Orientation"] = std::uint16_t(1);
    return exif;
}

// Slower way to add the record: Exiv2 parses the finished JPEG in memory and rewrites it with the
// new data. The caller's bytes are replaced only after the result has been read back in full, so a
// failure leaves them as they were.
OSErr embedExif(const Exiv2::ExifData& source, QSize pixels, std::vector<std::uint8_t>& jpeg)
{
    ingesta::PrepareExiv2();
    try {
        const Exiv2::ExifData exif = exifFor(source, pixels);
        auto file = Exiv2::ImageFactory::open(jpeg.data(), long(jpeg.size()));
        file->readMetadata();
        file->setExifData(exif);
        file->writeMetadata();
        Exiv2::BasicIo& io = file->io();
        // Reading starts at the current position, which is not promised to be the beginning after
        // writeMetadata.
        io.seek(0, Exiv2::BasicIo::beg);
        std::vector<std::uint8_t> out(std::size_t(io.size()));
        if (io.read(out.data(), long(out.size())) != long(out.size()))
            return ioErr;
        jpeg = std::move(out);
        return noErr;
    } catch (const std::exception&) {
        return ioErr;
    }
}

// The APP1 block of the record for a picture of `pixels`, as Exiv2 lays it
// out in a JPEG; none when it cannot be made here or needs more than one block.
std::optional<std::vector<std::uint8_t>> exifBlock(const Exiv2::ExifData& source, QSize pixels)
{
    ingesta::PrepareExiv2();
    try {
        Exiv2::Blob tiff;
        Exiv2::ExifParser::encode(tiff, Exiv2::littleEndian, exifFor(source, pixels));
        static constexpr std::uint8_t kHeader[] = {'E', 'x', 'i', 'f', 0, 0};
        // The six header bytes count too: a record of 65527 bytes gives exactly 65533 and fits,
        // one of 65528 does not.
        if (tiff.empty() || sizeof kHeader + tiff.size() > kMaxMarkerBytes)
            return std::nullopt;
        std::vector<std::uint8_t> block(std::begin(kHeader), std::end(kHeader));
        block.insert(block.end(), tiff.begin(), tiff.end());
        return block;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// The JPEG of `rows`, with the options' quality, resolution and EXIF record.
// The record goes in as the compressor writes the header, so that the
// compressed data is not read and copied again to make room for it.
OSErr encodeJpegRows(const JpegRows& rows, const WriteOptions& options, std::vector<std::uint8_t>& out)
{
    out.clear();
    const QSize pixels(rows.width, rows.height);
    // The block is made before compression because it has to be ready when the header is written.
    const std::optional<std::vector<std::uint8_t>> block =
        options.exif ? exifBlock(*options.exif, pixels) : std::nullopt;
    JpegBuffer buffer;
    if (const OSErr err = compressJpeg(&rows, std::clamp(options.jpegQuality, 1, 100), DpiField(options.xResolution),
            DpiField(options.yResolution), block ? &*block : nullptr, &buffer))
        return err;
    out.assign(buffer.data, buffer.data + buffer.size);
    // No block could be made for a record that was asked for, so it is added to the finished JPEG
    // instead; if that fails too, the whole encoding fails rather than losing the EXIF silently.
    if (options.exif && !block)
        return embedExif(*options.exif, pixels, out);
    return noErr;
}

// libtiff writes through a duplicate of the temporary file's descriptor.
OSErr writeTiffTo(int fd, const QImage& image, const WriteOptions& options)
{
    // libtiff closes the descriptor it was given, while the caller still needs fd to put the
    // temporary file in place.
    const int own = ::dup(fd);
    if (own < 0)
        return ToOSErr(errno);
    // The name serves libtiff's messages; no file of that name is opened.
    ingesta::TiffHandle tiff(TIFFFdOpen(own, "output.tif", "w"));
    if (!tiff) {
        ::close(own);
        return ioErr;
    }
    TIFF* t = tiff.get();
    const int width = image.width();
    const int height = image.height();
    const bool bilevel = isBilevel(image);
    const bool grey = isGrey(image);
    TIFFSetField(t, TIFFTAG_IMAGEWIDTH, std::uint32_t(width));
    TIFFSetField(t, TIFFTAG_IMAGELENGTH, std::uint32_t(height));
    TIFFSetField(t, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(t, TIFFTAG_ORIENTATION, ORIENTATION_TOPLEFT);
    // Group 4 fax compression takes one bit per pixel. White is zero here, which the bit packing
    // further down has to match.
    if (bilevel) {
        TIFFSetField(t, TIFFTAG_BITSPERSAMPLE, 1);
        TIFFSetField(t, TIFFTAG_SAMPLESPERPIXEL, 1);
        TIFFSetField(t, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_MINISWHITE);
        TIFFSetField(t, TIFFTAG_COMPRESSION, COMPRESSION_CCITTFAX4);
    } else {
        TIFFSetField(t, TIFFTAG_BITSPERSAMPLE, 8);
        TIFFSetField(t, TIFFTAG_SAMPLESPERPIXEL, grey ? 1 : 3);
        TIFFSetField(t, TIFFTAG_PHOTOMETRIC, grey ? PHOTOMETRIC_MINISBLACK : PHOTOMETRIC_RGB);
        TIFFSetField(t, TIFFTAG_COMPRESSION, COMPRESSION_LZW);
        // The predictor tag belongs to the LZW codec, so libtiff knows it only once the
        // compression has been set.
        TIFFSetField(t, TIFFTAG_PREDICTOR, PREDICTOR_HORIZONTAL);
    }
    // The default strip size is worked out from the bytes in a row, so width, sample count and
    // sample depth have to be set before.
    TIFFSetField(t, TIFFTAG_ROWSPERSTRIP, TIFFDefaultStripSize(t, 0));
    // DpiField serves as the test for a usable value, but the unrounded number is stored: 299.97
    // stays 299.97.
    if (DpiField(options.xResolution) && DpiField(options.yResolution)) {
        TIFFSetField(t, TIFFTAG_XRESOLUTION, float(options.xResolution));
        TIFFSetField(t, TIFFTAG_YRESOLUTION, float(options.yResolution));
        TIFFSetField(t, TIFFTAG_RESOLUTIONUNIT, RESUNIT_INCH);
    }
    // An opaque 32-bit picture (a decoded page) is written row by row without
    // a 24-bit copy of the whole page; any other one is brought to the file's
    // samples first.
    const bool rowsOfRgb32 = !grey && !bilevel && image.format() == QImage::Format_RGB32;
    // A bilevel picture passes through 8-bit grey, which resolves its colour table and bit order,
    // and is packed to bits again below. 16-bit grey is reduced to 8 bits.
    const QImage source = rowsOfRgb32 ? image
        : bilevel || grey             ? image.convertToFormat(QImage::Format_Grayscale8)
                                      : image.convertToFormat(QImage::Format_RGB888);
    if (source.isNull())
        return memFullErr;
    // Three bytes per pixel is the largest row built here; a bilevel row uses just the first part
    // of it.
    std::vector<std::uint8_t> row(std::size_t(width) * 3);
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* line = source.constScanLine(y);
        const std::uint8_t* data = line;
        if (rowsOfRgb32) {
            const auto* pixels = reinterpret_cast<const QRgb*>(line);
            for (int x = 0; x < width; ++x) {
                row[std::size_t(x) * 3] = std::uint8_t(qRed(pixels[x]));
                row[std::size_t(x) * 3 + 1] = std::uint8_t(qGreen(pixels[x]));
                row[std::size_t(x) * 3 + 2] = std::uint8_t(qBlue(pixels[x]));
            }
            data = row.data();
        }
        if (bilevel) {
            // The buffer is reused and the loop only sets bits, so black pixels of the previous
            // row would otherwise remain.
            std::fill(row.begin(), row.end(), 0);
            // The leftmost pixel takes the highest bit: x = 10 goes to byte 1 with mask 0x80 >> 2,
            // which is 0x20.
            for (int x = 0; x < width; ++x)
                if (line[x] < 128) // black ink is 1 with white as zero
                    row[std::size_t(x) / 8] |= std::uint8_t(0x80 >> (x % 8));
            data = row.data();
        }
        // Cleared so that ToFailureErr is not handed a value left behind by some earlier call.
        errno = 0;
        if (TIFFWriteScanline(t, const_cast<std::uint8_t*>(data), std::uint32_t(y), 0) < 0)
            return ToFailureErr(errno);
    }
    errno = 0;
    // Writes out the remaining strip data and the directory now, while a failure such as a full
    // disk can still be returned; closing the handle reports nothing.
    if (!TIFFWriteDirectory(t))
        return ToFailureErr(errno);
    return noErr;
}

} // namespace

// Values that are negative, not a number or 65536 and above count as no resolution. 300.4 gives
// 300, and 0.4 rounds to 0 and so also means none.
int DpiField(double value)
{
    return value > 0 && value < 65536 ? int(std::lround(value)) : 0;
}

OSErr EncodeJpeg(const QImage& image, const WriteOptions& options, std::vector<std::uint8_t>& out)
{
    out.clear();
    if (image.isNull())
        return paramErr;
    const bool grey = isGrey(image);
    const QImage source = image.convertToFormat(grey ? QImage::Format_Grayscale8 : QImage::Format_RGB32);
    if (source.isNull())
        return memFullErr;
    // Format_RGB32 lies in memory as blue, green, red and a filler byte on little-endian machines,
    // which JCS_EXT_BGRX reads directly. The row function refers to source, which therefore has to
    // outlive the encoding.
    const JpegRows rows {source.width(), source.height(), grey ? 1 : 4, grey ? JCS_GRAYSCALE : JCS_EXT_BGRX,
        [&source](int y) { return source.constScanLine(y); }};
    return encodeJpegRows(rows, options, out);
}

OSErr WriteJpegFile(ingesta::PlainTiffRows& page, const std::filesystem::path& path, const WriteOptions& options)
{
    const bool grey = page.samples() == 1;
    const JpegRows rows {page.width(), page.height(), page.samples(), grey ? JCS_GRAYSCALE : JCS_RGB,
        [&page](int y) { return page.row(y); }};
    std::vector<std::uint8_t> bytes;
    // The compressed bytes are gathered first, so a row that fails halfway is reported before path
    // is touched.
    if (const OSErr err = encodeJpegRows(rows, options, bytes))
        return err;
    return WriteFileReplacing(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

OSErr EncodePict(const QImage& image, const WriteOptions& options, std::vector<std::uint8_t>& out)
{
    out.clear();
    if (image.isNull())
        return paramErr;
    // Row length is width times 4: 4095 gives 16380, still below the 16384 that 14 bits can count
    // to. Heights are signed 16-bit numbers, hence 0x7FFF.
    if (image.width() > kMaxPictWidth || image.height() > 0x7FFF)
        return paramErr;
    const QImage source = image.convertToFormat(QImage::Format_RGB32);
    if (source.isNull())
        return memFullErr;
    const int width = source.width();
    const int height = source.height();
    // PICT numbers are big-endian: 0x02FF is appended as 02, then FF.
    auto put16 = [&out](int value) {
        out.push_back(std::uint8_t(value >> 8));
        out.push_back(std::uint8_t(value));
    };
    auto put32 = [&](std::uint32_t value) {
        put16(int(value >> 16));
        put16(int(value & 0xFFFF));
    };
    // 16.16 fixed point: 300 dpi becomes 300 * 65536, or 0x012C0000. Values that are missing or do
    // not fit a signed 16.16 number fall back to 72.
    auto fixed = [](double dpi) { return std::uint32_t(std::lround((dpi > 0 && dpi < 32768 ? dpi : 72.0) * 65536)); };
    // A PICT file starts with 512 bytes that are not part of the picture. Rectangles after them
    // are written as top, left, bottom, right.
    out.assign(512, 0);
    put16(0); // picture size: unused for version 2
    put16(0), put16(0), put16(height), put16(width); // frame
    put16(0x0011), put16(0x02FF); // version 2
    put16(0x0C00); // header
    put16(0xFFFE), put16(0); // extended version 2
    put32(fixed(options.xResolution)), put32(fixed(options.yResolution));
    put16(0), put16(0), put16(height), put16(width); // source rectangle
    put32(0);
    put16(0x001E); // default highlight
    // A region starts with its own length: 2 bytes for the length and 8 for the rectangle make the
    // 10.
    put16(0x0001), put16(10), put16(0), put16(0), put16(height), put16(width); // clip region
    put16(0x009A); // DirectBitsRect
    put32(0x000000FF); // base address
    const int rowBytes = width * 4;
    // The top bit marks a pixmap rather than a bitmap. The row length counts four bytes per pixel
    // although three components are stored.
    put16(0x8000 | rowBytes);
    put16(0), put16(0), put16(height), put16(width); // bounds
    put16(0); // pixmap version
    put16(4); // packType: rows packed by component
    put32(0); // packSize
    put32(fixed(options.xResolution)), put32(fixed(options.yResolution));
    put16(16); // pixelType: direct
    put16(32); // pixelSize
    put16(3); // cmpCount
    put16(8); // cmpSize
    put32(0), put32(0), put32(0); // planeBytes, table, reserved
    put16(0), put16(0), put16(height), put16(width); // source rectangle
    put16(0), put16(0), put16(height), put16(width); // destination rectangle
    put16(0); // srcCopy
    std::vector<std::uint8_t> planes(std::size_t(width) * 3);
    std::vector<std::uint8_t> packed;
    for (int y = 0; y < height; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(source.constScanLine(y));
        // Each row is split into runs of red, green and blue. With a width of 100, pixel 5 goes to
        // positions 5, 105 and 205.
        for (int x = 0; x < width; ++x) {
            planes[std::size_t(x)] = std::uint8_t(qRed(line[x]));
            planes[std::size_t(width + x)] = std::uint8_t(qGreen(line[x]));
            planes[std::size_t(2 * width + x)] = std::uint8_t(qBlue(line[x]));
        }
        packed.clear();
        ingesta::PackBitsEncode(planes.data(), planes.size(), packed);
        // The size of the packed length field follows the unpacked row length: width 62 gives 248
        // and one byte, width 63 gives 252 and two.
        if (rowBytes > 250)
            put16(int(packed.size()));
        else
            out.push_back(std::uint8_t(packed.size()));
        out.insert(out.end(), packed.begin(), packed.end());
    }
    // Version 2 opcodes start at even offsets, and packed rows can end on an odd one.
    if (out.size() % 2)
        out.push_back(0);
    put16(0x00FF); // end of picture
    return noErr;
}

OSErr EncodeWithQt(const QImage& image, const char* format, std::vector<std::uint8_t>& out)
{
    out.clear();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    // Any reason Qt has for failing, an unsupported format included, is reported as ioErr.
    if (!writer.write(image))
        return ioErr;
    out.assign(bytes.begin(), bytes.end());
    return noErr;
}

ingesta::ImageFormat OutputFormatFor(const std::filesystem::path& path)
{
    return ingesta::FormatFromName(path.filename());
}

OSErr WriteImageFile(
    const QImage& image, const std::filesystem::path& path, ingesta::ImageFormat format, const WriteOptions& options)
{
    if (image.isNull())
        return paramErr;
    std::vector<std::uint8_t> bytes;
    OSErr err = noErr;
    switch (format) {
    case ingesta::ImageFormat::JPEG: err = EncodeJpeg(image, options, bytes); break;
    case ingesta::ImageFormat::PICT: err = EncodePict(image, options, bytes); break;
    case ingesta::ImageFormat::PNG: err = EncodeWithQt(image, "png", bytes); break;
    case ingesta::ImageFormat::PNM:
        // Bilevel is asked first because isGrey is true for it as well, which would choose pgm.
        err = EncodeWithQt(image, isBilevel(image) ? "pbm" : isGrey(image) ? "pgm" : "ppm", bytes);
        break;
    case ingesta::ImageFormat::TIFF: {
        auto file = TempFile::replacing(path, &err);
        // Without a file the answer must be an error, even if err was left at noErr.
        if (!file)
            return err ? err : ioErr;
        if ((err = writeTiffTo(file->fd(), image, options)))
            return err;
        // Reached only after writeTiffTo has returned, so its libtiff handle is gone before the
        // file takes over the destination name.
        return file->commitReplacing();
    }
    default: return paramErr;
    }
    if (err)
        return err;
    return WriteFileReplacing(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

OSErr RewriteJpegFile(const std::uint8_t* data, std::size_t size, QSize pixels, const std::filesystem::path& path,
    const WriteOptions& options)
{
    std::vector<std::uint8_t> bytes;
    // kTranscodeNotTaken is nonzero and leaves through here too, telling the caller to decode and
    // encode instead.
    if (const OSErr err = TranscodeJpeg(data, size, options, bytes))
        return err;
    // The transcoder writes no EXIF, so the record goes in afterwards; pixels supplies the
    // dimensions stored in it.
    if (options.exif)
        if (const OSErr err = embedExif(*options.exif, pixels, bytes))
            return err;
    return WriteFileReplacing(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

} // namespace platform::emitra
