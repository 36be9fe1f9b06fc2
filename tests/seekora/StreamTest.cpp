/*
 * Exercises the seekora streams and file helpers through small fixed inputs whose exact bytes,
 * sizes and return values can be worked out by hand. The raster and pixel tests put a converting
 * stream in front of a CMemStream, push source bytes through Write, then inspect the target's
 * memory. Streams there are created first, then opened, then written. Failing calls are checked
 * beside working ones, since short transfers report both a false result and a byte count.
 */
#include "stream/FileShims.h"
#include "stream/IOStream.h"
#include "stream/RasterStreams.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

using namespace seekora;

TEST(FileStream, OpensByModeAndExtendsWritableFilesWithZeros)
{
    orvello::test::TempDir dir;
    const auto path = dir.write("data.bin", "abc");
    CFileStream file;
    EXPECT_FALSE(file.CreateFileStream("", 0, nullptr));
    ASSERT_TRUE(file.CreateFileStream(path.c_str(), 0, nullptr));
    EXPECT_FALSE(file.Open(0));
    ASSERT_TRUE(file.Open(kStreamRead));
    // Opened for reading only, the file cannot grow, so a seek beyond its end is refused; the same
    // seek succeeds below once write access is added.
    EXPECT_FALSE(file.Seek(10, kSeekFromEnd));
    EXPECT_FALSE(file.Seek(-1, kSeekFromStart));
    EXPECT_FALSE(file.Write("x", 1, nullptr));
    char bytes[8] = {};
    long done = 0;
    // Asking for 8 bytes of a 3-byte file returns false yet still delivers the 3, so callers must
    // look at the count as well as the result.
    EXPECT_FALSE(file.Read(bytes, 8, &done));
    EXPECT_EQ(done, 3);

    ASSERT_TRUE(file.Open(kStreamRead | kStreamWrite));
    EXPECT_EQ(file.GetSize(), 3);
    // The seek alone extends the file: 3 + 10 = 13, with the gap filled by zeros, as the read-back
    // after Close confirms.
    ASSERT_TRUE(file.Seek(10, kSeekFromEnd));
    EXPECT_EQ(file.GetSize(), 13);
    EXPECT_EQ(file.Tell(), 13);
    ASSERT_TRUE(file.Close());
    EXPECT_FALSE(file.Close());
    EXPECT_EQ(orvello::test::readFile(path), std::string("abc") + std::string(10, '\0'));
}

TEST(MemStream, WritesAreBoundedAndSeeksChecked)
{
    unsigned char memory[8] = {};
    CMemStream attached;
    EXPECT_FALSE(attached.Attach(memory, 0));
    ASSERT_TRUE(attached.Attach(memory, sizeof memory));
    ASSERT_TRUE(attached.Open(kStreamWrite));
    long done = 0;
    EXPECT_FALSE(attached.Write("0123456789", 10, &done));
    EXPECT_EQ(done, 8);
    EXPECT_EQ(std::memcmp(memory, "01234567", 8), 0);
    // The truncated write left the position at 8, the end of the attached buffer, which cannot
    // grow. One past the end fails, 8 - 9 would be negative, and 8 + LONG_MAX would overflow a
    // long.
    EXPECT_FALSE(attached.Seek(1, kSeekFromEnd));
    EXPECT_FALSE(attached.Seek(-9, kSeekFromCurrent));
    EXPECT_FALSE(attached.Seek(LONG_MAX, kSeekFromCurrent));

    CMemStream own;
    EXPECT_FALSE(own.CreateMemStream(16, 0, 0, nullptr));
    ASSERT_TRUE(own.CreateMemStream(0, 4, 0, nullptr));
    ASSERT_TRUE(own.Open(kStreamRead | kStreamWrite));
    ASSERT_TRUE(own.Write("hello", 5, &done));
    ASSERT_TRUE(own.Seek(10, kSeekFromStart));
    EXPECT_EQ(own.GetSize(), 10);
    ASSERT_TRUE(own.Seek(0, kSeekFromStart));
    char out[4] = {};
    EXPECT_TRUE(own.Read(out, sizeof out, &done));
    EXPECT_EQ(done, 4);
    ASSERT_TRUE(own.Seek(-2, kSeekFromEnd));
    char rest[16] = {};
    // From position 8 of 10 only 2 bytes remain. Unlike CFileStream, a short read here still
    // succeeds; only the next one, which gets nothing, returns false.
    EXPECT_TRUE(own.Read(rest, sizeof rest, &done));
    EXPECT_EQ(done, 2);
    EXPECT_FALSE(own.Read(rest, sizeof rest, &done));
    // A request for 2 yields 4, the figure given at creation, and the position is pulled back from
    // 10 to the new end.
    ASSERT_TRUE(own.ReMakeBuffer(2));
    EXPECT_EQ(own.GetSize(), 4);
    EXPECT_EQ(own.Tell(), 4);
}

