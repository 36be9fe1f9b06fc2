/*
 * Re-compresses a JPEG at another quality by passing the decoder's raw component planes to the
 * encoder, without colour conversion or chroma resampling. TranscodeJpeg owns the plane storage
 * and the output buffer and copies the result out on success. transcode runs both libjpeg objects
 * in step, one iMCU row per turn, with the input's size and sampling factors set on the output so
 * that the planes fit both sides.
 */
#include "platform/emitra/JpegTranscode.h"

#include "platform/ingesta/ImageFormat.h"
#include "platform/ingesta/JpegErrors.h"

#include <algorithm>
#include <array>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>

namespace platform::emitra {

namespace {

// The rows of one iMCU row of every component, and their storage.
struct Planes {
    std::vector<std::vector<JSAMPLE>> samples;
    // Pointers into samples, as arrays holds pointers into rows; resizing either vector after
    // setup would leave them dangling.
    std::vector<std::vector<JSAMPROW>> rows;
    std::array<JSAMPARRAY, MAX_COMPONENTS> arrays {};
};

// Only plain data lives in this frame across setjmp; both objects share one
// error manager and one jump.
OSErr transcode(const std::uint8_t* data, std::size_t size, int quality, int xdpi, int ydpi, Planes* planes,
    unsigned char** outData, unsigned long* outSize)
{
    // Zeroed so that the error branch can destroy both objects even if the jump comes before they
    // are created.
    jpeg_decompress_struct in {};
    jpeg_compress_struct out {};
    ingesta::JpegErrorJump error;
    in.err = error.install();
    out.err = &error.manager;
    if (setjmp(error.jump)) {
        jpeg_destroy_decompress(&in);
        jpeg_destroy_compress(&out);
        return ingesta::kBadImageErr;
    }
    jpeg_create_decompress(&in);
    jpeg_create_compress(&out);
    in.mem->max_memory_to_use = long(1) << 30;
    jpeg_mem_src(&in, data, static_cast<unsigned long>(size));
    jpeg_read_header(&in, TRUE);
    const bool grey = in.jpeg_color_space == JCS_GRAYSCALE && in.num_components == 1;
    const bool ycc = in.jpeg_color_space == JCS_YCbCr && in.num_components == 3;
    // An unsupported colour layout is answered with kTranscodeNotTaken whatever its size;
    // memFullErr is for a supported one beyond the decode limits.
    if (!(grey || ycc) || !ingesta::WithinDecodeLimits(in.image_width, in.image_height)) {
        jpeg_destroy_decompress(&in);
        jpeg_destroy_compress(&out);
        return grey || ycc ? memFullErr : kTranscodeNotTaken;
    }
    in.raw_data_out = TRUE;
    jpeg_start_decompress(&in);

    jpeg_mem_dest(&out, outData, outSize);
    out.image_width = in.image_width;
    out.image_height = in.image_height;
    out.input_components = in.num_components;
    out.in_color_space = in.jpeg_color_space;
    jpeg_set_defaults(&out);
    jpeg_set_quality(&out, quality, TRUE);
    out.raw_data_in = TRUE;
    // jpeg_set_defaults has chosen its own sampling factors, so the input's are copied after it
    // and before compression starts.
    for (int c = 0; c < in.num_components; ++c) {
        out.comp_info[c].h_samp_factor = in.comp_info[c].h_samp_factor;
        out.comp_info[c].v_samp_factor = in.comp_info[c].v_samp_factor;
    }
    if (xdpi > 0 && ydpi > 0) {
        out.density_unit = 1;
        out.X_density = UINT16(xdpi);
        out.Y_density = UINT16(ydpi);
    }
    jpeg_start_compress(&out, TRUE);

    // Both sides work in the same iMCU rows: the same picture size and sampling.
    const int rowsPerCall = in.max_v_samp_factor * DCTSIZE;
    // With 4:2:0 sampling a call covers 16 picture rows: 16 rows of luma and 8 of each chroma
    // plane. Widths are rounded up to whole blocks, so a grey picture 100 wide needs 13 blocks, or
    // 104 samples.
    for (int c = 0; c < in.num_components; ++c) {
        const jpeg_component_info& comp = in.comp_info[c];
        const std::size_t width = std::size_t(comp.width_in_blocks) * DCTSIZE;
        const std::size_t height = std::size_t(comp.v_samp_factor) * DCTSIZE;
        planes->samples[std::size_t(c)].assign(width * height, 0);
        planes->rows[std::size_t(c)].resize(height);
        for (std::size_t y = 0; y < height; ++y)
            planes->rows[std::size_t(c)][y] = planes->samples[std::size_t(c)].data() + y * width;
        planes->arrays[std::size_t(c)] = planes->rows[std::size_t(c)].data();
    }
    while (in.output_scanline < in.output_height) {
        if (jpeg_read_raw_data(&in, planes->arrays.data(), JDIMENSION(rowsPerCall)) == 0)
            break; // suspended: the data ran out
        jpeg_write_raw_data(&out, planes->arrays.data(), JDIMENSION(rowsPerCall));
    }
    // output_scanline moves in whole iMCU rows and may pass the end: height 100 in steps of 16
    // stops at 112. Finishing either object early would raise a libjpeg error.
    const bool complete = in.output_scanline >= in.output_height;
    if (complete) {
        jpeg_finish_decompress(&in);
        jpeg_finish_compress(&out);
    }
    // libjpeg can fill in for lost data and still reach the last row, so the flag is checked as
    // well as the row count.
    const bool truncated = error.truncated || !complete;
    jpeg_destroy_decompress(&in);
    jpeg_destroy_compress(&out);
    return truncated ? ingesta::kBadImageErr : noErr;
}

} // namespace

OSErr TranscodeJpeg(
    const std::uint8_t* data, std::size_t size, const WriteOptions& options, std::vector<std::uint8_t>& out)
{
    out.clear();
    // Kept outside transcode, because a longjmp there would skip the destructors of its vectors.
    Planes planes;
    planes.samples.resize(MAX_COMPONENTS);
    planes.rows.resize(MAX_COMPONENTS);
    unsigned char* encoded = nullptr;
    unsigned long encodedSize = 0;
    const OSErr err = transcode(data, size, std::clamp(options.jpegQuality, 1, 100), DpiField(options.xResolution),
        DpiField(options.yResolution), &planes, &encoded, &encodedSize);
    if (err == noErr && encoded)
        out.assign(encoded, encoded + encodedSize);
    std::free(encoded);
    return err;
}

} // namespace platform::emitra
