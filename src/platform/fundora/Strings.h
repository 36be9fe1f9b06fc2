#pragma once

#include "platform/classic/PascalString.h"

#include <QDate>
#include <QString>
#include <cstddef>

// Text helpers of the common utilities. Length-prefixed strings are
// platform::Str255 (UTF-8, cut on a character boundary).
namespace platform {

// The localised text of `key` (default table), cut to 255 bytes.
void mfp_Str_GetLocalizedStrAsPStr(const QString& key, Str255& out);
void mfp_Str_NSStr2PStr(const QString& text, Str255& out);
QString mfp_Str_PStr2NSStr(const Str255& text);
void mfp_Str_PStrCopy(const Str255& source, Str255& target);
void mfp_Str_CStrCopy2PStr(const char* text, Str255& out);
// Copies into a zero-terminated buffer of `size` bytes, cut on a character boundary.
void mfp_Str_PStrCopy2CStr(const Str255& text, char* buffer, std::size_t size);
std::size_t mfp_Str_GetCStrLen(const char* text);
// Appends `tail` to `target` as far as it fits.
void mfp_Str_PStrMerge(Str255& target, const Str255& tail);
// Exact byte comparison (printer names and network addresses).
bool mfp_Str_PStrEqual(const Str255& a, const Str255& b, int mode);
QString mfp_Str_Path2NSStr(const Str255& name);
// `base` followed by `tail` as one name; when both do not fit, the base is
// shortened so that the tail (the number and extension) survives.
void mfp_Str_NSStr2Path(const QString& base, const QString& tail, Str255& out);
// Splits "IMG_0012.jpg" into the stem "IMG_", the number "0012" and the extension ".jpg".
void mfp_Str_SplitScanFileName(const Str255& name, Str255& stem, Str255& number, Str255& extension);
// The text after the last "." (without the dot); empty when there is none.
void mfp_Str_GetExtFromName(const Str255& name, Str255& extension);
// A date as "%Y/%m/%d".
QString mfp_Str_DateTimeRecToShortStr(const QDate& date);
QString mfp_Str_DataSizeStr(qint64 bytes);

} // namespace platform
