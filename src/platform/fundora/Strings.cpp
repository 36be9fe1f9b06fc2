/*
 * Converts between Qt strings, C strings and Str255, and takes file names apart. The conversions
 * work on UTF-8 bytes and hand results with a size limit to Utf8Prefix or Str255. Results go to
 * the caller's output parameters or return values, and nothing is shared between calls.
 */
#include "platform/fundora/Strings.h"

#include "platform/foundation/StringTable.h"

#include <QLocale>
#include <cstring>

namespace platform {

void mfp_Str_GetLocalizedStrAsPStr(const QString& key, Str255& out)
{
    out = Str255(LocalizedString(key));
}

void mfp_Str_NSStr2PStr(const QString& text, Str255& out)
{
    out = Str255(text);
}

QString mfp_Str_PStr2NSStr(const Str255& text)
{
    return text.toQString();
}

void mfp_Str_PStrCopy(const Str255& source, Str255& target)
{
    target = source;
}

void mfp_Str_CStrCopy2PStr(const char* text, Str255& out)
{
    out = Str255(text);
}

// Copies at most size - 1 bytes and ends them with a zero byte: a buffer of 4 takes up to three
// bytes of text. With a null buffer or size 0 nothing is written.
void mfp_Str_PStrCopy2CStr(const Str255& text, char* buffer, std::size_t size)
{
    if (!buffer || size == 0)
        return;
    const std::string_view part = Utf8Prefix(text.utf8(), size - 1);
    std::memcpy(buffer, part.data(), part.size());
    buffer[part.size()] = '\0';
}

std::size_t mfp_Str_GetCStrLen(const char* text)
{
    return text ? std::strlen(text) : 0;
}

void mfp_Str_PStrMerge(Str255& target, const Str255& tail)
{
    target.append(tail.utf8());
}

// Compares bytes, so upper and lower case differ whatever mode is passed.
bool mfp_Str_PStrEqual(const Str255& a, const Str255& b, int /*mode*/)
{
    return a.utf8() == b.utf8();
}

QString mfp_Str_Path2NSStr(const Str255& name)
{
    return name.toQString();
}

// The tail has priority: ".jpg" takes 4 bytes and the base is cut to capacity - 4, so a long name
// keeps its extension.
void mfp_Str_NSStr2Path(const QString& base, const QString& tail, Str255& out)
{
    // Needs a name of its own because keptTail points into it until the append.
    const std::string tailBytes = tail.toStdString();
    const std::string_view keptTail = Utf8Prefix(tailBytes, Str255::capacity);
    out = Str255(Utf8Prefix(base.toStdString(), Str255::capacity - keptTail.size()));
    out.append(keptTail);
}

// Splits "Scan012.jpg" into "Scan", "012" and ".jpg"; joined again, the parts give the original
// name. A dot in first place does not start an extension, so ".012" gives ".", "012" and an empty
// extension. Without digits before the extension, `number` is empty.
void mfp_Str_SplitScanFileName(const Str255& name, Str255& stem, Str255& number, Str255& extension)
{
    const std::string& text = name.utf8();
    const std::size_t dot = text.rfind('.');
    const std::size_t stemEnd = dot == std::string::npos || dot == 0 ? text.size() : dot;
    std::size_t digits = stemEnd;
    while (digits > 0 && text[digits - 1] >= '0' && text[digits - 1] <= '9')
        --digits;
    stem = Str255(std::string_view(text).substr(0, digits));
    number = Str255(std::string_view(text).substr(digits, stemEnd - digits));
    extension = Str255(std::string_view(text).substr(stemEnd));
}

// Leaves out the dot, unlike the split above, and accepts one in first place: ".jpg" gives "jpg".
void mfp_Str_GetExtFromName(const Str255& name, Str255& extension)
{
    const std::string& text = name.utf8();
    const std::size_t dot = text.rfind('.');
    extension = dot == std::string::npos ? Str255() : Str255(std::string_view(text).substr(dot + 1));
}

QString mfp_Str_DateTimeRecToShortStr(const QDate& date)
{
    return date.isValid() ? QString::asprintf("%04d/%02d/%02d", date.year(), date.month(), date.day()) : QString();
}

// Uses Qt's default format, with units of 1024 and two decimals: 1536 gives "1.50 KiB" in an
// English locale.
QString mfp_Str_DataSizeStr(qint64 bytes)
{
    return QLocale().formattedDataSize(bytes);
}

} // namespace platform
