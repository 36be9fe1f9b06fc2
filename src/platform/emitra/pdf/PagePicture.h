#pragma once

#include "platform/classic/ResultCodes.h"
#include "platform/emitra/pdf/ByteStore.h"

#include <QImage>
#include <filesystem>
#include <memory>
#include <string>

namespace platform::pdf {

// A picture ready to become a PDF image: its encoded bytes and the image
// dictionary entries that describe them.
struct PdfImage {
    int width = 0;
    int height = 0;
    std::string colorSpace; // "/DeviceGray", "/DeviceRGB", "/DeviceCMYK"
    int bitsPerComponent = 8;
    std::string filter; // "/DCTDecode", "/FlateDecode", "/CCITTFaxDecode"
    std::string decodeParms; // a PDF dictionary, or empty
    std::string decode; // a PDF array, or empty
    ByteRange data;
};

// One page made from a picture file.
struct PagePicture {
    PdfImage image;
    double widthPoints = 0.0; // the picture's size at its resolution
    double heightPoints = 0.0;
    // The decoded picture at its full resolution, kept only when asked for
    // (text recognition), and its resolution.
    QImage picture;
    int pictureDpi = 72;
};

struct PagePictureOptions {
    int compressionMode = 0; // 0 normal, 1 high (at most 150 dpi, JPEG quality 50)
    bool keepPicture = false; // fill PagePicture::picture
    // Copy a JPEG embedded unchanged into `store` (the source may be gone by
    // the time the PDF is written) instead of reading it from its file then.
    bool copyUnchangedJpeg = false;
};

// Encodes `file` for a PDF page: a JPEG is taken unchanged (normal
// compression), other pictures losslessly (Flate; CCITT G4 for bilevel
// pictures when smaller); with high compression the picture is brought to
// at most 150 dpi and stored as JPEG at quality 50 (bilevel ones stay
// lossless). Encoded bytes go to `store`. fnfErr, ioErr (unreadable or not a
// picture), memFullErr, or the store's write error.
OSErr MakePagePicture(const std::filesystem::path& file, const PagePictureOptions& options,
    const std::shared_ptr<ByteStore>& store, PagePicture* page);

} // namespace platform::pdf