TEST(MemStream, CopyStreamCopiesTheWholeSource)
{
    unsigned char source[10] = {'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 'i', 'j'};
    CMemStream from;
    ASSERT_TRUE(from.Attach(source, sizeof source));
    CMemStream to;
    ASSERT_TRUE(to.CreateMemStream(0, 8, 0, nullptr));
    EXPECT_FALSE(CopyStream(&to, &from, 0));
    // The 3 does not limit the total: all 10 bytes arrive, though 10 is not a multiple of 3.
    EXPECT_TRUE(CopyStream(&to, &from, 3));
    EXPECT_EQ(to.GetSize(), 10);
    EXPECT_EQ(std::memcmp(to.GetMemory(), source, 10), 0);

    unsigned char small[4] = {};
    CMemStream tooSmall;
    ASSERT_TRUE(tooSmall.Attach(small, sizeof small));
    EXPECT_FALSE(CopyStream(&tooSmall, &from, 3));
}

TEST(Progress, ReportsByKind)
{
    struct Probe : CIOStream {
        void Use(unsigned short kind, ProgressProc proc) { SetProgress(kind, proc); }
    } probe;
    static int calls;
    // A static local needs no capture, so the lambda can update it, but it outlives the test body
    // and must be reset for repeated runs.
    calls = 0;
    ProgressProc count = [](unsigned char) {
        ++calls;
        return false;
    };
    probe.Use(0, nullptr);
    EXPECT_TRUE(probe.Progress(50));
    probe.Use(1, count);
    EXPECT_TRUE(probe.Progress(50));
    EXPECT_FALSE(probe.Progress(100));
    probe.Use(2, count);
    EXPECT_FALSE(probe.Progress(10));
    probe.Use(2, nullptr);
    EXPECT_FALSE(probe.Progress(10));
    // Three reports are made while count is installed, but only two reach it; kind 0 and the null
    // callback add none.
    EXPECT_EQ(calls, 2);
}

TEST(RasterStreams, BlankStreamCentresTheSource)
{
    CMemStream target;
    ASSERT_TRUE(target.CreateMemStream(0, 64, 0, nullptr));
    CBlankStream blank;
    // A source 5 pixels wide does not fit a target of 4, so creation fails.
    EXPECT_FALSE(blank.CreateBlankStream(&target, 5, 2, 4, 4));
    ASSERT_TRUE(blank.CreateBlankStream(&target, 2, 2, 4, 4));
    ASSERT_TRUE(blank.Open(kStreamWrite));
    const std::vector<unsigned char> source(12, 0xFF);
    // The split at 5 bytes falls inside the first 6-byte source line, so the stream must carry a
    // partial line over to the next Write.
    ASSERT_TRUE(blank.Write(source.data(), 5, nullptr));
    ASSERT_TRUE(blank.Write(source.data() + 5, 7, nullptr));
    const long size = target.GetSize();
    ASSERT_EQ(size, 4 * 12);
    std::vector<unsigned char> expected(48, 0);
    // Pixels take 3 bytes, so target lines are 12 bytes long. The margin is (4 - 2) / 2 = 1 pixel
    // or line on each side, which puts source bytes at 15 to 20 and 27 to 32.
    for (int line = 1; line <= 2; ++line)
        std::fill_n(expected.begin() + line * 12 + 3, 6, 0xFF);
    EXPECT_EQ(std::vector<unsigned char>(target.GetMemory(), target.GetMemory() + size), expected);
    EXPECT_TRUE(blank.Close());
}

TEST(RasterStreams, ReductionScalesLines)
{
    CMemStream target;
    ASSERT_TRUE(target.CreateMemStream(0, 64, 0, nullptr));
    CReductionStream reduction;
    EXPECT_FALSE(reduction.CreateReductionStream(4, 4, &target, 2, 2, 4));
    EXPECT_FALSE(reduction.CreateReductionStream(4, 4, nullptr, 2, 2, 1));
    for (unsigned short method : {1, 2, 3}) {
        ASSERT_TRUE(target.CreateMemStream(0, 64, 0, nullptr));
        ASSERT_TRUE(reduction.CreateReductionStream(4, 4, &target, 2, 2, method));
        ASSERT_TRUE(reduction.Open(kStreamWrite));
        // With every sample equal to 90, picking pixels and averaging them give the same result,
        // so one expectation serves all three methods.
        const std::vector<unsigned char> line(12, 90);
        for (int i = 0; i < 4; ++i)
            ASSERT_TRUE(reduction.Write(line.data(), 12, nullptr)) << method;
        ASSERT_EQ(target.GetSize(), 12) << method;
        for (int i = 0; i < 12; ++i)
            EXPECT_EQ(target.GetMemory()[i], 90) << method;
    }
    // Enlarging repeats lines: 2 source lines become 4.
    ASSERT_TRUE(target.CreateMemStream(0, 64, 0, nullptr));
    ASSERT_TRUE(reduction.CreateReductionStream(1, 2, &target, 1, 4, 1));
    ASSERT_TRUE(reduction.Open(kStreamWrite));
    const unsigned char lines[6] = {1, 1, 1, 2, 2, 2};
    ASSERT_TRUE(reduction.Write(lines, 6, nullptr));
    ASSERT_EQ(target.GetSize(), 12);
    // Each line is 3 bytes, so the output lines read 1, 1, 2, 2; offsets 3 and 6 pin down where
    // the repeat ends.
    EXPECT_EQ(target.GetMemory()[3], 1);
    EXPECT_EQ(target.GetMemory()[6], 2);
}

TEST(RasterStreams, PixelConversionChainsForTwoProperties)
{
    CMemStream target;
    ASSERT_TRUE(target.CreateMemStream(0, 64, 0, nullptr));
    CTransPixelStream convert;
    EXPECT_FALSE(convert.CreateTransPixelStream(&target, 4, 0x00, 0x33));
    // Going from 0x00 to 0x11 changes both channel count and sample width, hence the chain; 0x01
    // to 0x02 below manages without one.
    ASSERT_TRUE(convert.CreateTransPixelStream(&target, 2, 0x00, 0x11));
    EXPECT_TRUE(convert.HasChain());
    ASSERT_TRUE(convert.Open(kStreamWrite));
    const unsigned char gray[3] = {1, 2, 3};
    ASSERT_TRUE(convert.Write(gray, 3, nullptr));
    ASSERT_EQ(target.GetSize(), 3 * 3 * 2);
    uint16_t samples[9];
    std::memcpy(samples, target.GetMemory(), sizeof samples);
    // Each gray value is multiplied by 256 and repeated over three channels: 1 becomes 256 in
    // samples 0 to 2, and 3 becomes 768 in samples 6 to 8.
    EXPECT_EQ(samples[0], 256);
    EXPECT_EQ(samples[2], 256);
    EXPECT_EQ(samples[8], 768);

    ASSERT_TRUE(convert.CreateTransPixelStream(&target, 4, 0x01, 0x02));
    EXPECT_FALSE(convert.HasChain());
    unsigned char bgr[3];
    long done = 0;
    EXPECT_TRUE(TransRGBtoBGR8("\x01\x02\x03", bgr, 3, &done));
    EXPECT_EQ(bgr[0], 3);
    EXPECT_TRUE(TransRGBtoGray8("\x03\x06\x09", bgr, 3, &done));
    // The mean of 3, 6 and 9 is 6, and the count covers output bytes: three go in, one comes out.
    EXPECT_EQ(bgr[0], 6);
    EXPECT_EQ(done, 1);
}

TEST(FileShims, ReadOnlyHandlesAndBoundedCopies)
{
    orvello::test::TempDir dir;
    const auto path = dir.write("data.bin", "0123456789");
    EXPECT_EQ(CreateFile(path.c_str(), 0x40000000u), nullptr);
    EXPECT_EQ(CreateFile((dir / "missing").c_str(), GENERIC_READ), nullptr);
    HANDLE handle = CreateFile(path.c_str(), GENERIC_READ);
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(FS_GetFileSize(handle), 10);
    char bytes[4];
    EXPECT_TRUE(ReadFile(handle, bytes, 4));
    EXPECT_EQ(std::string(bytes, 4), "0123");
    // After the first read 6 bytes remain, so two more reads of 4 cannot both be filled; the chain
    // is false whatever the zero-length read returns.
    EXPECT_FALSE(ReadFile(handle, bytes, 0) && ReadFile(handle, bytes, 4) && ReadFile(handle, bytes, 4));
    EXPECT_TRUE(CloseHandle(handle));
    EXPECT_FALSE(CloseHandle(nullptr));
    EXPECT_EQ(FS_GetFileSize(nullptr), 0);

    char destination[6] = {'x', 'x', 'x', 'x', 'x', 'x'};
    // Five characters fill the count exactly and no terminator is written, so the sixth byte keeps
    // its x. A shorter source, as in the next call, does get terminated.
    lstrcpyn(destination, "abcde", 5);
    EXPECT_EQ(std::string(destination, 6), "abcdex");
    lstrcpyn(destination, "ab", 5);
    EXPECT_STREQ(destination, "ab");

    // The literal is split because a hex escape would otherwise swallow the following b as another
    // digit.
    const char text[] = "a\x93\xFA"
                        "b";
    // Stepping back from the b skips both 0x93 and 0xFA as one two-byte character, and at the
    // start of the text there is nothing before it, so null comes back.
    EXPECT_EQ(_tcsdec(text, text + 3), text + 1);
    EXPECT_EQ(_tcsdec(text, text + 1), text);
    EXPECT_EQ(_tcsdec(text, text), nullptr);
}
