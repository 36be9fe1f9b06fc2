/*
 * Turns a picture file into the image data and the size in points of one PDF page. MakePagePicture
 * embeds a suitable JPEG unchanged in compression mode 0; other input is decoded by readPicture
 * and encoded again, bilevel pictures as G4 or Flate, the rest as JPEG in mode 1 and as Flate
 * otherwise. Encoded bytes go to the shared ByteStore and the page keeps only their range. An
 * unchanged JPEG may instead be named by its path, and that file must then stay as it is until the
 * PDF is written.
 */
#include "platform/emitra/pdf/PagePicture.h"
#include "platform/emitra/pdf/TextSight.h"

#include "platform/emitra/pdf/JpegHeader.h"
#include "platform/ingesta/ImageDecoder.h"
#include "platform/ingesta/ImageFormat.h"

#include <zlib.h>

#include <QBuffer>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <cmath>
#include <cstring>
#include <fstream>
#include <new>

namespace platform::pdf {

namespace {

constexpr double kHighCompressionDpi = 150.0;
constexpr int kHighCompressionQuality = 50;
// Enough for the frame header of nearly every JPEG (EXIF with its thumbnail included).
constexpr std::uint64_t kHeaderPrefix = 128 * 1024;

// Reaching the end early is no error: the string is cut to what was read, so callers must look at
// its size.
OSErr readPrefix(const std::filesystem::path& file, std::uint64_t size, std::string* out)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return ioErr;
    out->resize(size_t(size));
    in.read(out->data(), std::streamsize(size));
    out->resize(size_t(in.gcount()));
    return noErr;
}

// 11811 dots per metre give 299.9994 dpi. The default 2835 gives 72.009 and is snapped to exactly
// 72, so that one pixel makes one point; zero ends there too.
double dpiOf(int dotsPerMeter)
{
    const double dpi = dotsPerMeter * 0.0254;
    // Qt reports its 72-dpi default (2835 dots per metre) when the file states nothing.
    if (!(dpi > 1.0) || std::abs(dpi - 72.0) < 0.5)
        return 72.0;
    return dpi;
}

// The range shares ownership of the store, which keeps the temporary file alive for as long as a
// page refers to it. The offset counts only after noErr.
OSErr storeBytes(const std::shared_ptr<ByteStore>& store, std::string_view bytes, ByteRange* range)
{
    range->store = store;
    range->length = bytes.size();
    return store->append(bytes, &range->offset);
}

OSErr flate(std::string_view raw, std::string* out)
{
    // The bound covers the worst case, so compress2 cannot run out of room; afterwards `size`
    // holds the real length and the string is cut to it.
    uLongf size = compressBound(uLong(raw.size()));
    try {
        out->resize(size);
    } catch (const std::bad_alloc&) {
        return memFullErr;
    }
    const int result = compress2(reinterpret_cast<Bytef*>(out->data()), &size,
        reinterpret_cast<const Bytef*>(raw.data()), uLong(raw.size()), Z_DEFAULT_COMPRESSION);
    if (result != Z_OK)
        return result == Z_MEM_ERROR ? memFullErr : ioErr;
    out->resize(size);
    return noErr;
}

bool isBilevel(const QImage& image)
{
    return image.depth() == 1;
}

// Rows of 1-bit samples, 1 = white, as a PDF DeviceGray image of one bit.
std::string packedBilevel(const QImage& mono, bool indexZeroIsBlack)
{
    // PDF rows end on a whole byte while QImage pads its rows to 32 bits, so the rows are copied
    // one by one.
    const int rowBytes = (mono.width() + 7) / 8;
    std::string raw(size_t(rowBytes) * size_t(mono.height()), '\0');
    // Clears the unused bits of a row's last byte. Ten pixels take two bytes, and the mask 0xC0
    // keeps the two pixels in the second.
    const unsigned char padMask = mono.width() % 8 ? static_cast<unsigned char>(0xFF << (8 - mono.width() % 8)) : 0xFF;
    for (int y = 0; y < mono.height(); ++y) {
        const uchar* line = mono.constScanLine(y);
        char* out = raw.data() + size_t(y) * size_t(rowBytes);
        for (int i = 0; i < rowBytes; ++i) {
            // Samples must be 1 for white, so the bits are flipped when index 0 is the light
            // colour.
            unsigned char bits = indexZeroIsBlack ? line[i] : static_cast<unsigned char>(~line[i]);
            if (i == rowBytes - 1)
                bits &= padMask;
            out[i] = static_cast<char>(bits);
        }
    }
    return raw;
}

// CCITT G4 data of a bilevel picture; false when it cannot be made.
bool g4Encode(const QImage& mono, bool indexZeroIsBlack, std::string* out, bool* blackIs1)
{
    // Without the kit this is simply false, and the caller falls back on Flate.
    const TextSightKit* kit = TextSight();
    return kit && kit->g4Encode(mono, indexZeroIsBlack, out, blackIs1);
}

OSErr encodeBilevel(const QImage& picture, const std::shared_ptr<ByteStore>& store, PdfImage* image)
{
    // Format_Mono has the leftmost pixel in the highest bit, as PDF wants it; the other one-bit
    // format runs the opposite way and has to be converted.
    QImage mono = picture.format() == QImage::Format_Mono ? picture : picture.convertToFormat(QImage::Format_Mono);
    if (mono.isNull())
        return memFullErr;
    const auto table = mono.colorTable();
    // The colour table may hold its two colours in either order, so their brightness decides. With
    // fewer than two entries, index 0 counts as black.
    const bool indexZeroIsBlack = table.size() < 2 || qGray(table[0]) < qGray(table[1]);
    const std::string raw = packedBilevel(mono, indexZeroIsBlack);
    std::string flated;
    if (const OSErr error = flate(raw, &flated); error != noErr)
        return error;
    std::string g4;
    bool blackIs1 = false;
    image->colorSpace = "/DeviceGray";
    image->bitsPerComponent = 1;
    const bool g4ok = g4Encode(mono, indexZeroIsBlack, &g4, &blackIs1);
    // Both encodings are made and the smaller is kept; a tie goes to Flate. The parameters must
    // describe the G4 data exactly: K -1 selects G4, and the encoder says which bit value is
    // black.
    if (g4ok && g4.size() < flated.size()) {
        image->filter = "/CCITTFaxDecode";
        image->decodeParms = "<< /K -1 /Columns " + std::to_string(mono.width()) + " /Rows " +
            std::to_string(mono.height()) + (blackIs1 ? " /BlackIs1 true >>" : " >>");
        return storeBytes(store, g4, &image->data);
    }
    image->filter = "/FlateDecode";
    return storeBytes(store, flated, &image->data);
}

// Transparent parts turn white, like paper, since the target formats carry no alpha. A null result
// means that memory ran out; callers have to test for it.
QImage flattenedOnWhite(const QImage& picture, QImage::Format format)
{
    if (!picture.hasAlphaChannel())
        return picture.convertToFormat(format);
    QImage white(picture.size(), QImage::Format_RGB32);
    if (white.isNull())
        return white;
    white.fill(Qt::white);
    QPainter painter(&white);
    painter.drawImage(0, 0, picture);
    painter.end();
    return white.convertToFormat(format);
}

// Deflates rows as they come, so that a large page is never held a second
// time, uncompressed, beside the picture.
class RowDeflater {
public:
    // A constructor cannot return an error, so m_ok keeps the outcome and run() reports it on the
    // first use.
    RowDeflater() { m_ok = deflateInit(&m_stream, Z_DEFAULT_COMPRESSION) == Z_OK; }
    ~RowDeflater() { deflateEnd(&m_stream); }
    // A copy would share zlib's internal state, and both destructors would release it.
    RowDeflater(const RowDeflater&) = delete;
    RowDeflater& operator=(const RowDeflater&) = delete;

