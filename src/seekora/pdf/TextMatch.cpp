/*
 * Converts bytes to code points or UTF-8 and looks for one text in another. Legacy character sets
 * go through iconv, while UTF-8 has its own decoder, shared by the strict and the replacing
 * variant. The UTF-8 search decodes both sides and compares code points, folded one by one when
 * case does not count. No state is kept between calls, so they may come in any order.
 */
#include "pdf/TextMatch.h"

#include <algorithm>
#include <cerrno>
#include <iconv.h>
#include <vector>

namespace seekora {

namespace {

// The whole of `bytes` converted from `from` to `to`; nullopt when iconv
// knows neither or the bytes do not convert completely.
std::optional<std::string> Iconv(std::string_view bytes, const char* from, const char* to)
{
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1))
        return std::nullopt;
    // Four output bytes for one input byte plus 16, so 3 bytes get a buffer of 28. If the result
    // does not fit, iconv returns -1 and the answer is nullopt, not a cut text.
    std::string out(bytes.size() * 4 + 16, '\0');
    char* in = const_cast<char*>(bytes.data());
    size_t inLeft = bytes.size();
    char* outPtr = out.data();
    size_t outLeft = out.size();
    const size_t result = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
    // Closed before the result is judged, so that the failure path frees the descriptor too.
    iconv_close(cd);
    if (result == static_cast<size_t>(-1) || inLeft != 0)
        return std::nullopt;
    out.resize(out.size() - outLeft);
    return out;
}

std::optional<std::u32string> DecodeWithIconv(std::string_view bytes, const char* charset)
{
    const auto utf32 = Iconv(bytes, charset, "UTF-32LE");
    if (!utf32)
        return std::nullopt;
    std::u32string text;
    text.reserve(utf32->size() / 4);
    for (size_t i = 0; i + 4 <= utf32->size(); i += 4) {
        const auto* b = reinterpret_cast<const unsigned char*>(utf32->data() + i);
        // Joining the bytes by hand makes the result independent of the host's byte order: 41 30
        // 00 00 gives 0x3041. The cast keeps b[3] from being shifted into the sign bit of an int.
        text.push_back(static_cast<char32_t>(b[0] | b[1] << 8 | b[2] << 16 | static_cast<uint32_t>(b[3]) << 24));
    }
    return text;
}

std::optional<std::string> IconvToUtf8(std::string_view bytes, const char* charset)
{
    return Iconv(bytes, charset, "UTF-8");
}

bool IsAscii(std::string_view bytes)
{
    return std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// The length of the well-formed sequence that starts at `at` (its code point in
// `value`), or 0 when the bytes there are not one; `bad` then gets how many bytes
// make the longest start of a sequence that could still have been well formed,
// which one replacement character stands for.
size_t Utf8Sequence(std::string_view bytes, size_t at, char32_t* value, size_t* bad)
{
    // The caller must keep `at` below the size; the decoding loop does so by its condition.
    const auto c = static_cast<unsigned char>(bytes[at]);
    *bad = 1;
    if (c < 0x80) {
        *value = c;
        return 1;
    }
    size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    // C0 and C1 could only start overlong forms and 80 to BF only continue a character, so these
    // fall to the last branch as one bad byte.
    if (c >= 0xC2 && c <= 0xDF) {
        length = 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
        length = 3;
        low = c == 0xE0 ? 0xA0 : 0x80; // no overlong forms
        high = c == 0xED ? 0x9F : 0xBF; // no surrogates
    } else if (c >= 0xF0 && c <= 0xF4) {
        length = 4;
        low = c == 0xF0 ? 0x90 : 0x80;
        high = c == 0xF4 ? 0x8F : 0xBF; // nothing beyond U+10FFFF
    } else {
        return 0;
    }
    char32_t code = c & (0xFF >> (length + 1));
    // A narrowed range holds for the second byte only, so the loop header resets it. E2 82 AC
    // builds 0x2, then 0x82, then 0x20AC.
    for (size_t k = 1; k < length; ++k, low = 0x80, high = 0xBF) {
        if (at + k >= bytes.size())
            return 0;
        const auto next = static_cast<unsigned char>(bytes[at + k]);
        // The byte that does not fit is left out of `bad`, so decoding resumes at it: E2 82 41
        // gives one U+FFFD and then the letter A.
        if (next < low || next > high)
            return 0;
        *bad = k + 1;
        code = code << 6 | (next & 0x3F);
    }
    *value = code;
    return length;
}

// UTF-8 to code points; an ill-formed sequence becomes U+FFFD when `replace`, else ends the decoding.
std::optional<std::u32string> DecodeUtf8With(std::string_view bytes, bool replace)
{
    std::u32string text;
    text.reserve(bytes.size());
    for (size_t i = 0; i < bytes.size();) {
        char32_t value = 0;
        size_t bad = 0;
        const size_t length = Utf8Sequence(bytes, i, &value, &bad);
        if (length == 0 && !replace)
            return std::nullopt;
        text.push_back(length ? value : U'\uFFFD');
        // `bad` is at least 1, so the loop advances even over a byte that starts nothing.
        i += length ? length : bad;
    }
    return text;
}

} // namespace

