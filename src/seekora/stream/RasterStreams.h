/*
 * Declares streams that sit in front of a target CIOStream and change a raster on its way through,
 * plus the pixel converters used by the last of them. Each class is first set up by its own Create
 * call, which names the target, and then takes data through the common stream interface. Sizes and
 * progress are kept in members, so a raster can be handled over several calls. A change of both
 * sample depth and layout is split over two linked streams.
 */
#pragma once

#include "stream/IOStream.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace seekora {

// Centres a raster of 3-byte pixels in a larger blank (zero) raster written to a target stream.
class SEEKORA_EXPORT CBlankStream : public CIOStream {
public:
    CBlankStream() = default;
    ~CBlankStream() override;

    bool CreateBlankStream(CIOStream* target, long sourceWidth, long sourceHeight, long width, long height);
    void ReleaseBuffer();

    bool Open(unsigned short mode) override;
    bool Close() override;
    bool Read(void* data, long count, long* done) override;
    bool Write(const void* data, long count, long* done) override;
    bool Seek(long offset, unsigned short origin) override;
    long Tell() override;
    long GetSize() override;
    bool Release() override;

private:
    bool WriteBlankLines(long count);
    bool WriteLine();

    // A plain pointer, null until a target is set. Destroying this member does not destroy the
    // target.
    CIOStream* m_target = nullptr;
    std::vector<unsigned char> m_line;
    bool m_topWritten = false;
    // Blank lines above and below are counted separately because the spare lines need not split
    // evenly: a 4-line source in a 9-line raster leaves 5, such as 2 and 3.
    long m_topLines = 0;
    bool m_bottomWritten = false;
    long m_bottomLines = 0;
    long m_sourceLineBytes = 0;
    long m_gathered = 0;
    long m_sourceLines = 0;
    long m_linesWritten = 0;
    long m_leftMargin = 0;
};

// Scales a raster of 3-byte pixels line by line: 1 nearest neighbour, 2 bilinear, 3 average.
class SEEKORA_EXPORT CReductionStream : public CIOStream {
public:
    CReductionStream() = default;
    ~CReductionStream() override;

    bool CreateReductionStream(
        long sourceWidth, long sourceHeight, CIOStream* target, long width, long height, unsigned short method);
    bool Write_NearestNeighbor(const void* line, long count, long* done);
    bool Write_BiLiner(const void* line, long count, long* done);
    bool Write_AveragePixel(const void* line, long count, long* done);
    // The three _Line variants have no done parameter, so their caller learns only success or
    // failure, not a byte count.
    bool Write_BiLiner_Line(const void* line, long count);
    bool Write_NearestNeighbor_Line(const void* line, long count);
    bool Write_AveragePixel_Line(const void* line, long count);
    void ReleaseBuffer();

    bool Open(unsigned short mode) override;
    bool Close() override;
    bool Read(void* data, long count, long* done) override;
    bool Write(const void* data, long count, long* done) override;
    bool Seek(long offset, unsigned short origin) override;
    long Tell() override;
    long GetSize() override;
    bool Release() override;

private:
    bool WriteOutput();
    bool RepeatLine(const unsigned char* line);

    CIOStream* m_target = nullptr;
    // Zero is none of the three scaling methods, so a default-constructed stream has no method
    // chosen.
    unsigned short m_method = 0;
    long m_sourceWidth = 0;
    long m_sourceHeight = 0;
    long m_width = 0;
    long m_height = 0;
    long m_linesIn = 0;
    long m_linesOut = 0;
    long m_gathered = 0;
    long m_repeat = 0;
    long m_weight = 0;
    std::vector<unsigned char> m_work;
    std::vector<unsigned char> m_output;
    std::vector<unsigned char> m_previous;
    std::vector<unsigned char> m_blend;
    // Sums are 64 bits wide because a 32-bit sum is already full after 16,843,009 samples of 255.
    std::vector<uint64_t> m_sums;
};

// Pixel formats: high nibble 0x00 8 bits per sample, 0x10 16 bits; low nibble 0 gray, 1 RGB, 2 BGR.
using PixelConverter = bool (*)(const void* in, void* out, long inBytes, long* outBytes);

// No converter is told the size of out, so the caller must provide enough room. Going from 8 to 16
// bits doubles the data: 300 bytes in need 600 out.
SEEKORA_EXPORT bool Trans8to16Bit(const void* in, void* out, long inBytes, long* outBytes);
SEEKORA_EXPORT bool Trans16to8Bit(const void* in, void* out, long inBytes, long* outBytes);
// One gray sample becomes three, so 100 bytes in need 300 out.
SEEKORA_EXPORT bool TransGraytoRGB8(const void* in, void* out, long inBytes, long* outBytes);
SEEKORA_EXPORT bool TransRGBtoGray8(const void* in, void* out, long inBytes, long* outBytes);
SEEKORA_EXPORT bool TransBGRtoGray8(const void* in, void* out, long inBytes, long* outBytes);
// RGB and BGR differ by an exchange of the first and third samples, which is its own inverse, so
// the same exchange serves both directions.
SEEKORA_EXPORT bool TransRGBtoBGR8(const void* in, void* out, long inBytes, long* outBytes);
SEEKORA_EXPORT bool TransGraytoRGB16(const void* in, void* out, long inBytes, long* outBytes);
SEEKORA_EXPORT bool TransRGBtoGray16(const void* in, void* out, long inBytes, long* outBytes);
SEEKORA_EXPORT bool TransBGRtoGray16(const void* in, void* out, long inBytes, long* outBytes);
SEEKORA_EXPORT bool TransRGBtoBGR16(const void* in, void* out, long inBytes, long* outBytes);

// Converts pixel formats between its caller and its target; one property per stream,
// a second stream is chained when both depth and layout differ.
class SEEKORA_EXPORT CTransPixelStream : public CIOStream {
public:
    CTransPixelStream() = default;
    ~CTransPixelStream() override;

    // Formats combine both nibbles: 0x11 is 16-bit RGB and 0x00 is 8-bit gray. Going from one to
    // the other changes depth and layout, so it needs the chained stream.
    bool CreateTransPixelStream(CIOStream* target, long pixels, unsigned char sourceFormat, unsigned char targetFormat);
    // Does no work and reports success; bytes held in m_buffer stay where they are.
    bool Flash() { return true; }
    bool HasChain() const { return m_chain != nullptr; }
    void ReleaseBuffer();

    bool Open(unsigned short mode) override;
    bool Close() override;
    bool Read(void* data, long count, long* done) override;
    bool Write(const void* data, long count, long* done) override;
    bool Seek(long offset, unsigned short origin) override;
    long Tell() override;
    long GetSize() override;
    bool Release() override;

private:
    // A chained stream comes before the target, so that data passes the second conversion too.
    CIOStream* Next() { return m_chain ? m_chain.get() : m_target; }

    CIOStream* m_target = nullptr;
    std::vector<unsigned char> m_buffer;
    // Bytes of one pixel on the caller's side and on the next stream's side.
    long m_ratioIn = 1;
    // For 16-bit RGB to 16-bit gray the pair is 6 and 2, so 600 bytes on the caller's side match
    // 200 on the other.
    long m_ratioOut = 1;
    // Owned, unlike m_target: it is destroyed together with this stream.
    std::unique_ptr<CTransPixelStream> m_chain;
    PixelConverter m_converter = nullptr;
};

} // namespace seekora
