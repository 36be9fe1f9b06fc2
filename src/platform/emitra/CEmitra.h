#pragma once

#include "platform/classic/FileRef.h"
#include "platform/classic/ResultCodes.h"
#include "platform/ingesta/ImageGeometry.h"

#include <cstdint>
#include <exiv2/exif.hpp>
#include <optional>
#include <vector>

namespace platform {

// Picture writers of the export layer. Every output is written under a
// temporary name in its folder and moved over the destination only when
// complete, so a failure leaves the destination (and a source written in
// place) as it was. The JPEG quality and the pending EXIF are one
// process-wide setting; the correction worker's calls do not use it.
class CEmitra {
public:
    // JPEG quality of the three levels 0, 1, 2.
    static constexpr int kJPEGQualities[3] = {60, 80, 95};
    // Option bits of CompensateImageSpin.
    static constexpr int kStraightenTilt = 2;
    static constexpr int kTurnByTextDirection = 4;

    // Writes `source` in the format of `destination`'s extension (.jpg, .tif,
    // .pct, .png, .pnm, .pdf): a JPEG takes the quality level and the pending
    // EXIF; a PDF source is copied to a PDF as it is.
    static OSErr ConvertFile(const FSSpec& source, const FSSpec& destination);
    static OSErr ConvertToPDF(const FSSpec& source, const FSSpec& destination);
    // Fits the picture into rect's width x height (right, bottom) keeping its
    // aspect ratio, never enlarging; destination may be the source.
    static OSErr ResizeFile(const FSSpec& source, const FSSpec& destination, const PixelRect& rect);
    // Joins the two halves of a stitch into `first`: each half turned by 180
    // degrees when asked, the second placed at `offset` (x right, y up, in
    // units of the first half's size, relative to lying right of the first),
    // the half in front drawn last, then cropped by `crop` (top, left, bottom,
    // right as fractions of the joined area from its top-left). `first` is
    // replaced only when the merged page is complete.
    static OSErr DoMergeFile(const FSSpec& first, const FSSpec& second, bool rotateFirst, bool rotateSecond,
        bool firstInFront, const float offset[2], const float crop[4]);
    // PDFs: one page per source in order; a multi-page PDF built page by
    // page (Discard removes what an abandoned run made); pages appended to a
    // PDF; the compression (1 high) and correction bits (2 tilt, 4 text
    // direction) of the pages that follow.
    static OSErr ExportToPDF(
        const std::vector<FSSpec>& sources, const FSSpec& destination, bool searchable, int regionCode);
    static OSErr ExportToMultiPDFOpen(const FSSpec& destination, bool searchable, int regionCode);
    static OSErr ExportToMultiPDFBody(const FSSpec& source);
    static OSErr ExportToMultiPDFClose();
    static OSErr ExportToMultiPDFDiscard();
    static OSErr AddToPDF(const FSSpec& pdf, const FSSpec& newPages);
    // The pages of `pdf` (only read) and then those of `newPages`, written to
    // the new file `destination`.
    static OSErr AddToPDF(const FSSpec& pdf, const FSSpec& newPages, const FSSpec& destination);
    static void SetPDFCompressionMode(std::int16_t mode);
    static void SetPDFExportOption(std::int16_t correctionBits);

    // Straightens the page (bit 2) and turns it upright by its text (bit 4),
    // rewriting it in place. `region` picks the language tables; the text
    // direction itself needs only the orientation data.
    static OSErr CompensateImageSpin(const FSSpec& page, std::int16_t region, std::int16_t bits);

    // The EXIF the next JPEGs carry; nullopt for none.
    static void SetUserData(std::optional<Exiv2::ExifData> exif);
    // Quality level 0..2 of later JPEGs (other values keep level 1).
    static void SetJPEGCompressionMode(std::int16_t mode);

    // The current JPEG quality (for the other writers of the layer).
    static int CurrentJPEGQuality();
};

} // namespace platform