std::optional<std::u32string> DecodeUtf8(std::string_view bytes)
{
    return DecodeUtf8With(bytes, false);
}

std::u32string DecodeUtf8Replacing(std::string_view bytes)
{
    // With `replace` set the decoder has no path to nullopt, so there is a value to take.
    return *DecodeUtf8With(bytes, true);
}

std::optional<std::u32string> DecodeText(std::string_view bytes, unsigned long encoding)
{
    // ASCII bytes take this path under every encoding value, even an unknown one; the switch below
    // sees only texts with a byte of 0x80 or more.
    if (encoding == kSearchEncodingISOLatin1 || IsAscii(bytes)) {
        std::u32string text;
        text.reserve(bytes.size());
        for (char c : bytes)
            text.push_back(static_cast<unsigned char>(c));
        return text;
    }
    switch (encoding) {
    case kSearchEncodingMacRoman: return DecodeWithIconv(bytes, "MACINTOSH");
    case kSearchEncodingMacJapanese: return DecodeWithIconv(bytes, "CP932");
    case kSearchEncodingShiftJISX0213: return DecodeWithIconv(bytes, "SHIFT_JISX0213");
    default: return std::nullopt;
    }
}

std::optional<std::string> ConvertToUtf8(std::string_view bytes, const char* charset)
{
    return charset ? IconvToUtf8(bytes, charset) : std::nullopt;
}

std::string PlainTextToUtf8(std::string_view bytes)
{
    // The choice is made for the whole text: one ill-formed sequence and all of it is read as
    // Latin 1.
    if (DecodeUtf8(bytes))
        return std::string(bytes);
    std::string text;
    for (char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x80) {
            text += c;
        } else {
            // Two bytes are enough for 0x80 to 0xFF: E9 becomes C3 A9.
            text += static_cast<char>(0xC0 | b >> 6);
            text += static_cast<char>(0x80 | (b & 0x3F));
        }
    }
    return text;
}

// One code point gives exactly one, so folding keeps the length of a text and ß does not match ss.
char32_t FoldCase(char32_t c)
{
    if (c < 0x80)
        return c >= 'A' && c <= 'Z' ? c + 0x20 : c;
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7)
        return c + 0x20;
    // Capitals are even in these ranges, so 0x100 gives 0x101 and 0x101 stays. In the ranges of
    // the next test they are odd: 0x139 gives 0x13A.
    if ((c >= 0x100 && c <= 0x137) || (c >= 0x14A && c <= 0x177))
        return c | 1;
    if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E))
        return (c & 1) ? c + 1 : c;
    if (c >= 0x391 && c <= 0x3A9 && c != 0x3A2)
        return c + 0x20;
    if (c >= 0x410 && c <= 0x42F)
        return c + 0x20;
    if (c >= 0x400 && c <= 0x40F)
        return c + 0x50;
    if (c >= 0xFF21 && c <= 0xFF3A)
        return c + 0x20;
    return c;
}

bool ContainsText(std::u32string_view text, std::u32string_view keyword, bool caseSensitive)
{
    // Needed for an empty text, where std::search would return the end and report no match.
    if (keyword.empty())
        return true;
    if (caseSensitive)
        return text.find(keyword) != std::u32string_view::npos;
    const auto equal = [](char32_t a, char32_t b) { return FoldCase(a) == FoldCase(b); };
    return std::search(text.begin(), text.end(), keyword.begin(), keyword.end(), equal) != text.end();
}

bool ContainsUtf8(std::string_view text, std::string_view keyword, bool caseSensitive)
{
    const auto decodedKeyword = DecodeUtf8(keyword);
    // The keyword comes first, so the text is not decoded at all when the keyword is ill-formed.
    return decodedKeyword && ContainsText(DecodeUtf8Replacing(text), *decodedKeyword, caseSensitive);
}

} // namespace seekora
