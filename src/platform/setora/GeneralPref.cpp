/*
 * Converts the general preference record to a QVariantMap and back, with one key per field.
 * Writing widens each number to qint64, while reading starts from a default record and overwrites
 * only what is present, numeric and within the range given for the field. A partial or damaged map
 * therefore still yields a complete record. Both functions spell the keys out, so a new or renamed
 * field has to change in both.
 */
#include "platform/setora/GeneralPref.h"

#include <QVariantList>
#include <limits>

namespace platform {
namespace {

template <typename T, std::size_t N> QVariantList toList(const std::array<T, N>& values)
{
    QVariantList list;
    for (const T value : values)
        list.append(static_cast<qint64>(value));
    return list;
}

template <typename T, std::size_t N>
void fromList(const QVariant& stored, std::array<T, N>& values, qint64 low, qint64 high)
{
    const QVariantList list = stored.toList();
    // Stops at the shorter of the two: a stored list of two leaves the third element of a
    // three-element field at its default, and surplus entries are ignored.
    for (std::size_t i = 0; i < N && i < static_cast<std::size_t>(list.size()); ++i) {
        bool ok = false;
        const qint64 value = list[static_cast<qsizetype>(i)].toLongLong(&ok);
        // Elements are judged one by one: {5, 1} against 0 to 1 keeps the default in slot 0 and
        // takes the 1.
        if (ok && value >= low && value <= high)
            values[i] = static_cast<T>(value);
    }
}

template <typename T> void fromNumber(const QVariant& stored, T& value, qint64 low, qint64 high)
{
    bool ok = false;
    const qint64 number = stored.toLongLong(&ok);
    // The range is tested before the cast narrows: 65537 would become 1 in an int16_t and look
    // like a valid mailSizeIndex.
    if (stored.isValid() && ok && number >= low && number <= high)
        value = static_cast<T>(number);
}

} // namespace

QVariantMap GeneralPrefToMap(const GeneralPref& pref)
{
    return {
        {QStringLiteral("saveToToday"), toList(pref.saveToToday)},
        {QStringLiteral("openAfterSave"), toList(pref.openAfterSave)},
        {QStringLiteral("searchablePDF"), toList(pref.searchablePDF)},
        {QStringLiteral("mailChangeFileSize"), static_cast<qint64>(pref.mailChangeFileSize)},
        {QStringLiteral("mailApplication"), static_cast<qint64>(pref.mailApplication)},
        {QStringLiteral("ocrRegionCode"), toList(pref.ocrRegionCode)},
        {QStringLiteral("mailSizeIndex"), static_cast<qint64>(pref.mailSizeIndex)},
        {QStringLiteral("jpegQuality"), toList(pref.jpegQuality)},
        {QStringLiteral("pdfQuality"), toList(pref.pdfQuality)},
        {QStringLiteral("pdfCorrection"), toList(pref.pdfCorrection)},
        {QStringLiteral("mainMenuNo"), static_cast<qint64>(pref.mainMenuNo)},
    };
}

GeneralPref GeneralPrefFromMap(const QVariantMap& map)
{
    GeneralPref pref;
    fromList(map.value(QStringLiteral("saveToToday")), pref.saveToToday, 0, 1);
    fromList(map.value(QStringLiteral("openAfterSave")), pref.openAfterSave, 0, 1);
    fromList(map.value(QStringLiteral("searchablePDF")), pref.searchablePDF, 0, 1);
    fromNumber(map.value(QStringLiteral("mailChangeFileSize")), pref.mailChangeFileSize, 0, 1);
    // -1 is the field's default and gets written out like any other value, so it must be accepted
    // back.
    fromNumber(map.value(QStringLiteral("mailApplication")), pref.mailApplication, -1,
        std::numeric_limits<std::int32_t>::max());
    fromList(map.value(QStringLiteral("ocrRegionCode")), pref.ocrRegionCode, 0, 32767);
    fromNumber(map.value(QStringLiteral("mailSizeIndex")), pref.mailSizeIndex, 0, 2);
    fromList(map.value(QStringLiteral("jpegQuality")), pref.jpegQuality, 0, 32767);
    fromList(map.value(QStringLiteral("pdfQuality")), pref.pdfQuality, 0, 1);
    fromList(map.value(QStringLiteral("pdfCorrection")), pref.pdfCorrection, 0, 6);
    fromNumber(map.value(QStringLiteral("mainMenuNo")), pref.mainMenuNo, 0, 2);
    return pref;
}

} // namespace platform
