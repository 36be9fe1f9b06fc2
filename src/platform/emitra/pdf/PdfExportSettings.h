#pragma once

#include "platform/classic/ResultCodes.h"

#include <filesystem>
#include <functional>

namespace platform::pdf {

// Bits of the page correction option.
inline constexpr int kCorrectTilt = 2;
inline constexpr int kCorrectTextDirection = 4;

// Corrects a picture in place: `copy` is a private copy of the page picture
// (same extension) that the writer embeds afterwards and then deletes. The
// image layer's tilt and text-direction correction is wired in here.
using PagePreparer = std::function<OSErr(const std::filesystem::path& copy, int regionCode, int correctionBits)>;

// The process-wide PDF settings that later PDF pages follow.
struct PdfExportSettings {
    int compressionMode = 0; // 0 normal, 1 high compression
    int correctionBits = 0; // kCorrectTilt | kCorrectTextDirection
    PagePreparer preparer;
};

// 0 normal, 1 high compression; other values count as 0.
void SetPDFCompressionMode(int mode);
// Correction bits of later PDF pages (2 tilt, 4 text direction); other bits are ignored.
void SetPDFExportOption(int correctionBits);
void SetPDFPagePreparer(PagePreparer preparer);

PdfExportSettings CurrentPdfExportSettings();

} // namespace platform::pdf
