#pragma once

#include "platform/emitra/pdf/OcrWords.h"
#include "platform/emitra/pdf/SearchTextEncoding.h"

#include <QSize>
#include <string>
#include <vector>

namespace platform::pdf {

// Resource name of the text layer's font on every page.
inline constexpr const char* kTextFontName = "/OrvF1";

// The font dictionary (PDF syntax) whose encoding matches `encoding`.
std::string TextLayerFontDictionary(SearchTextEncoding encoding);

// A content stream of invisible text (render mode 3) laid over a page of
// `pagePoints` made from a picture of `pixels`: each word at its box, one
// "<hex> Tj" per line, written in `encoding` and followed by a space, so
// that words read apart when pages are searched. Starts with "BT"; empty
// when no word survives the encoding.
std::string TextLayerStream(const std::vector<OcrWord>& words, QSize pixels, double pageWidthPoints,
    double pageHeightPoints, SearchTextEncoding encoding);

// Number in PDF syntax (no exponent, '.' whatever the locale).
std::string PdfNumber(double value);

} // namespace platform::pdf
