/*
 * Turns slash-separated date text into a QDate, checking the pattern first and the calendar
 * second.
 */
#include "browser/sidepane/SidePaneNames.h"

#include <QRegularExpression>

namespace browser::sidepane {

QDate ParseDateKey(const QString& text)
{
    static const QRegularExpression pattern(QStringLiteral(R"(^(\d{1,4})/(\d{1,2})/(\d{1,2})$)"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return {};
    // 2023/2/30 passes the pattern, yet QDate makes it invalid.
    return QDate(match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt());
}

} // namespace browser::sidepane
