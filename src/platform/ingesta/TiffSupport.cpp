/*
 * Opens TIFFs with libtiff for reading from a file or from memory, or for writing to a file, and
 * tells whether an open one has the plain layout. For memory, libtiff calls the procs below with a
 * MemoryStream that keeps its place in the caller's bytes. Those bytes are not copied, so they
 * must outlive the handle.
 */
#include "platform/ingesta/TiffSupport.h"

#include <cstring>
#include <mutex>

namespace platform::ingesta {

namespace {

void silenceLibtiff()
{
    // The handlers are global to the process, and threads may open files at the same time, so they
    // are set exactly once.
    static std::once_flag once;
    std::call_once(once, [] {
        TIFFSetWarningHandler(nullptr);
        TIFFSetErrorHandler(nullptr);
    });
}

struct MemoryStream {
    const std::uint8_t* data;
    std::size_t size;
    std::size_t at = 0;
};

tsize_t readProc(thandle_t handle, tdata_t buffer, tsize_t count)
{
    auto* stream = static_cast<MemoryStream*>(handle);
    if (count < 0 || stream->at > stream->size)
        return -1;
    // A read near the end is cut short: 100 bytes asked for at offset 90 of 120 gives 30.
    const std::size_t n = std::min<std::size_t>(std::size_t(count), stream->size - stream->at);
    std::memcpy(buffer, stream->data + stream->at, n);
    stream->at += n;
    return tsize_t(n);
}

tsize_t writeProc(thandle_t, tdata_t, tsize_t)
{
    return -1;
}

toff_t seekProc(thandle_t handle, toff_t offset, int whence)
{
    auto* stream = static_cast<MemoryStream*>(handle);
    std::uint64_t base = 0;
    if (whence == SEEK_CUR)
        base = stream->at;
    else if (whence == SEEK_END)
        base = stream->size;
    const std::uint64_t target = base + offset;
    // The first test catches a sum that wrapped around. Seeking exactly to the end is allowed, and
    // a read there gives 0 bytes.
    if (target < base || target > stream->size)
        return toff_t(-1);
    stream->at = std::size_t(target);
    return target;
}

int closeProc(thandle_t)
{
    // The stream is not freed here; that is left to freeStream, which the handle's closer carries.
    return 0;
}

void freeStream(void* stream)
{
    delete static_cast<MemoryStream*>(stream);
}

toff_t sizeProc(thandle_t handle)
{
    return static_cast<MemoryStream*>(handle)->size;
}

int mapProc(thandle_t, tdata_t*, toff_t*)
{
    // Zero tells libtiff that the data cannot be mapped, so it goes through readProc.
    return 0;
}
void unmapProc(thandle_t, tdata_t, toff_t)
{
}

} // namespace

TiffHandle OpenTiffFile(const std::filesystem::path& path)
{
    silenceLibtiff();
    // The m turns off memory mapping, so a file that shrinks while open gives a read error and not
    // a memory fault.
    return TiffHandle(TIFFOpen(path.c_str(), "rm"));
}

TiffHandle OpenTiffMemory(const std::uint8_t* data, std::size_t size)
{
    silenceLibtiff();
    auto* stream = new MemoryStream {data, size};
    TIFF* tiff =
        TIFFClientOpen("memory", "rm", stream, readProc, writeProc, seekProc, closeProc, sizeProc, mapProc, unmapProc);
    if (!tiff) {
        // No handle has taken the stream over yet, so it is deleted here.
        delete stream;
        return {};
    }
    return TiffHandle(tiff, TiffCloser {freeStream, stream});
}

TiffHandle CreateTiffFile(const std::filesystem::path& path)
{
    silenceLibtiff();
    return TiffHandle(TIFFOpen(path.c_str(), "w"));
}

int PlainSamplesPerPixel(TIFF* tiff)
{
    std::uint16_t bits = 0, samples = 0, planar = 0, photometric = 0, orientation = 0, extra = 0;
    std::uint16_t* extraTypes = nullptr;
    if (TIFFIsTiled(tiff) || !TIFFGetField(tiff, TIFFTAG_PHOTOMETRIC, &photometric))
        return 0;
    // Tags left out of the file take the standard's defaults, such as top-left orientation.
    // Photometric has no default and is therefore required above, and a missing extra-samples tag
    // leaves the count at 0.
    TIFFGetFieldDefaulted(tiff, TIFFTAG_BITSPERSAMPLE, &bits);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_SAMPLESPERPIXEL, &samples);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_PLANARCONFIG, &planar);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_ORIENTATION, &orientation);
    TIFFGetField(tiff, TIFFTAG_EXTRASAMPLES, &extra, &extraTypes);
    if (bits != 8 || planar != PLANARCONFIG_CONTIG || orientation != ORIENTATION_TOPLEFT || extra != 0)
        return 0;
    if (photometric == PHOTOMETRIC_RGB && samples == 3)
        return 3;
    if (photometric == PHOTOMETRIC_MINISBLACK && samples == 1)
        return 1;
    return 0;
}

} // namespace platform::ingesta
