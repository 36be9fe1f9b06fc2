#pragma once

#include <cstdint>
#include <string>

namespace platform {

using OSType = std::uint32_t;

constexpr OSType FourCharCode(const char (&code)[5])
{
    return (static_cast<OSType>(static_cast<unsigned char>(code[0])) << 24) |
        (static_cast<OSType>(static_cast<unsigned char>(code[1])) << 16) |
        (static_cast<OSType>(static_cast<unsigned char>(code[2])) << 8) |
        static_cast<OSType>(static_cast<unsigned char>(code[3]));
}

// The four characters of `code`, for logs and property lists.
std::string FourCharText(OSType code);
// The code of a four-character text; 0 when `text` is not four bytes long.
OSType FourCharFromText(const std::string& text);

// File kinds the program reads and writes.
inline constexpr OSType kTypeJPEG = FourCharCode("JPEG");
inline constexpr OSType kTypeTIFF = FourCharCode("TIFF");
inline constexpr OSType kTypePICT = FourCharCode("PICT");
inline constexpr OSType kTypePDF = FourCharCode("PDF ");
inline constexpr OSType kTypePDFMultiPage = FourCharCode("PDFM");
inline constexpr OSType kTypePDFAppend = FourCharCode("PDFA");

} // namespace platform
