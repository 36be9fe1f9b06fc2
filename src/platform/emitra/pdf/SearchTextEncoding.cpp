/*
 * Turns UTF-16 text into the bytes of a search text encoding. EncodeSearchText walks the text by
 * code points, drops control characters and hands the others one by one to appendCharacter, which
 * shares a single iconv converter for the whole call.
 */
#include "platform/emitra/pdf/SearchTextEncoding.h"

#include <iconv.h>

namespace platform::pdf {

namespace {

const char* iconvName(SearchTextEncoding encoding)
{
    switch (encoding) {
    case SearchTextEncoding::MacJapanese: return "CP932";
    case SearchTextEncoding::MacRoman: return "MACINTOSH";
    case SearchTextEncoding::Latin1: return "ISO-8859-1";
    }
    return "ISO-8859-1";
}

// One character at a time, so that a character the encoding lacks drops
// only itself.
void appendCharacter(iconv_t converter, const QByteArray& utf8, std::string& out)
{
    char buffer[8];
    char* in = const_cast<char*>(utf8.constData());
    size_t inLeft = size_t(utf8.size());
    char* outPtr = buffer;
    size_t outLeft = sizeof buffer;
    // Resets the converter, so that a character that failed leaves no state behind for the next
    // one.
    iconv(converter, nullptr, nullptr, nullptr, nullptr);
    if (iconv(converter, &in, &inLeft, &outPtr, &outLeft) == size_t(-1))
        return;
    out.append(buffer, size_t(outPtr - buffer));
}

} // namespace

std::string EncodeSearchText(const QString& text, SearchTextEncoding encoding)
{
    std::string out;
    iconv_t converter = iconv_open(iconvName(encoding), "UTF-8");
    // Without a converter the result is empty, the same as for text with nothing to encode.
    if (converter == iconv_t(-1))
        return out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t code = text.at(i).unicode();
        qsizetype length = 1;
        if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            code = QChar::surrogateToUcs4(text.at(i), text.at(i + 1));
            length = 2;
        }
        // Tabs and line breaks are dropped too, not turned into blanks.
        if (code >= 0x20 && code != 0x7F && !(code >= 0x80 && code < 0xA0))
            appendCharacter(converter, text.mid(i, length).toUtf8(), out);
        // Skips the second half of a surrogate pair.
        i += length - 1;
    }
    iconv_close(converter);
    // No conversion may produce a NUL, but the reader cuts text there: make sure.
    std::erase(out, '\0');
    return out;
}

} // namespace platform::pdf