    OSErr add(const uchar* bytes, size_t size) { return run(bytes, size, Z_NO_FLUSH); }
    OSErr finish(std::string* out)
    {
        if (const OSErr error = run(nullptr, 0, Z_FINISH); error != noErr)
            return error;
        *out = std::move(m_out);
        return noErr;
    }

private:
    // m_out is compressed data up to m_used and spare room after that. Each round starts with at
    // least 256 KB spare, and doubling keeps the number of moves low. The loop ends when the input
    // is used up and deflate left room unfilled, so nothing is pending; with Z_FINISH it also
    // waits for the end of the stream.
    OSErr run(const uchar* bytes, size_t size, int flush)
    {
        if (!m_ok)
            return memFullErr;
        m_stream.next_in = const_cast<Bytef*>(bytes);
        m_stream.avail_in = uInt(size);
        int result = Z_OK;
        do {
            try {
                if (m_out.size() - m_used < kChunk)
                    m_out.resize(std::max(m_out.size() * 2, m_used + kChunk));
            } catch (const std::bad_alloc&) {
                return memFullErr;
            }
            // Set again in each round, because the resize may have moved the string.
            m_stream.next_out = reinterpret_cast<Bytef*>(m_out.data() + m_used);
            m_stream.avail_out = uInt(m_out.size() - m_used);
            result = deflate(&m_stream, flush);
            m_used = m_out.size() - m_stream.avail_out;
            if (result == Z_STREAM_ERROR)
                return ioErr;
        } while (m_stream.avail_in > 0 || m_stream.avail_out == 0 || (flush == Z_FINISH && result != Z_STREAM_END));
        if (flush == Z_FINISH)
            m_out.resize(m_used);
        return noErr;
    }

