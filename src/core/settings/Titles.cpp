/*
 * Builds the texts for scan sizes, resolutions and dates, and translates between region codes and
 * menu positions. A size title comes from the size table or, for the custom rectangle, is computed
 * from tenths of a millimetre through mFToI and a formatter that truncates. Date texts are parsed
 * into a QDate first, so an impossible date gives a null string. Both region functions read one
 * table, except on a Japanese system, where a two-way split replaces it.
 */
#include "core/settings/Titles.h"

#include "platform/acquira/SheetSizes.h"
#include "platform/foundation/StringTable.h"

#include <QDate>
#include <cmath>

namespace core {
namespace {

using platform::LocalizedString;

struct RegionRow {
    int index;
    // Rows with fewer codes are filled up with -1.
    int regionCodes[5];
};

// Menu position → the region codes that select it (the first is the one it stands for).
constexpr RegionRow kRegionRows[] = {
    {1, {1, 11, 18, 91, 98}},
    {2, {4, -1, -1, -1, -1}},
    {3, {3, 19, -1, -1, -1}},
    {4, {8, 73, 86, -1, -1}},
    {5, {10, 71, -1, -1, -1}},
    {6, {5, 26, -1, -1, -1}},
    {7, {88, -1, -1, -1, -1}},
    {8, {49, -1, -1, -1, -1}},
};

// "d/M/yy" style patterns of Qt with a two-digit year made four-digit.
QString withFourDigitYear(QString pattern)
{
    // Tested first because "yyyy" also contains "yy" and would grow to six letters. "d/M/yy"
    // becomes "d/M/yyyy".
    if (pattern.contains(QStringLiteral("yyyy")))
        return pattern;
    const qsizetype at = pattern.indexOf(QStringLiteral("yy"));
    if (at >= 0)
        pattern.replace(at, 2, QStringLiteral("yyyy"));
    return pattern;
}

QDate parseDate(const QString& year, const QString& month, const QString& day)
{
    bool yearOk = false, monthOk = false, dayOk = false;
    const int y = year.toInt(&yearOk);
    const int m = month.toInt(&monthOk);
    const int d = day.toInt(&dayOk);
    // QDate itself refuses days such as 31 February, so callers only need to test isValid.
    return yearOk && monthOk && dayOk ? QDate(y, m, d) : QDate();
}

} // namespace

QString mfp_Util_FloatValue2StringForScanSize(float value, int mode)
{
    const int whole = static_cast<int>(value);
    QString text = QString::number(whole) + QLatin1Char('.');
    if (mode == 1) {
        // The cast cuts off and does not round, so a value stored just below its decimal would
        // lose a digit; the custom size title adds a small amount beforehand for that reason. The
        // zero keeps two places: 8.05 must not read "8.5".
        const int fraction = static_cast<int>((value - static_cast<float>(whole)) * 100.0f);
        if (fraction <= 9)
            text += QLatin1Char('0');
        text += QString::number(fraction);
    } else {
        text += QString::number(static_cast<int>((value - static_cast<float>(whole)) * 10.0f));
    }
    return text;
}

int mFToI(float value)
{
    const int whole = static_cast<int>(value);
    // 2.4 gives 2, 2.5 gives 3 and -2.5 gives -3.
    if (std::fabs(value - static_cast<float>(whole)) >= 0.5f)
        return value > 0 ? whole + 1 : whole - 1;
    return whole;
}

QString mfp_Util_MakeResolutionTitle(int resolution)
{
    return LocalizedString(QStringLiteral("IDS_ADF1_MSG_16")).arg(QString::asprintf("%d", resolution));
}

QString mfp_Util_MakeScanSizeTitle(int sizeCode, const platform::Rect& custom, std::uint8_t unitFlag)
{
    if (const platform::acquira::SheetSize* size = platform::acquira::FindSheetSize(sizeCode))
        return LocalizedString(QLatin1String(size->titleKey));
    if (sizeCode == platform::acquira::kSheetSizeCustom)
        return mfp_Util_MakeCustomScanSizeTitle(custom, unitFlag);
    return {};
}

QString mfp_Util_MakeCustomScanSizeTitle(const platform::Rect& custom, std::uint8_t unitFlag)
{
    // Right and bottom serve as width and height, so the rectangle has to start at 0, 0.
    float width = static_cast<float>(custom.right);
    float height = static_cast<float>(custom.bottom);
    if (unitFlag == 0) {
        // Tenths of a millimetre to millimetres: 2100 becomes 210.01 and prints as "210.0". The
        // added 0.01 is too small to show but keeps the truncation from dropping a tenth.
        width = width / 10.0f + 0.01f;
        height = height / 10.0f + 0.01f;
    } else {
        // Tenths of a millimetre to hundredths of an inch, rounded, then to inches: 2100 / 2.54 is
        // 826.8, rounded to 827, which gives 8.271 and prints as "8.27" with unitFlag 1.
        width = static_cast<float>(mFToI(width / 2.54f)) / 100.0f + 0.001f;
        height = static_cast<float>(mFToI(height / 2.54f)) / 100.0f + 0.001f;
    }
    const int mode = unitFlag == 1 ? 1 : 0;
    const QString unit =
        LocalizedString(unitFlag ? QStringLiteral("IDS_SIZE1_MSG_6") : QStringLiteral("IDS_SIZE1_MSG_5"));
    return LocalizedString(QStringLiteral("IDS_READ1_MSG_27")) +
        LocalizedString(QStringLiteral("IDS_READ1_MSG_44"))
            .arg(mfp_Util_FloatValue2StringForScanSize(width, mode),
                mfp_Util_FloatValue2StringForScanSize(height, mode), unit);
}

bool mfp_Util_AvailableToSelectPictWithScan(int sizeCode, int resolution)
{
    // Codes 18 to 21 are refused from 300 upwards, the listed ones only from 600: code 22 passes
    // at 300 and fails at 600.
    if (resolution >= 300 && sizeCode >= 18 && sizeCode <= 21)
        return false;
    if (resolution >= 600) {
        for (const int code : {0, 1, 6, 9, 11, 12, 13, 16, 17, 22}) {
            if (code == sizeCode)
                return false;
        }
    }
    return true;
}

QString mfp_Util_MakeDateString(const QString& year, const QString& month, const QString& day, const QLocale& locale)
{
    const QString firstMonth = locale.monthName(1, QLocale::LongFormat);
    // A month name containing the character for "month", as in Japanese and Chinese, means the
    // year is written with the character for "year" after it.
    const QString yearSuffix = firstMonth.contains(QChar(0x6708)) ? QString(QChar(0x5E74)) : QString();
    if (year.isNull())
        return {};
    // The tests are for null, not empty: an empty but non-null text goes on to parsing, fails
    // there and gives a null string. The "1" texts only complete the date so that it can be
    // validated.
    if (month.isNull() && day.isNull()) {
        const QDate date = parseDate(year, QStringLiteral("1"), QStringLiteral("1"));
        return date.isValid() ? QString::number(date.year()) + yearSuffix : QString();
    }
    if (month.isNull())
        return {};
    if (day.isNull()) {
        const QDate date = parseDate(year, month, QStringLiteral("1"));
        if (!date.isValid())
            return {};
        const QString yearText = QString::number(date.year()) + yearSuffix;
        const QString monthText = locale.monthName(date.month(), QLocale::LongFormat);
        // The user's order of year and month, read from the short date format.
        const QString pattern = locale.dateFormat(QLocale::ShortFormat);
        // Only the relative order counts: "M/d/yy" puts the month first, "yyyy/M/d" the year. If
        // either letter is missing the year comes first.
        const qsizetype y = pattern.indexOf(QLatin1Char('y'));
        const qsizetype m = pattern.indexOf(QLatin1Char('M'));
        if (y >= 0 && m >= 0 && y > m)
            return monthText + QLatin1Char(' ') + yearText;
        return yearText + QLatin1Char(' ') + monthText;
    }
    const QDate date = parseDate(year, month, day);
    return date.isValid() ? locale.toString(date, withFourDigitYear(locale.dateFormat(QLocale::ShortFormat)))
                          : QString();
}

int mfp_Util_GetRegCodeIndexFromRegionCode(int regionCode, int systemRegion)
{
    // On a Japanese system there are only two positions, 0 for Japan and 1 for everything else.
    if (systemRegion == platform::kRegionJapan)
        return regionCode == platform::kRegionJapan ? 0 : 1;
    for (const RegionRow& row : kRegionRows) {
        for (const int code : row.regionCodes) {
            if (code == regionCode)
                return row.index;
        }
    }
    // A code found in no row gives 0, a position that no row uses.
    return 0;
}

int mfp_Util_GetRegionCodeFromRegCodeIndex(int index, int systemRegion)
{
    if (systemRegion == platform::kRegionJapan)
        return index == 0 ? platform::kRegionJapan : 0;
    // Returns the first code of the row, so a round trip settles on one code: 18 gives position 1,
    // which gives back 1. A position without a row gives 0.
    for (const RegionRow& row : kRegionRows) {
        if (row.index == index)
            return row.regionCodes[0];
    }
    return 0;
}

} // namespace core
