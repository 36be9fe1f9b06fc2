/*
 * Turns picture files or buffers into a QImage, with result codes in place of exceptions for
 * damaged or oversized data. Both DecodeImage overloads first read the ImageInfo, whose format
 * then picks the decoder: libjpeg, libtiff, the PICT reader or Qt. A request with atLeast set lets
 * JPEG and plain TIFF come out reduced, but still large enough to scale down from.
 * DecodeScaledDown builds on that for thumbnails. The size limits are checked before pixel memory
 * is allocated, and a failed decoding leaves the result image null.
 */
#include "platform/ingesta/ImageDecoder.h"

#include "platform/ingesta/ExifBlock.h"
#include "platform/ingesta/FileReading.h"
#include "platform/ingesta/ImageGeometry.h"
#include "platform/ingesta/JpegErrors.h"
#include "platform/ingesta/PictReader.h"
#include "platform/ingesta/TiffSupport.h"

#include <QBuffer>
#include <QImageReader>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <sys/stat.h>

namespace platform::ingesta {

namespace {

// Decodes a JPEG into `*out`, scaled by scaleNum/8. Only plain data lives in
// this frame across setjmp; the image belongs to the caller.
OSErr decodeJpegScaled(const std::uint8_t* data, std::size_t size, int scaleNum, QImage* out)
{
    jpeg_decompress_struct cinfo;
    JpegErrorJump error;
    // The error handler has to be in place before jpeg_create_decompress, which can already report
    // an error through cinfo.err.
    cinfo.err = error.install();
    // A longjmp to error.jump lands here. It frees libjpeg's memory and drops the partly filled
    // image, so the caller doesn't see half a picture.
    if (setjmp(error.jump)) {
        jpeg_destroy_decompress(&cinfo);
        *out = QImage();
        return kBadImageErr;
    }
    jpeg_create_decompress(&cinfo);
    // Caps libjpeg's working memory at 1 GiB; progressive files need it for the coefficients of
    // the whole picture. It can only be set after jpeg_create_decompress, which creates cinfo.mem.
    cinfo.mem->max_memory_to_use = long(1) << 30;
    jpeg_mem_src(&cinfo, data, static_cast<unsigned long>(size));
    jpeg_read_header(&cinfo, TRUE);
    // Judges the full size from the header, not the scaled one, so an oversized JPEG is refused
    // even when only a thumbnail is wanted.
    if (!WithinDecodeLimits(cinfo.image_width, cinfo.image_height)) {
        jpeg_destroy_decompress(&cinfo);
        return memFullErr;
    }
    // These settings must follow jpeg_read_header, which resets them to defaults, and precede
    // jpeg_calc_output_dimensions, which uses them.
    cinfo.scale_num = unsigned(scaleNum);
    cinfo.scale_denom = 8;
    // A reduced picture trades a little accuracy for speed; at full size the library's defaults
    // stay.
    if (scaleNum < 8) {
        cinfo.dct_method = JDCT_IFAST;
        cinfo.do_fancy_upsampling = FALSE;
    }
    const bool grey = cinfo.jpeg_color_space == JCS_GRAYSCALE;
    const bool cmyk = cinfo.jpeg_color_space == JCS_CMYK || cinfo.jpeg_color_space == JCS_YCCK;
    // libjpeg turns YCCK into CMYK but neither into RGB, so those rows are converted by hand
    // below. BGRX is how Format_RGB32 lies in memory on a little-endian machine, so the other
    // colour rows need no conversion.
    cinfo.out_color_space = grey ? JCS_GRAYSCALE : cmyk ? JCS_CMYK : JCS_EXT_BGRX;
    // Gives the output size before decompression starts, so the image can be allocated first.
    // Sizes round up: 4001 pixels at 1/8 become 501.
    jpeg_calc_output_dimensions(&cinfo);
    *out = QImage(
        int(cinfo.output_width), int(cinfo.output_height), grey ? QImage::Format_Grayscale8 : QImage::Format_RGB32);
    if (out->isNull()) {
        jpeg_destroy_decompress(&cinfo);
        return memFullErr;
    }
    jpeg_start_decompress(&cinfo);
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW row = out->scanLine(int(cinfo.output_scanline));
        jpeg_read_scanlines(&cinfo, &row, 1);
        if (cmyk) {
            // Adobe writes inverted CMYK; the row is converted in place.
            auto* pixel = reinterpret_cast<QRgb*>(row);
            const bool inverted = cinfo.saw_Adobe_marker;
            for (JDIMENSION x = 0; x < cinfo.output_width; ++x) {
                // CMYK and RGB32 both take 4 bytes per pixel, so a row fits in place. All four
                // samples are copied out before pixel[x] overwrites them.
                const std::uint8_t* s = row + x * 4;
                int c = s[0], m = s[1], yv = s[2], k = s[3];
                if (!inverted) {
                    c = 255 - c, m = 255 - m, yv = 255 - yv, k = 255 - k;
                }
                // Here 255 means no ink. Paper white is 255 * 255 / 255 = 255 in each channel, and
                // full black ink (k = 0) gives 0 whatever the other inks are.
                pixel[x] = qRgb(c * k / 255, m * k / 255, yv * k / 255);
            }
        }
    }
    // Finishing reads on to the end-of-image marker, so the truncated flag is looked at only after
    // it. A picture with that flag set is discarded, though all its rows were delivered.
    jpeg_finish_decompress(&cinfo);
    const bool truncated = error.truncated;
    jpeg_destroy_decompress(&cinfo);
    if (truncated) {
        *out = QImage();
        return kBadImageErr;
    }
    return noErr;
}

// Picks the smallest n/8 scale whose longer side still reaches atLeast, by a division that rounds
// up. With a longest side of 4000, asking for 1000 gives 2/8, and asking for 1001 gives (8008 +
// 3999) / 4000 = 3, so 1500 pixels. The clamp keeps a request beyond the picture's size from
// enlarging it.
OSErr decodeJpeg(
    const std::uint8_t* data, std::size_t size, const ImageInfo& info, const DecodeRequest& request, QImage& image)
{
    int scaleNum = 8;
    if (request.atLeast > 0) {
        const std::int64_t longest = std::max(info.width, info.height);
        scaleNum = int(std::clamp<std::int64_t>((8 * std::int64_t(request.atLeast) + longest - 1) / longest, 1, 8));
    }
    return decodeJpegScaled(data, size, scaleNum, &image);
}

// Adds the column sums of `width` pixels to the sums of their blocks,
// `factor` pixels wide (the last one may be narrower).
template <int Samples>
void addColumnsToBlocks(const std::uint32_t* column, std::uint32_t width, std::uint32_t factor, std::uint32_t* sum)
{
    // With width 10 and factor 4 the blocks are 4, 4 and 2 columns wide. column moves on with each
    // pixel and sum with each block, so both stay in step with x.
    for (std::uint32_t x = 0; x < width; x += factor, sum += Samples) {
        const std::uint32_t end = std::min(x + factor, width);
        for (std::uint32_t i = x; i < end; ++i, column += Samples) {
            for (int s = 0; s < Samples; ++s)
                sum[s] += column[s];
        }
    }
}

// Reads a plain picture (see PlainSamplesPerPixel) row by row, each pixel of
// the result the average of a factor x factor block (smaller at the right and
// bottom edges). Neither the whole picture nor its RGBA form is held in
// memory, which makes thumbnails of large scanned pages cheap.
template <int Samples>
OSErr decodeTiffReduced(TIFF* tiff, std::uint32_t width, std::uint32_t height, std::uint32_t factor, QImage& image)
{
    // Rounds up so that left-over pixels get a block of their own: 10 pixels at factor 4 give 3.
    const int outWidth = int((width + factor - 1) / factor);
    const int outHeight = int((height + factor - 1) / factor);
    image = QImage(outWidth, outHeight, Samples == 3 ? QImage::Format_RGB32 : QImage::Format_Grayscale8);
    if (image.isNull())
        return memFullErr;
    const tmsize_t rowBytes = TIFFScanlineSize(tiff);
    // The loops below read width * Samples bytes from each row, so a shorter scanline would take
    // them past the buffer.
    if (rowBytes < tmsize_t(width) * Samples)
        return kBadImageErr;
    std::vector<std::uint8_t> row(static_cast<std::size_t>(rowBytes));
    // The rows of a block are first added up sample by sample (a loop the
    // compiler vectorises), then the columns of each block.
    const std::size_t samplesPerRow = std::size_t(width) * Samples;
    std::vector<std::uint32_t> columns(samplesPerRow);
    std::vector<std::uint32_t> sums(std::size_t(outWidth) * Samples);
    for (int outY = 0; outY < outHeight; ++outY) {
        std::fill(columns.begin(), columns.end(), 0);
        std::fill(sums.begin(), sums.end(), 0);
        const std::uint32_t firstRow = std::uint32_t(outY) * factor;
        const std::uint32_t rows = std::min(factor, height - firstRow);
        // Rows are asked for in rising order, because libtiff can't jump about freely within a
        // compressed strip.
        for (std::uint32_t y = firstRow; y < firstRow + rows; ++y) {
            if (TIFFReadScanline(tiff, row.data(), y, 0) != 1)
                return kBadImageErr;
            const std::uint8_t* sample = row.data();
            std::uint32_t* column = columns.data();
            for (std::size_t i = 0; i < samplesPerRow; ++i)
                column[i] += sample[i];
        }
        addColumnsToBlocks<Samples>(columns.data(), width, factor, sums.data());
        std::uint8_t* out = image.scanLine(outY);
        const std::uint32_t* sum = sums.data();
        for (int outX = 0; outX < outWidth; ++outX, sum += Samples) {
            // The divisor is the number of pixels really added, not factor * factor. A block 2
            // wide and 4 high divides by 8; otherwise the right and bottom edges would come out
            // too dark. Adding count / 2 rounds to nearest.
            const std::uint32_t count = std::min(factor, width - std::uint32_t(outX) * factor) * rows;
            auto average = [&](int s) { return int((sum[s] + count / 2) / count); };
            if constexpr (Samples == 3)
                reinterpret_cast<QRgb*>(out)[outX] = qRgb(average(0), average(1), average(2));
            else
                out[outX] = std::uint8_t(average(0));
        }
    }
    return noErr;
}

// Reads a plain picture (see PlainSamplesPerPixel) at its full size, row by
// row straight into the result, so that a large page is held once, as 32-bit
// RGB or 8-bit grey, and never in RGBA besides.
template <int Samples> OSErr decodeTiffPlain(TIFF* tiff, std::uint32_t width, std::uint32_t height, QImage& image)
{
    image = QImage(int(width), int(height), Samples == 3 ? QImage::Format_RGB32 : QImage::Format_Grayscale8);
    if (image.isNull())
        return memFullErr;
    const tmsize_t rowBytes = TIFFScanlineSize(tiff);
    if (rowBytes < tmsize_t(width) * Samples)
        return kBadImageErr;
    std::vector<std::uint8_t> row(static_cast<std::size_t>(rowBytes));
    for (std::uint32_t y = 0; y < height; ++y) {
        std::uint8_t* out = image.scanLine(int(y));
        if constexpr (Samples == 1) {
            if (TIFFReadScanline(tiff, out, y, 0) != 1)
                return kBadImageErr;
        } else {
            if (TIFFReadScanline(tiff, row.data(), y, 0) != 1)
                return kBadImageErr;
            auto* pixels = reinterpret_cast<QRgb*>(out);
            const std::uint8_t* sample = row.data();
            for (std::uint32_t x = 0; x < width; ++x, sample += 3)
                pixels[x] = qRgb(sample[0], sample[1], sample[2]);
        }
    }
    return noErr;
}

// Tries the cheapest reading first: reduced, then plain at full size, then libtiff's general RGBA
// conversion. kBadImageErr from the first two means either that the picture isn't plain or that
// its data failed, and both lead on to the RGBA reading. The caller clears the image on failure.
OSErr decodeTiff(TIFF* tiff, const ImageInfo& info, const DecodeRequest& request, QImage& image)
{
    if (!tiff)
        return kBadImageErr;
    if (request.page > 0 && !TIFFSetDirectory(tiff, tdir_t(request.page)))
        return paramErr;
    std::uint32_t width = 0, height = 0;
    if (!TIFFGetField(tiff, TIFFTAG_IMAGEWIDTH, &width) || !TIFFGetField(tiff, TIFFTAG_IMAGELENGTH, &height))
        return kBadImageErr;
    if (!WithinDecodeLimits(width, height))
        return memFullErr;
    // A smaller picture is asked for: a plain one is read at the largest
    // whole fraction of its size that keeps enough pixels. Grey pages after
    // the first come out as RGB, as the full decoding gives them. Damaged
    // data is left to the full decoding, which shows what it can of it.
    if (request.atLeast > 0) {
        // Rounds down so that enough pixels remain: 5000 x 3500 with atLeast 1200 gives factor 4
        // and 1250 x 875, while 5 would leave only 1000.
        const std::uint32_t factor = std::max(width, height) / std::uint32_t(request.atLeast);
        const int samples = PlainSamplesPerPixel(tiff);
        OSErr reduced = kBadImageErr;
        if (factor > 1 && samples == 3)
            reduced = decodeTiffReduced<3>(tiff, width, height, factor, image);
        else if (factor > 1 && samples == 1 && request.page == 0)
            reduced = decodeTiffReduced<1>(tiff, width, height, factor, image);
        if (reduced == noErr)
            return noErr;
        image = QImage();
    }
    // Skipped when a reduction by 2 or more was possible but didn't succeed, so such a picture
    // goes straight to the RGBA reading.
    if (request.atLeast <= 0 || std::max(width, height) / std::uint32_t(request.atLeast) <= 1) {
        const int samples = PlainSamplesPerPixel(tiff);
        OSErr plain = kBadImageErr;
        if (samples == 3)
            plain = decodeTiffPlain<3>(tiff, width, height, image);
        else if (samples == 1 && request.page == 0)
            plain = decodeTiffPlain<1>(tiff, width, height, image);
        // Running out of memory is final here, since the RGBA reading needs at least as much.
        if (plain != kBadImageErr)
            return plain;
        image = QImage();
    }
    // libtiff requires room for 1024 characters in this buffer.
    char message[1024];
    if (!TIFFRGBAImageOK(tiff, message))
        return kBadImageErr;
    QImage rgba(int(width), int(height), QImage::Format_RGBA8888);
    if (rgba.isNull())
        return memFullErr;
    // Rows of a 32-bit image are exactly width * 4 bytes, as libtiff fills them.
    if (!TIFFReadRGBAImageOriented(
            tiff, width, height, reinterpret_cast<std::uint32_t*>(rgba.bits()), ORIENTATION_TOPLEFT, 0))
        return kBadImageErr;
    std::uint16_t samples = 1, extra = 0;
    std::uint16_t* extraTypes = nullptr;
    TIFFGetFieldDefaulted(tiff, TIFFTAG_SAMPLESPERPIXEL, &samples);
    TIFFGetField(tiff, TIFFTAG_EXTRASAMPLES, &extra, &extraTypes);
    // info.depth decides the result only for page 0; later pages become RGB, or ARGB when they
    // have extra samples.
    if (info.depth == 1 && request.page == 0)
        image = rgba.convertToFormat(QImage::Format_Mono, Qt::ThresholdDither);
    else if (info.depth == 40 && request.page == 0)
        image = rgba.convertToFormat(QImage::Format_Grayscale8);
    else
        image = rgba.convertToFormat(extra > 0 ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    return image.isNull() ? memFullErr : noErr;
}

// The byte array and buffer only borrow data, which must stay valid until read() returns.
OSErr decodeWithQt(const std::uint8_t* data, std::size_t size, QImage& image)
{
    QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // Qt must not turn the picture itself, because decodeBuffer applies info.orientation
    // afterwards and it would be turned twice.
    reader.setAutoTransform(false);
    if (!reader.read(&image))
        return reader.error() == QImageReader::InvalidDataError ||
                reader.error() == QImageReader::UnsupportedFormatError
            ? kBadImageErr
            : memFullErr;
    return noErr;
}

// The shared path for pictures already in memory. It expects info to describe these same bytes,
// since the format, the size limits and the JPEG scale are all taken from it.
OSErr decodeBuffer(
    const std::uint8_t* data, std::size_t size, const ImageInfo& info, const DecodeRequest& request, QImage& image)
{
    if (!WithinDecodeLimits(info.width, info.height))
        return memFullErr;
    OSErr err;
    switch (info.format) {
    case ImageFormat::JPEG: err = decodeJpeg(data, size, info, request, image); break;
    case ImageFormat::TIFF: {
        const auto tiff = OpenTiffMemory(data, size);
        err = decodeTiff(tiff.get(), info, request, image);
        break;
    }
    case ImageFormat::PICT: err = DecodePict(data, size, image); break;
    case ImageFormat::PNG:
    case ImageFormat::PNM: err = decodeWithQt(data, size, image); break;
    default: err = kBadImageErr;
    }
    if (err == noErr && request.upright && info.orientation != 1)
        image = ApplyExifOrientation(image, info.orientation);
    if (err != noErr)
        image = QImage();
    return err;
}

} // namespace

// A file shorter than maxBytes is no error: bytes is cut to what was there, and a caller can tell
// from its size that the whole file was read. Use bytes only after noErr.
OSErr ReadFileHead(const std::filesystem::path& path, std::size_t maxBytes, std::vector<std::uint8_t>& bytes)
{
    bytes.clear();
    const ReadOnlyFile file(path);
    if (const OSErr err = file.openError())
        return err;
    bytes.resize(maxBytes);
    return ReadIntoBuffer(file.fd(), bytes);
}

OSErr ReadWholeFile(const std::filesystem::path& path, std::vector<std::uint8_t>& bytes, std::uint64_t limit)
{
    bytes.clear();
    const ReadOnlyFile file(path);
    if (const OSErr err = file.openError())
        return err;
    struct stat st { };
    // Asks the open descriptor rather than the path, so the size belongs to the file about to be
    // read even if the path is replaced meanwhile.
    if (::fstat(file.fd(), &st) != 0)
        return ToOSErr(errno);
    // Only a regular file has a size that says how much to read; directories and devices end here
    // with paramErr.
    if (!S_ISREG(st.st_mode))
        return paramErr;
    // Compared before allocating, so an oversized file costs no memory.
    if (std::uint64_t(st.st_size) > limit)
        return memFullErr;
    try {
        bytes.resize(std::size_t(st.st_size));
    } catch (const std::bad_alloc&) {
        return memFullErr;
    }
    return ReadIntoBuffer(file.fd(), bytes);
}

OSErr DecodeImage(
    const std::uint8_t* data, std::size_t size, QImage& image, const DecodeRequest& request, ImageInfo* infoOut)
{
    image = QImage();
    ImageInfo info;
    if (const OSErr err = ReadImageInfo(data, size, info))
        return err;
    // Filled in before decoding, so the caller has the picture's facts even when the pixels can't
    // be decoded.
    if (infoOut)
        *infoOut = info;
    return decodeBuffer(data, size, info, request, image);
}

OSErr DecodeImage(const std::filesystem::path& path, QImage& image, const DecodeRequest& request, ImageInfo* infoOut)
{
    image = QImage();
    ImageInfo info;
    if (const OSErr err = ReadImageInfo(path, info))
        return err;
    if (infoOut)
        *infoOut = info;
    // Checked here as well as in decodeBuffer, so that a picture over the limits is refused before
    // its whole file is loaded.
    if (!WithinDecodeLimits(info.width, info.height))
        return memFullErr;
    if (info.format == ImageFormat::TIFF) {
        // libtiff reads strips from the file itself.
        const auto tiff = OpenTiffFile(path);
        const OSErr err = decodeTiff(tiff.get(), info, request, image);
        if (err != noErr)
            image = QImage();
        return err;
    }
    std::vector<std::uint8_t> bytes;
    if (const OSErr err = ReadWholeFile(path, bytes))
        return err;
    return decodeBuffer(bytes.data(), bytes.size(), info, request, image);
}

// Decodes only as many pixels as the limit calls for, then scales smoothly to the final size. A
// limit of 0 or less asks for the full decoding. Fractions round up, so 160.5 asks for at least
// 161 pixels.
OSErr DecodeScaledDown(const std::filesystem::path& path, double limit, QImage& image)
{
    DecodeRequest request;
    request.atLeast = limit > 0 ? int(std::ceil(limit)) : 0;
    ImageInfo info;
    QImage decoded;
    image = QImage();
    if (const OSErr err = DecodeImage(path, decoded, request, &info))
        return err;
    // The size comes from the whole picture's, so that a reduced reading
    // gives a thumbnail of exactly the size the whole one would have.
    const QSize shown(int(info.shownWidth()), int(info.shownHeight()));
    // Working from decoded.size() could shift the proportions: 4000 x 3001 read at 1/8 is 500 x
    // 376, slightly too tall. It serves only when info gives no size.
    const QSize size = ScaledDownSize(shown.isEmpty() ? decoded.size() : shown, limit);
    // The aspect ratio is ignored because size is already final; letting Qt fit it again could
    // lose a pixel.
    image = size == decoded.size() ? decoded : decoded.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return image.isNull() ? memFullErr : noErr;
}

} // namespace platform::ingesta