    static constexpr size_t kChunk = 256 * 1024;
    z_stream m_stream {};
    bool m_ok = false;
    std::string m_out;
    size_t m_used = 0;
};

OSErr encodeFlate(const QImage& picture, bool grey, const std::shared_ptr<ByteStore>& store, PdfImage* image)
{
    const QImage::Format format = grey ? QImage::Format_Grayscale8 : QImage::Format_RGB888;
    // Counts samples only. QImage pads rows to four bytes, so a colour row of 101 pixels takes 304
    // bytes in memory, of which 303 are passed on.
    const size_t rowBytes = size_t(picture.width()) * (grey ? 1 : 3);
    RowDeflater deflater;
    // The picture is brought to the PDF's samples a band of rows at a time.
    constexpr int kBandRows = 64;
    // 150 rows are taken as bands of 64, 64 and 22. The deflater runs on across them, so the
    // result is one stream.
    for (int top = 0; top < picture.height(); top += kBandRows) {
        const int rows = std::min(kBandRows, picture.height() - top);
        const QImage band = flattenedOnWhite(picture.copy(0, top, picture.width(), rows), format);
        if (band.isNull())
            return memFullErr;
        for (int y = 0; y < rows; ++y) {
            if (const OSErr error = deflater.add(band.constScanLine(y), rowBytes); error != noErr)
                return error;
        }
    }
    std::string flated;
    if (const OSErr error = deflater.finish(&flated); error != noErr)
        return error;
    image->colorSpace = grey ? "/DeviceGray" : "/DeviceRGB";
    image->bitsPerComponent = 8;
    image->filter = "/FlateDecode";
    return storeBytes(store, flated, &image->data);
}

OSErr encodeJpeg(const QImage& picture, bool grey, double dpi, const std::shared_ptr<ByteStore>& store, PdfImage* image)
{
    // A large page is brought down to its JPEG size before anything else is made of it.
    QImage scaled = picture;
    // At 300 dpi the scale is 0.5, and 2480 x 3508 pixels become 1240 x 1754. One scale serves
    // both directions, and max keeps a very thin picture at least one pixel wide and high. The
    // page size in points was set from the unscaled picture and does not change.
    if (dpi > kHighCompressionDpi) {
        const double scale = kHighCompressionDpi / dpi;
        const QSize size(std::max(1, int(std::lround(picture.width() * scale))),
            std::max(1, int(std::lround(picture.height() * scale))));
        scaled = picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        if (scaled.isNull())
            return memFullErr;
    }
    const QImage pixels = flattenedOnWhite(scaled, grey ? QImage::Format_Grayscale8 : QImage::Format_RGB888);
    if (pixels.isNull())
        return memFullErr;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(kHighCompressionQuality);
    if (!writer.write(pixels))
        return ioErr;
    // Replaces the size the caller stored beforehand; the PDF must state the dimensions of the
    // scaled JPEG.
    image->width = pixels.width();
    image->height = pixels.height();
    image->colorSpace = grey ? "/DeviceGray" : "/DeviceRGB";
    image->bitsPerComponent = 8;
    image->filter = "/DCTDecode";
    return storeBytes(store, std::string_view(bytes.constData(), size_t(bytes.size())), &image->data);
}

// Qt refuses pictures beyond a small allocation limit of its own. Ours is
// the decoding limit of the import layer: the largest page a model makes at
// its highest resolution, with room to spare, at 4 bytes a pixel.
constexpr int kReaderAllocationLimitMB = int(ingesta::kMaxImagePixels * 4 / (1024 * 1024));

OSErr readWithQt(const std::filesystem::path& file, QImage* picture)
{
    QImageReader reader(QString::fromStdString(file.string()));
    // Pixels stay as the file stores them, so a decoded picture has the same layout as a JPEG
    // embedded unchanged.
    reader.setAutoTransform(false);
    // The size is checked before any pixels are decoded. Some formats do not tell it in advance;
    // for those only the allocation limit below applies.
    const QSize size = reader.size();
    if (size.isValid() && !ingesta::WithinDecodeLimits(size.width(), size.height()))
        return memFullErr;
    reader.setAllocationLimit(kReaderAllocationLimitMB);
    if (!reader.read(picture) || picture->isNull())
        return reader.error() == QImageReader::FileNotFoundError ? fnfErr : ioErr;
    return noErr;
}

// Scanned pages are TIFFs; they are read by the import layer's decoder, which
// holds a plain page once, at 4 bytes a pixel in colour and 1 in grey.
OSErr readPicture(const std::filesystem::path& file, QImage* picture)
{
    if (ingesta::FormatOfFile(file) != ingesta::ImageFormat::TIFF)
        return readWithQt(file, picture);
    ingesta::DecodeRequest request;
    request.upright = false;
    ingesta::ImageInfo info;
    const OSErr error = ingesta::DecodeImage(file, *picture, request, &info);
    // Both answers become ioErr, the code readWithQt gives for a file it cannot decode.
    if (error == ingesta::kBadImageErr || error == paramErr)
        return ioErr;
    if (error != noErr)
        return error;
    // Stores the resolution where Qt readers put it, so that dpiOf serves both routes: 300 dpi
    // become 11811 dots per metre. A missing vertical value takes the horizontal one.
    auto dotsPerMeter = [](double dpi) { return int(std::lround((dpi > 0 ? dpi : 72.0) / 0.0254)); };
    picture->setDotsPerMeterX(dotsPerMeter(info.xResolution));
    picture->setDotsPerMeterY(dotsPerMeter(info.yResolution > 0 ? info.yResolution : info.xResolution));
    return noErr;
}

// 2480 pixels at 300 dpi make 595.2 points. An unknown resolution counts as 72, one point for each
// pixel.
void setPageSize(PagePicture* page, int width, int height, double dpiX, double dpiY)
{
    page->widthPoints = width * 72.0 / (dpiX > 0 ? dpiX : 72.0);
    page->heightPoints = height * 72.0 / (dpiY > 0 ? dpiY : 72.0);
}

} // namespace

