#pragma once

#include "platform/classic/ResultCodes.h"
#include "platform/emitra/ImageWriter.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform::emitra {

// Answered by TranscodeJpeg for a JPEG it does not take (CMYK, progressive
// output wanted, odd components): the caller decodes and encodes instead.
inline constexpr OSErr kTranscodeNotTaken = 1;

// Writes an upright YCbCr or grey JPEG (in memory) again as a JPEG at
// options.jpegQuality, with options' resolution and EXIF, without turning it
// into pixels: the decoder hands its colour planes straight to the encoder,
// iMCU row by iMCU row, so neither the colour conversion nor the resampling
// nor a whole-picture buffer is needed. The picture keeps its chroma
// sampling. kBadImageErr for damaged or truncated data.
OSErr TranscodeJpeg(
    const std::uint8_t* data, std::size_t size, const WriteOptions& options, std::vector<std::uint8_t>& out);

} // namespace platform::emitra
