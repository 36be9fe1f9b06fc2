#pragma once

#include <QByteArray>
#include <QString>

namespace uikit {

// Cutting typed text to a limit, as plain functions. Byte lengths are those
// of the text in an 8-bit encoding: by default the locale's character set.
class LimitString {
public:
    struct Result {
        QString text;
        bool cut = false; // the text was over the limit (the caller beeps once)
    };

    // The locale's character set (nl_langinfo(CODESET)).
    static QByteArray defaultEncoding();

    // The text through the encoding and back (characters it cannot hold are
    // lost), then cut one character at a time until its bytes fit.
    static Result checkStringBytes(const QString& text, int limit, const QByteArray& encoding = defaultEncoding());
    // Cut one character at a time until at most `limit` characters remain.
    static Result checkStringLength(const QString& text, int limit);
    // Only the printable ASCII characters (U+0020 to U+007E), in order.
    static QString checkLimitString(const QString& text);
};

} // namespace uikit
