#pragma once

#include "platform/classic/ResultCodes.h"
#include "platform/emitra/pdf/PagePicture.h"
#include "platform/emitra/pdf/SearchTextEncoding.h"

#include <string>
#include <vector>

namespace platform::pdf {

// A page made from a picture, waiting to be written.
struct PicturePage {
    PagePicture picture; // `picture.picture` is not used
    std::string textLayer; // content stream from TextLayerStream, or empty
    SearchTextEncoding encoding = SearchTextEncoding::MacRoman;
    int turnLeftDegrees = 0;
};

// Writes a PDF made of picture pages only straight to a file descriptor,
// in the same shape as PdfDocument's output (PDF 1.4, classic
// cross-reference table, "trailer <<" on its own line, flat page tree,
// uncompressed content streams, the family marker as page 1's first
// content stream). The picture bytes are copied by the kernel where it
// can, so large documents of JPEG pages cost little more than the copy.
OSErr WritePicturePdf(const std::vector<PicturePage>& pages, int fd);

} // namespace platform::pdf
