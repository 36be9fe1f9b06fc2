/*
 * Builds the text layer of a page as PDF syntax. TextLayerStream encodes each word, scales its
 * pixel box to points and writes font size, stretch, position and text, with numbers formatted by
 * PdfNumber. The page must use the dictionary from TextLayerFontDictionary for the same encoding,
 * or the bytes would be read as other characters.
 */
#include "platform/emitra/pdf/TextLayer.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace platform::pdf {

std::string PdfNumber(double value)
{
    if (!std::isfinite(value))
        value = 0.0;
    char buffer[64];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 3);
    if (error != std::errc())
        return "0";
    std::string text(buffer, end);
    if (text.find('.') != std::string::npos) {
        // The loop ends at the point at the latest, so 100.000 becomes 100 and 12.500 becomes
        // 12.5.
        while (text.back() == '0')
            text.pop_back();
        if (text.back() == '.')
            text.pop_back();
    }
    // A tiny negative value such as -0.0004 rounds to -0.000 and is cut to "-0".
    return text == "-0" ? "0" : text;
}

std::string TextLayerFontDictionary(SearchTextEncoding encoding)
{
    switch (encoding) {
    case SearchTextEncoding::MacRoman:
        return "<< /Type /Font /Subtype /Type1 /BaseFont /Courier /Encoding /MacRomanEncoding >>";
    case SearchTextEncoding::Latin1:
        return "<< /Type /Font /Subtype /Type1 /BaseFont /Courier /Encoding /WinAnsiEncoding >>";
    case SearchTextEncoding::MacJapanese:
        return "<< /Type /Font /Subtype /Type0 /BaseFont /Ryumin-Light /Encoding /90ms-RKSJ-H"
               " /DescendantFonts [ << /Type /Font /Subtype /CIDFontType0 /BaseFont /Ryumin-Light"
               " /CIDSystemInfo << /Registry (Adobe) /Ordering (Japan1) /Supplement 2 >> /DW 1000"
               " /FontDescriptor << /Type /FontDescriptor /FontName /Ryumin-Light /Flags 6"
               " /FontBBox [ -170 -331 1024 903 ] /ItalicAngle 0 /Ascent 723 /Descent -241"
               " /CapHeight 709 /StemV 69 >> >> ] >>";
    }
    return {};
}

namespace {

// Advance of one byte of text in text space units per unit of font size:
// Courier is 600/1000 for every glyph; in the Japanese encoding a byte is
// half of a full-width character.
double advancePerByte(SearchTextEncoding encoding)
{
    return encoding == SearchTextEncoding::MacJapanese ? 0.5 : 0.6;
}

std::string hex(std::string_view bytes)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(bytes.size() * 2 + 2);
    out += '<';
    for (unsigned char c : bytes) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    out += '>';
    return out;
}

} // namespace

std::string TextLayerStream(const std::vector<OcrWord>& words, QSize pixels, double pageWidthPoints,
    double pageHeightPoints, SearchTextEncoding encoding)
{
    if (pixels.width() <= 0 || pixels.height() <= 0)
        return {};
    const double scaleX = pageWidthPoints / pixels.width();
    const double scaleY = pageHeightPoints / pixels.height();
    std::string body;
    for (const OcrWord& word : words) {
        const std::string encoded = EncodeSearchText(word.text, encoding);
        if (encoded.empty())
            continue;
        const double x = word.box.left() * scaleX;
        const double width = (word.box.width()) * scaleX;
        const double height = std::max(1.0, word.box.height() * scaleY);
        // PDF counts from the bottom edge, and QRect's bottom() is the last row inside the box,
        // hence the + 1. At 0.5 points per pixel on an 800 point page, a bottom of 139 gives 730.
        const double baseline = pageHeightPoints - (word.box.bottom() + 1) * scaleY;
        const double natural = height * advancePerByte(encoding) * double(encoded.size());
        // Stretches the word to its box: 5 Courier bytes at height 20 are 60 points wide, so a box
        // of 120 points gives 200 percent.
        const double stretch = std::clamp(natural > 0 ? 100.0 * width / natural : 100.0, 1.0, 1000.0);
        body += std::string(kTextFontName) + " " + PdfNumber(height) + " Tf\n";
        body += PdfNumber(stretch) + " Tz\n";
        // Sets the position absolutely, so no word depends on the one before.
        body += "1 0 0 1 " + PdfNumber(x) + " " + PdfNumber(baseline) + " Tm\n";
        // The blank is not counted in the stretch, so it falls behind the box.
        body += hex(encoded + " ") + " Tj\n";
    }
    if (body.empty())
        return {};
    return "BT\n3 Tr\n" + body + "ET\n";
}

} // namespace platform::pdf
