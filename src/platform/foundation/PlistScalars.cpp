/*
 * Converts the text of one property list scalar into a QVariant, with the branch chosen by element
 * name. A branch that succeeds sets `out`; one that fails leaves `out` untouched and sets
 * `problem`.
 */
#include "platform/foundation/PlistScalars.h"

#include <QByteArray>
#include <QDateTime>
#include <QTimeZone>

namespace platform::plist {

bool PlistScalarFromText(QStringView element, const QString& text, QVariant& out, QString& problem)
{
    if (element == u"string") {
        out = text;
        return true;
    }
    if (element == u"integer") {
        bool ok = false;
        qint64 number = text.trimmed().toLongLong(&ok);
        // Numbers above the signed 64-bit range are read as unsigned and keep their bits:
        // 18446744073709551615 is stored as -1.
        if (!ok)
            number = static_cast<qint64>(text.trimmed().toULongLong(&ok));
        if (!ok) {
            problem = QStringLiteral("bad integer");
            return false;
        }
        out = number;
        return true;
    }
    if (element == u"real") {
        bool ok = false;
        const double number = text.trimmed().toDouble(&ok);
        if (!ok) {
            problem = QStringLiteral("bad real");
            return false;
        }
        out = number;
        return true;
    }
    if (element == u"date") {
        QDateTime date = QDateTime::fromString(text.trimmed(), Qt::ISODate);
        if (!date.isValid()) {
            problem = QStringLiteral("bad date");
            return false;
        }
        // Keeps the instant and changes only the zone: 12:00+02:00 becomes 10:00 UTC.
        out = date.toTimeZone(QTimeZone::utc());
        return true;
    }
    if (element == u"data") {
        // Characters outside the Base64 alphabet, such as line breaks and indentation, are
        // skipped, so this branch reports no problem.
        const auto decoded = QByteArray::fromBase64Encoding(text.toLatin1(), QByteArray::IgnoreBase64DecodingErrors);
        out = decoded.decoded;
        return true;
    }
    problem = QStringLiteral("unknown element <%1>").arg(element.toString());
    return false;
}

} // namespace platform::plist