// The page is reset first and filled step by step, so after an error it may be half filled and
// must not be used. Bytes already appended to the store stay there.
OSErr MakePagePicture(const std::filesystem::path& file, const PagePictureOptions& options,
    const std::shared_ptr<ByteStore>& store, PagePicture* page)
{
    *page = PagePicture();
    std::error_code status;
    if (!std::filesystem::exists(file, status))
        return fnfErr;
    if (!std::filesystem::is_regular_file(file, status))
        return ioErr;
    // Taken once and used as the length of an unchanged JPEG. If the file shrinks before it is
    // copied into the PDF, that copy fails.
    const std::uint64_t size = std::filesystem::file_size(file, status);
    if (status)
        return ioErr;

    std::string head;
    if (const OSErr error = readPrefix(file, std::min(size, kHeaderPrefix), &head); error != noErr)
        return error;
    std::optional<JpegHeader> jpeg = ParseJpegHeader(head);
    // Reading the whole file is worth it only if the first part was cut short and starts like a
    // JPEG; a refused JPEG that fitted completely would be refused again.
    if (!jpeg && head.size() < size && head.size() >= 2 && head[0] == '\xFF' && head[1] == '\xD8') {
        // A JPEG whose header segments run past the first part read.
        if (const OSErr error = readPrefix(file, size, &head); error != noErr)
            return error;
        jpeg = ParseJpegHeader(head);
    }

    if (jpeg && options.compressionMode == 0) {
        PdfImage& image = page->image;
        image.width = jpeg->width;
        image.height = jpeg->height;
        image.colorSpace = jpeg->components == 1 ? "/DeviceGray" : jpeg->components == 3 ? "/DeviceRGB" : "/DeviceCMYK";
        image.bitsPerComponent = 8;
        image.filter = "/DCTDecode";
        // Each pair runs from 1 to 0 instead of 0 to 1, which turns the four inverted inks round
        // again without touching the data.
        if (jpeg->components == 4 && jpeg->adobeInverted)
            image.decode = "[ 1 0 1 0 1 0 1 0 ]";
        // Copying makes the page independent of the source file; otherwise only its path is kept,
        // with offset 0.
        if (options.copyUnchangedJpeg) {
            image.data.store = store;
            image.data.length = size;
            if (const OSErr error = store->appendFile(file, size, &image.data.offset); error != noErr)
                return error;
        } else {
            image.data.file = file;
            image.data.length = size;
        }
        setPageSize(page, jpeg->width, jpeg->height, jpeg->dpiX, jpeg->dpiY);
        page->pictureDpi = int(std::lround(jpeg->dpiX > 0 ? jpeg->dpiX : 72.0));
        // The embedded bytes do not need decoding; this is done only for a caller that wants the
        // pixels as well.
        if (options.keepPicture) {
            if (const OSErr error = readPicture(file, &page->picture); error != noErr)
                return error;
        }
        return noErr;
    }

    QImage picture;
    if (const OSErr error = readPicture(file, &picture); error != noErr)
        return error;
    const double dpiX = dpiOf(picture.dotsPerMeterX());
    const double dpiY = dpiOf(picture.dotsPerMeterY());
    setPageSize(page, picture.width(), picture.height(), dpiX, dpiY);
    page->pictureDpi = int(std::lround(dpiX));

    PdfImage& image = page->image;
    image.width = picture.width();
    image.height = picture.height();
    OSErr error = noErr;
    // One-bit pictures take this route in every compression mode, so they are neither scaled down
    // nor made into JPEGs.
    if (isBilevel(picture)) {
        error = encodeBilevel(picture, store, &image);
    } else {
        const bool grey = picture.isGrayscale();
        error = options.compressionMode == 1 ? encodeJpeg(picture, grey, dpiX, store, &image)
                                             : encodeFlate(picture, grey, store, &image);
    }
    if (error != noErr)
        return error;
    // Moved only now, because the encoders above still read from it.
    if (options.keepPicture)
        page->picture = std::move(picture);
    return noErr;
}

} // namespace platform::pdf
