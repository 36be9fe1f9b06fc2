/*
 * Converts between a 32-bit code and its four characters, the first in the highest byte.
 */
#include "platform/classic/FourCharCode.h"

namespace platform {

std::string FourCharText(OSType code)
{
    return {static_cast<char>(code >> 24), static_cast<char>((code >> 16) & 0xFF),
        static_cast<char>((code >> 8) & 0xFF), static_cast<char>(code & 0xFF)};
}

OSType FourCharFromText(const std::string& text)
{
    if (text.size() != 4)
        return 0;
    OSType code = 0;
    // Without the unsigned cast, a byte above 0x7F would sign-extend over the earlier characters.
    for (const char c : text)
        code = (code << 8) | static_cast<unsigned char>(c);
    return code;
}

} // namespace platform
