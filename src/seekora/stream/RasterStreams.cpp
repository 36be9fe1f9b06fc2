/*
 * Reworks image data on its way to another stream: CBlankStream centres a picture in a larger
 * zero-filled frame, CReductionStream scales it, and CTransPixelStream changes sample depth and
 * channel layout. A create call checks the sizes, allocates the buffers and keeps a pointer to the
 * target, which is not owned and must live as long as the stream is in use. Open() and Close() are
 * passed on to the target. The first two expect three bytes per pixel and gather written bytes
 * into full rows, so callers may split rows freely; the third wants whole pixels in every write.
 */
#include "stream/RasterStreams.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

namespace seekora {

namespace {

// Rasters wider or taller than this are refused, so byte counts never overflow.
constexpr long kMaxSide = 1L << 24;

bool ValidSide(long side)
{
    return side > 0 && side <= kMaxSide;
}

// A target that takes fewer bytes than asked counts as failed, even if it answers true.
bool WriteAll(CIOStream* target, const unsigned char* data, long count)
{
    long done = 0;
    return target->Write(data, count, &done) && done == count;
}

} // namespace

// ---- CBlankStream

CBlankStream::~CBlankStream()
{
    CBlankStream::Release();
}

bool CBlankStream::CreateBlankStream(CIOStream* target, long sourceWidth, long sourceHeight, long width, long height)
{
    Release();
    // A picture larger than the frame would make the margins below negative.
    if (!target || !ValidSide(sourceWidth) || !ValidSide(sourceHeight) || !ValidSide(width) || !ValidSide(height) ||
        sourceWidth > width || sourceHeight > height)
        return false;
    try {
        m_line.assign(static_cast<size_t>(width) * 3, 0);
    } catch (const std::bad_alloc&) {
        Release();
        return false;
    }
    m_target = target;
    // An odd remainder goes to the bottom: 8 rows in a frame of 11 leave 1 above and 2 below.
    m_topLines = (height - sourceHeight) / 2;
    m_bottomLines = height - sourceHeight - m_topLines;
    // Halved in whole pixels before the multiplication, so the colour samples stay in step. A 7
    // pixel row in a width of 10 starts after 1 pixel, at byte 3, and leaves 2 pixels on the
    // right.
    m_leftMargin = ((width - sourceWidth) / 2) * 3;
    m_sourceLineBytes = sourceWidth * 3;
    m_sourceLines = sourceHeight;
    return true;
}

void CBlankStream::ReleaseBuffer()
{
    m_line.clear();
    // clear() alone keeps the capacity; this asks for the memory to be given back.
    m_line.shrink_to_fit();
}

bool CBlankStream::WriteBlankLines(long count)
{
    const std::vector<unsigned char> blank(m_line.size(), 0);
    for (long i = 0; i < count; ++i) {
        if (!WriteAll(m_target, blank.data(), static_cast<long>(blank.size())))
            return false;
    }
    return true;
}

bool CBlankStream::WriteLine()
{
    if (!WriteAll(m_target, m_line.data(), static_cast<long>(m_line.size())))
        return false;
    // Clearing the picture part is enough, since nothing is copied into the margins. It also means
    // that a row left incomplete at Close() is filled up with zeros rather than with the row
    // before.
    std::fill(m_line.begin() + m_leftMargin, m_line.begin() + m_leftMargin + m_sourceLineBytes, 0);
    m_gathered = 0;
    ++m_linesWritten;
    return true;
}

bool CBlankStream::Write(const void* data, long count, long* done)
{
    if (done)
        *done = 0;
    if (!m_target || count < 0 || (count > 0 && !data))
        return false;
    // The upper border goes out with the first write, even one of zero bytes. The flag is set
    // beforehand, so a failed border is not started again.
    if (!m_topWritten) {
        m_topWritten = true;
        if (!WriteBlankLines(m_topLines))
            return false;
    }
    const auto* bytes = static_cast<const unsigned char*>(data);
    long used = 0;
    // Fills the picture part of m_line and sends it when complete. With 6 byte rows and three
    // writes of 4 bytes, the second write completes row one and begins row two, and the third
    // completes row two.
    while (used < count && m_linesWritten < m_sourceLines) {
        const long piece = std::min(count - used, m_sourceLineBytes - m_gathered);
        std::memcpy(m_line.data() + m_leftMargin + m_gathered, bytes + used, static_cast<size_t>(piece));
        m_gathered += piece;
        used += piece;
        if (m_gathered == m_sourceLineBytes && !WriteLine())
            return false;
    }
    // The last picture row brings the lower border with it; the flag keeps later writes from
    // adding another.
    if (m_linesWritten == m_sourceLines && !m_bottomWritten) {
        m_bottomWritten = true;
        if (!WriteBlankLines(m_bottomLines))
            return false;
    }
    if (done)
        *done = used;
    // Bytes after the last picture row are not taken, so such a write returns false and done tells
    // how many were used.
    return used == count;
}

bool CBlankStream::Open(unsigned short mode)
{
    if (!m_target || !m_target->Open(mode))
        return false;
    // The counters start over once the target is open, so the same frame can be written again
    // without another create call.
    m_topWritten = false;
    m_bottomWritten = false;
    m_gathered = 0;
    m_linesWritten = 0;
    return true;
}

bool CBlankStream::Close()
{
    if (!m_target)
        return false;
    bool ok = true;
    if (m_gathered > 0)
        ok = WriteLine();
    // The target is closed even when the last padded row could not be written, and either failure
    // gives false.
    return m_target->Close() && ok;
}

bool CBlankStream::Read(void*, long, long* done)
{
    if (done)
        *done = 0;
    return false;
}

bool CBlankStream::Seek(long, unsigned short)
{
    return false;
}

long CBlankStream::Tell()
{
    return 0;
}

long CBlankStream::GetSize()
{
    return 0;
}

bool CBlankStream::Release()
{
    // The target is forgotten here, neither closed nor deleted.
    CIOStream::Release();
    ReleaseBuffer();
    m_target = nullptr;
    m_topWritten = m_bottomWritten = false;
    m_topLines = m_bottomLines = m_sourceLineBytes = m_gathered = m_sourceLines = m_linesWritten = m_leftMargin = 0;
    return true;
}

// ---- CReductionStream

CReductionStream::~CReductionStream()
{
    CReductionStream::Release();
}

bool CReductionStream::CreateReductionStream(
    long sourceWidth, long sourceHeight, CIOStream* target, long width, long height, unsigned short method)
{
    Release();
    if (!target || method < 1 || method > 3 || !ValidSide(sourceWidth) || !ValidSide(sourceHeight) ||
        !ValidSide(width) || !ValidSide(height))
        return false;
    try {
        // m_work gathers one source row and m_output holds one finished row. Method 2 also needs
        // the row before, method 3 the running sums, and both need a row to blend into.
        m_work.assign(static_cast<size_t>(sourceWidth) * 3, 0);
        m_output.assign(static_cast<size_t>(width) * 3, 0);
        if (method == 2) {
            m_previous.assign(m_work.size(), 0);
            m_blend.assign(m_work.size(), 0);
        }
        if (method == 3) {
            m_sums.assign(m_work.size(), 0);
            m_blend.assign(m_work.size(), 0);
        }
    } catch (const std::bad_alloc&) {
        Release();
        return false;
    }
    // Set after all allocations have succeeded; without a target, Write() and Open() refuse to
    // run.
    m_target = target;
    m_method = method;
    m_sourceWidth = sourceWidth;
    m_sourceHeight = sourceHeight;
    m_width = width;
    m_height = height;
    return true;
}

bool CReductionStream::WriteOutput()
{
    // Surplus rows are dropped and count as success, so the target does not get more than m_height
    // rows.
    if (m_linesOut >= m_height)
        return true;
    ++m_linesOut;
    return WriteAll(m_target, m_output.data(), static_cast<long>(m_output.size()));
}

bool CReductionStream::Write_BiLiner_Line(const void* line, long count)
{
    if (!line || count < m_sourceWidth * 3)
        return false;
    const auto* in = static_cast<const unsigned char*>(line);
    for (long i = 0; i < m_width; ++i) {
        // Pixel k has its centre at k + 0.5, and x is the output pixel's centre in source units.
        // From 4 pixels to 2, the first output pixel has x = 1.0, so left is 0, right is 1 and w
        // is 0.5: an even mix.
        const double x = (i + 0.5) * static_cast<double>(m_sourceWidth) / static_cast<double>(m_width);
        // At the borders both neighbours fall on the edge pixel. From 2 pixels to 4, the first x
        // is 0.25, left is raised from -1 to 0 and right is 0, so that pixel is copied.
        const long left = std::max(0L, static_cast<long>(std::floor(x - 0.5)));
        const long right = std::min(m_sourceWidth - 1, static_cast<long>(std::floor(x + 0.5)));
        const double w = x + 0.5 - std::floor(x + 0.5);
        for (int c = 0; c < 3; ++c)
            m_output[i * 3 + c] = static_cast<unsigned char>(in[left * 3 + c] * (1.0 - w) + in[right * 3 + c] * w);
    }
    return WriteOutput();
}

bool CReductionStream::Write_NearestNeighbor_Line(const void* line, long count)
{
    if (!line || count < m_sourceWidth * 3)
        return false;
    const auto* in = static_cast<const unsigned char*>(line);
    for (long i = 0; i < m_width; ++i) {
        // Finds the source pixel under the output pixel's centre in whole numbers: from 10 to 4 it
        // picks 1, 3, 6 and 8. The side limit keeps the products far within a 64-bit long.
        const long source = std::min(m_sourceWidth - 1, (2 * i + 1) * m_sourceWidth / (2 * m_width));
        std::memcpy(&m_output[i * 3], &in[source * 3], 3);
    }
    return WriteOutput();
}

bool CReductionStream::Write_AveragePixel_Line(const void* line, long count)
{
    if (!line || count < m_sourceWidth * 3)
        return false;
    const auto* in = static_cast<const unsigned char*>(line);
    for (long i = 0; i < m_width; ++i) {
        if (m_width >= m_sourceWidth) {
            std::memcpy(&m_output[i * 3], &in[(i * m_sourceWidth / m_width) * 3], 3);
            continue;
        }
        // The ranges follow each other without gap or overlap: from 10 pixels to 4 they are 0-1,
        // 2-4, 5-6 and 7-9. Taking at least one pixel keeps the divisor above zero.
        const long first = i * m_sourceWidth / m_width;
        const long last = std::max(first + 1, (i + 1) * m_sourceWidth / m_width);
        for (int c = 0; c < 3; ++c) {
            unsigned long sum = 0;
            for (long s = first; s < last; ++s)
                sum += in[s * 3 + c];
            m_output[i * 3 + c] = static_cast<unsigned char>(sum / static_cast<unsigned long>(last - first));
        }
    }
    return WriteOutput();
}

bool CReductionStream::RepeatLine(const unsigned char* line)
{
    // Enlarging: each source line is written until the counter has covered its share of the output.
    do {
        if (!Write_BiLiner_Line(line, static_cast<long>(m_work.size())))
            return false;
        m_repeat += m_sourceHeight;
    } while (m_repeat < m_height && m_linesOut < m_height);
    // The remainder carries over to the next source row, which spreads the repeats evenly. From 2
    // rows to 5, the first row is written 3 times and leaves 1, the second is written twice and
    // leaves 0.
    m_repeat -= m_height;
    return true;
}

bool CReductionStream::Write_NearestNeighbor(const void* line, long count, long* done)
{
    if (done)
        *done = 0;
    if (!line || count < static_cast<long>(m_work.size()))
        return false;
    const auto* in = static_cast<const unsigned char*>(line);
    const long index = m_linesIn++;
    bool ok = true;
    if (m_sourceHeight > m_height) {
        // Writes the row if the next output row's centre falls in it and skips it otherwise. From
        // 10 rows to 4, rows 1, 3, 6 and 8 are used.
        while (ok && m_linesOut < m_height && (2 * m_linesOut + 1) * m_sourceHeight / (2 * m_height) == index)
            ok = Write_BiLiner_Line(in, count);
    } else {
        ok = RepeatLine(in);
    }
    if (done && ok)
        *done = count;
    return ok;
}

// When shrinking, blends two neighbouring source rows into an output row. That can happen no
// sooner than the lower of the two arrives, so the upper one is kept in m_previous. When
// enlarging, rows are repeated instead.
bool CReductionStream::Write_BiLiner(const void* line, long count, long* done)
{
    if (done)
        *done = 0;
    if (!line || count < static_cast<long>(m_work.size()) || m_previous.empty())
        return false;
    const auto* in = static_cast<const unsigned char*>(line);
    const long index = m_linesIn++;
    bool ok = true;
    if (m_sourceHeight > m_height) {
        while (ok && m_linesOut < m_height) {
            const double y = (m_linesOut + 0.5) * static_cast<double>(m_sourceHeight) / static_cast<double>(m_height);
            const long lower = std::min(m_sourceHeight - 1, static_cast<long>(std::floor(y + 0.5)));
            // The lower row is still to come, so this one is just stored. From 4 rows to 2, the
            // first output row needs rows 0 and 1 and is made, half from each, when row 1 arrives.
            if (lower > index)
                break;
            const long upper = std::max(0L, static_cast<long>(std::floor(y - 0.5)));
            const unsigned char* top = upper == index ? in : m_previous.data();
            const double f = y + 0.5 - std::floor(y + 0.5);
            for (size_t i = 0; i < m_blend.size(); ++i)
                m_blend[i] = static_cast<unsigned char>(top[i] * (1.0 - f) + in[i] * f);
            ok = Write_BiLiner_Line(m_blend.data(), static_cast<long>(m_blend.size()));
        }
        // Stored after the loop, because the blends above still need the row before this one.
        std::memcpy(m_previous.data(), in, m_previous.size());
    } else {
        ok = RepeatLine(in);
    }
    if (done && ok)
        *done = count;
    return ok;
}

bool CReductionStream::Write_AveragePixel(const void* line, long count, long* done)
{
    if (done)
        *done = 0;
    if (!line || count < static_cast<long>(m_work.size()) || m_sums.empty())
        return false;
    const auto* in = static_cast<const unsigned char*>(line);
    ++m_linesIn;
    bool ok = true;
    if (m_height < m_sourceHeight) {
        // Each source row brings a weight of m_height and an output row is full at m_sourceHeight,
        // so whole numbers suffice. From 3 rows to 2, the first output row is (2 * row 0 + row 1)
        // / 3 and the second is (row 1 + 2 * row 2) / 3.
        if (m_weight + m_height >= m_sourceHeight) {
            // The part of this row that completes the output row; the rest opens the next sum. The
            // condition above ensures that part is at most m_height, so the unsigned difference
            // below does not wrap.
            const long part = m_sourceHeight - m_weight;
            for (size_t i = 0; i < m_sums.size(); ++i) {
                const uint64_t value = (m_sums[i] + static_cast<uint64_t>(in[i]) * static_cast<uint64_t>(part)) /
                    static_cast<uint64_t>(m_sourceHeight);
                m_blend[i] = static_cast<unsigned char>(std::min<uint64_t>(value, 255));
                m_sums[i] = static_cast<uint64_t>(in[i]) * static_cast<uint64_t>(m_height - part);
            }
            m_weight = m_height - part;
            ok = Write_BiLiner_Line(m_blend.data(), static_cast<long>(m_blend.size()));
        } else {
            for (size_t i = 0; i < m_sums.size(); ++i)
                m_sums[i] += static_cast<uint64_t>(in[i]) * static_cast<uint64_t>(m_height);
            m_weight += m_height;
        }
    } else {
        ok = RepeatLine(in);
    }
    if (done && ok)
        *done = count;
    return ok;
}

bool CReductionStream::Write(const void* data, long count, long* done)
{
    if (done)
        *done = 0;
    if (!m_target || count < 0 || (count > 0 && !data))
        return false;
    const auto* bytes = static_cast<const unsigned char*>(data);
    const long lineBytes = static_cast<long>(m_work.size());
    long used = 0;
    while (used < count) {
        const long piece = std::min(count - used, lineBytes - m_gathered);
        std::memcpy(m_work.data() + m_gathered, bytes + used, static_cast<size_t>(piece));
        m_gathered += piece;
        used += piece;
        // An incomplete row waits in m_work for the next call.
        if (m_gathered < lineBytes)
            break;
        m_gathered = 0;
        // Rows past the declared source height are taken and ignored, so they do not make the
        // write fail.
        if (m_linesIn >= m_sourceHeight)
            continue;
        bool ok = false;
        // The method decides how source rows are combined into output rows. Scaling across the
        // width goes through Write_BiLiner_Line() on all three paths.
        switch (m_method) {
        case 1: ok = Write_NearestNeighbor(m_work.data(), lineBytes, nullptr); break;
        case 2: ok = Write_BiLiner(m_work.data(), lineBytes, nullptr); break;
        default: ok = Write_AveragePixel(m_work.data(), lineBytes, nullptr); break;
        }
        if (!ok)
            return false;
    }
    if (done)
        *done = used;
    return true;
}

void CReductionStream::ReleaseBuffer()
{
    m_work = {};
    m_output = {};
    m_previous = {};
    m_blend = {};
    m_sums = {};
}

bool CReductionStream::Open(unsigned short mode)
{
    // Begins at a row boundary with empty sums, whatever an earlier run left behind. m_previous
    // needs no reset: when shrinking, the first output row waits for source row 1 or later, and
    // row 0 has been stored by then.
    m_linesIn = m_linesOut = m_gathered = m_repeat = m_weight = 0;
    std::fill(m_sums.begin(), m_sums.end(), 0);
    return m_target && m_target->Open(mode);
}

bool CReductionStream::Close()
{
    return m_target && m_target->Close();
}

bool CReductionStream::Read(void*, long, long* done)
{
    if (done)
        *done = 0;
    return false;
}

bool CReductionStream::Seek(long, unsigned short)
{
    return false;
}

long CReductionStream::Tell()
{
    return 0;
}

long CReductionStream::GetSize()
{
    return 0;
}

bool CReductionStream::Release()
{
    CIOStream::Release();
    ReleaseBuffer();
    m_target = nullptr;
    m_method = 0;
    m_sourceWidth = m_sourceHeight = m_width = m_height = 0;
    m_linesIn = m_linesOut = m_gathered = m_repeat = m_weight = 0;
    return true;
}

// ---- pixel converters

namespace {

// Runs pixel over each whole pixel, and leftover bytes are ignored: 10 bytes of three-sample 8-bit
// data give 3 pixels. The caller must provide room for the output, since its size is not checked.
// On failure outBytes is 0.
template <typename In, typename Out, int InSamples, int OutSamples, typename F>
bool Convert(const void* in, void* out, long inBytes, long* outBytes, F pixel)
{
    if (outBytes)
        *outBytes = 0;
    if (!in || !out || inBytes <= 0)
        return false;
    const long pixels = inBytes / static_cast<long>(sizeof(In) * InSamples);
    if (pixels <= 0)
        return false;
    const auto* src = static_cast<const unsigned char*>(in);
    auto* dst = static_cast<unsigned char*>(out);
    for (long p = 0; p < pixels; ++p) {
        In sample[InSamples];
        Out result[OutSamples];
        // Copied through local arrays, so neither buffer has to be aligned for 16-bit samples.
        std::memcpy(sample, src + p * sizeof(In) * InSamples, sizeof(sample));
        pixel(sample, result);
        std::memcpy(dst + p * sizeof(Out) * OutSamples, result, sizeof(result));
    }
    if (outBytes)
        *outBytes = pixels * static_cast<long>(sizeof(Out) * OutSamples);
    return true;
}

} // namespace

bool Trans8to16Bit(const void* in, void* out, long inBytes, long* outBytes)
{
    // The value moves to the upper byte, so 255 becomes 65280. Trans16to8Bit() takes that byte
    // back, and going up and down again changes nothing.
    return Convert<uint8_t, uint16_t, 1, 1>(
        in, out, inBytes, outBytes, [](const uint8_t* s, uint16_t* d) { d[0] = static_cast<uint16_t>(s[0] * 256); });
}

bool Trans16to8Bit(const void* in, void* out, long inBytes, long* outBytes)
{
    return Convert<uint16_t, uint8_t, 1, 1>(
        in, out, inBytes, outBytes, [](const uint16_t* s, uint8_t* d) { d[0] = static_cast<uint8_t>(s[0] >> 8); });
}

template <typename T> static void GrayToRGB(const T* s, T* d)
{
    d[0] = d[1] = d[2] = s[0];
}

template <typename T> static void ToGray(const T* s, T* d)
{
    // The sum is made in unsigned, where three samples cannot overflow. It is a plain mean, 200,
    // 100 and 50 giving 116, so the channel order does not matter and RGB and BGR share it.
    d[0] = static_cast<T>((static_cast<unsigned>(s[0]) + s[1] + s[2]) / 3);
}

template <typename T> static void Swap(const T* s, T* d)
{
    // s and d must be different arrays, because d[0] is set before s[0] is read. Swapping twice
    // restores the pixel, so one converter serves both directions.
    d[0] = s[2];
    d[1] = s[1];
    d[2] = s[0];
}

bool TransGraytoRGB8(const void* in, void* out, long inBytes, long* outBytes)
{
    return Convert<uint8_t, uint8_t, 1, 3>(in, out, inBytes, outBytes, GrayToRGB<uint8_t>);
}

bool TransRGBtoGray8(const void* in, void* out, long inBytes, long* outBytes)
{
    return Convert<uint8_t, uint8_t, 3, 1>(in, out, inBytes, outBytes, ToGray<uint8_t>);
}

bool TransBGRtoGray8(const void* in, void* out, long inBytes, long* outBytes)
{
    return Convert<uint8_t, uint8_t, 3, 1>(in, out, inBytes, outBytes, ToGray<uint8_t>);
}

bool TransRGBtoBGR8(const void* in, void* out, long inBytes, long* outBytes)
{
    return Convert<uint8_t, uint8_t, 3, 3>(in, out, inBytes, outBytes, Swap<uint8_t>);
}

bool TransGraytoRGB16(const void* in, void* out, long inBytes, long* outBytes)
{
    return Convert<uint16_t, uint16_t, 1, 3>(in, out, inBytes, outBytes, GrayToRGB<uint16_t>);
}

bool TransRGBtoGray16(const void* in, void* out, long inBytes, long* outBytes)
{
    return Convert<uint16_t, uint16_t, 3, 1>(in, out, inBytes, outBytes, ToGray<uint16_t>);
}

bool TransBGRtoGray16(const void* in, void* out, long inBytes, long* outBytes)
{
    return Convert<uint16_t, uint16_t, 3, 1>(in, out, inBytes, outBytes, ToGray<uint16_t>);
}

bool TransRGBtoBGR16(const void* in, void* out, long inBytes, long* outBytes)
{
    return Convert<uint16_t, uint16_t, 3, 3>(in, out, inBytes, outBytes, Swap<uint16_t>);
}

// ---- CTransPixelStream

namespace {

bool ValidFormat(unsigned char format)
{
    // The high four bits choose 8 or 16 bits per sample, the low four gray, RGB or BGR. 0x12 is
    // accepted; 0x03 and 0x20 are not.
    return (format & 0xF0) <= 0x10 && (format & 0x0F) <= 2;
}

long SamplesOf(unsigned char format)
{
    return (format & 0x0F) == 0 ? 1 : 3;
}

long BytesPerPixel(unsigned char format)
{
    // For example 0x11 has three samples of two bytes, which makes 6.
    return SamplesOf(format) * ((format & 0xF0) == 0x10 ? 2 : 1);
}

// The converter for formats that differ in exactly one property, or null.
PixelConverter ConverterFor(unsigned char from, unsigned char to)
{
    const bool wide = (from & 0xF0) == 0x10;
    const int a = from & 0x0F;
    const int b = to & 0x0F;
    // Depth converters work sample by sample, so the same pair serves gray and three-channel data
    // as long as the layout stays the same.
    if ((from & 0xF0) != (to & 0xF0))
        return a == b ? (wide ? Trans16to8Bit : Trans8to16Bit) : nullptr;
    if (a == 0 && b != 0)
        return wide ? TransGraytoRGB16 : TransGraytoRGB8;
    if (a == 1 && b == 0)
        return wide ? TransRGBtoGray16 : TransRGBtoGray8;
    if (a == 2 && b == 0)
        return wide ? TransBGRtoGray16 : TransBGRtoGray8;
    // Here the two layouts are RGB and BGR, in either order.
    if (a != b)
        return wide ? TransRGBtoBGR16 : TransRGBtoBGR8;
    return nullptr;
}

} // namespace

CTransPixelStream::~CTransPixelStream()
{
    CTransPixelStream::Release();
}

bool CTransPixelStream::CreateTransPixelStream(
    CIOStream* target, long pixels, unsigned char sourceFormat, unsigned char targetFormat)
{
    Release();
    if (!target || pixels <= 0 || pixels > kMaxSide || !ValidFormat(sourceFormat) || !ValidFormat(targetFormat))
        return false;
    m_target = target;
    unsigned char stepFormat = targetFormat;
    const bool depthDiffers = (sourceFormat & 0xF0) != (targetFormat & 0xF0);
    const bool layoutDiffers = (sourceFormat & 0x0F) != (targetFormat & 0x0F);
    if (depthDiffers && layoutDiffers) {
        // This stream changes the layout; the chained one changes the depth.
        stepFormat = static_cast<unsigned char>((sourceFormat & 0xF0) | (targetFormat & 0x0F));
        m_chain = std::make_unique<CTransPixelStream>();
        // From 0x00 to 0x11 the step format is 0x01: this stream makes RGB from gray at 8 bits,
        // and the chained one widens it to 16. The chained stream differs in depth alone, so it
        // creates no further one.
        if (!m_chain->CreateTransPixelStream(target, pixels, stepFormat, targetFormat)) {
            Release();
            return false;
        }
    }
    // Equal formats leave the converter null and the buffer empty, and Write() and Read() then
    // pass the bytes on as they are.
    if (sourceFormat != stepFormat) {
        m_converter = ConverterFor(sourceFormat, stepFormat);
        if (!m_converter) {
            Release();
            return false;
        }
        m_ratioIn = BytesPerPixel(sourceFormat);
        m_ratioOut = BytesPerPixel(stepFormat);
        // Room for one piece of the given number of pixels after conversion; longer writes go
        // through it in several pieces.
        m_buffer.assign(static_cast<size_t>(pixels * m_ratioOut), 0);
    }
    return true;
}

void CTransPixelStream::ReleaseBuffer()
{
    m_buffer = {};
}

bool CTransPixelStream::Write(const void* data, long count, long* done)
{
    if (done)
        *done = 0;
    if (!m_target || count < 0 || (count > 0 && !data))
        return false;
    if (!m_converter)
        return Next()->Write(data, count, done);
    const auto* bytes = static_cast<const unsigned char*>(data);
    const long pixelsPerPiece = static_cast<long>(m_buffer.size()) / m_ratioOut;
    long used = 0;
    // Converts whole pixels and keeps no remainder for the next call. With 3 bytes per pixel, a
    // write of 10 bytes handles 9, sets done to 9 and returns false.
    while (count - used >= m_ratioIn) {
        // The piece is limited to what m_buffer can take once converted, then rounded down to
        // whole pixels.
        const long piece = std::min(count - used, pixelsPerPiece * m_ratioIn) / m_ratioIn * m_ratioIn;
        long produced = 0;
        if (!m_converter(bytes + used, m_buffer.data(), piece, &produced) ||
            !WriteAll(Next(), m_buffer.data(), produced))
            return false;
        used += piece;
    }
    if (done)
        *done = used;
    return used == count;
}

bool CTransPixelStream::Read(void* data, long count, long* done)
{
    if (done)
        *done = 0;
    if (!m_target || count < 0 || (count > 0 && !data))
        return false;
    if (!m_converter)
        return Next()->Read(data, count, done);
    auto* out = static_cast<unsigned char*>(data);
    // Holds as many unconverted pixels as m_buffer holds converted ones, so a full input fits
    // after conversion.
    std::vector<unsigned char> input(
        m_buffer.size() / static_cast<size_t>(m_ratioOut) * static_cast<size_t>(m_ratioIn));
    long filled = 0;
    while (count - filled >= m_ratioOut) {
        // Whole pixels only, and never more than the caller's buffer holds.
        const long pixels = std::min((count - filled) / m_ratioOut, static_cast<long>(input.size()) / m_ratioIn);
        long got = 0;
        // The answer is not used, because a short read near the end still delivers bytes; got
        // decides what to do.
        Next()->Read(input.data(), pixels * m_ratioIn, &got);
        // A pixel cut off at the end is dropped: 7 bytes at 3 per pixel count as 6. If no whole
        // pixel is left, the loop ends and done reports what was filled.
        got = got / m_ratioIn * m_ratioIn;
        if (got <= 0)
            break;
        long produced = 0;
        if (!m_converter(input.data(), m_buffer.data(), got, &produced))
            return false;
        std::memcpy(out + filled, m_buffer.data(), static_cast<size_t>(produced));
        filled += produced;
    }
    if (done)
        *done = filled;
    return filled == count;
}

bool CTransPixelStream::Open(unsigned short mode)
{
    return m_target && Next()->Open(mode);
}

bool CTransPixelStream::Close()
{
    return m_target && Next()->Close();
}

bool CTransPixelStream::Seek(long offset, unsigned short origin)
{
    // The offset is passed on unscaled, so positions count the bytes of the stream behind, not the
    // unconverted ones. The same holds for Tell() and GetSize().
    return m_target && Next()->Seek(offset, origin);
}

long CTransPixelStream::Tell()
{
    return m_target ? Next()->Tell() : 0;
}

long CTransPixelStream::GetSize()
{
    return m_target ? Next()->GetSize() : 0;
}

bool CTransPixelStream::Release()
{
    CIOStream::Release();
    if (m_chain) {
        m_chain->Release();
        m_chain.reset();
    }
    ReleaseBuffer();
    m_target = nullptr;
    m_converter = nullptr;
    // One to one is the ratio for passing bytes through, and it keeps the divisions by these
    // values valid.
    m_ratioIn = m_ratioOut = 1;
    return true;
}

} // namespace seekora
