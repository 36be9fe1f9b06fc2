/*
 * Cuts text to a byte or character limit and filters it to printable ASCII, keeping no state
 * between calls. Byte limits rest on iconv: the text is converted from UTF-8 to the target
 * encoding, the result is measured, and characters come off the end until it fits.
 */
#include "uikit/LimitString.h"

#include <cerrno>
#include <iconv.h>
#include <langinfo.h>
#include <optional>

namespace uikit {

namespace {

// `input` converted from one encoding to another, dropping what the target
// cannot hold; nothing when the conversion is not available.
std::optional<QByteArray> Convert(const QByteArray& input, const QByteArray& from, const QByteArray& to)
{
    iconv_t cd = iconv_open((to + "//IGNORE").constData(), from.constData());
    if (cd == reinterpret_cast<iconv_t>(-1))
        return std::nullopt;
    QByteArray source = input;
    QByteArray output;
    // Four output bytes for each input byte plus 16 spare: 3 input bytes get a buffer of 28.
    output.resize(source.size() * 4 + 16);
    char* in = source.data();
    std::size_t inLeft = std::size_t(source.size());
    char* out = output.data();
    std::size_t outLeft = std::size_t(output.size());
    while (inLeft > 0) {
        if (iconv(cd, &in, &inLeft, &out, &outLeft) != std::size_t(-1))
            break;
        // iconv moves `in` and `inLeft` itself, so after a skipped byte the loop resumes where
        // conversion stopped. With EILSEQ and no input left there is nothing to skip, and the loop
        // condition ends the loop.
        if (errno == EILSEQ && inLeft > 0) {
            // Skip the byte that cannot be converted.
            ++in;
            --inLeft;
        } else if (errno != EILSEQ) {
            break;
        }
    }
    // A null input flushes the shift state: encodings such as ISO-2022-JP may need a closing
    // escape sequence, which counts towards the byte length.
    iconv(cd, nullptr, nullptr, &out, &outLeft);
    iconv_close(cd);
    output.resize(qsizetype(out - output.data()));
    return output;
}

qsizetype ByteLength(const QString& text, const QByteArray& encoding)
{
    const auto bytes = Convert(text.toUtf8(), "UTF-8", encoding);
    // Without a converter for the encoding, the UTF-8 length stands in.
    return bytes ? bytes->size() : text.toUtf8().size();
}

// Removes the last character (a surrogate pair counts as one).
void DropLast(QString& text)
{
    const qsizetype size = text.size();
    const bool pair = size >= 2 && text.at(size - 1).isLowSurrogate() && text.at(size - 2).isHighSurrogate();
    text.chop(pair ? 2 : 1);
}

// A letter followed by an emoji is three UTF-16 units but two characters. A lone surrogate counts
// as one, in agreement with DropLast, so each drop lowers the count by exactly one.
qsizetype CharacterCount(const QString& text)
{
    qsizetype count = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!(text.at(i).isLowSurrogate() && i > 0 && text.at(i - 1).isHighSurrogate()))
            ++count;
    }
    return count;
}

} // namespace

QByteArray LimitString::defaultEncoding()
{
    const char* codeset = nl_langinfo(CODESET);
    return codeset && *codeset ? QByteArray(codeset) : QByteArray("UTF-8");
}

LimitString::Result LimitString::checkStringBytes(const QString& text, int limit, const QByteArray& encoding)
{
    Result result;
    const auto encoded = Convert(text.toUtf8(), "UTF-8", encoding);
    const auto back = encoded ? Convert(*encoded, encoding, "UTF-8") : std::nullopt;
    result.text = back ? QString::fromUtf8(*back) : text;
    if (ByteLength(result.text, encoding) <= limit)
        return result;
    // Characters lost in the round trip do not set this flag; exceeding the byte limit does. In
    // UTF-8 with a limit of 4, "ééé" takes 6 bytes and is cut to "éé".
    result.cut = true;
    while (!result.text.isEmpty() && ByteLength(result.text, encoding) > limit)
        DropLast(result.text);
    return result;
}

LimitString::Result LimitString::checkStringLength(const QString& text, int limit)
{
    Result result {text, false};
    if (CharacterCount(text) <= limit)
        return result;
    result.cut = true;
    // A negative limit is treated as zero; the count cannot fall below zero, so the loop would
    // otherwise not end.
    while (CharacterCount(result.text) > std::max(limit, 0))
        DropLast(result.text);
    return result;
}

QString LimitString::checkLimitString(const QString& text)
{
    QString kept;
    for (const QChar c : text) {
        if (c.unicode() >= 0x20 && c.unicode() <= 0x7E)
            kept.append(c);
    }
    return kept;
}

} // namespace uikit
