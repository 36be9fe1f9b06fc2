/*
 * Converts printer settings records to QVariantMap dictionaries and back. One set of visit
 * functions lists the fields with their keys and ranges, and it runs against either Writer, which
 * fills a map, or Reader, which fills a record, so both directions share the same keys. Nested
 * records and arrays recurse through visit, each level with its own Writer or Reader. The first
 * bad value stops further reading and passes up as a key path, and decode then returns nothing
 * instead of a half-filled record.
 */
#include "core/settings/RecordCodec.h"

#include <QVariantList>
#include <limits>
#include <type_traits>

namespace core {
namespace {

using platform::FSSpec;
using platform::OSType;
using platform::Rect;
using platform::Str255;

// Upper limit for fields that have no table to check against. Their lower limit is still 0, so
// negative numbers are refused.
constexpr qint64 kAnyInt = std::numeric_limits<std::int32_t>::max();

// Writes a record's fields into a dictionary. Fields still at their start
// value (zero, empty, none) are left out: most operations of a printer are
// unused, and a reader keeps the start value of a missing field.
class Writer {
public:
    QVariantMap map;

    // The two range arguments are ignored. They exist so that the same visit call compiles for
    // Writer and Reader; a value outside its range is written as it is and refused only when read
    // back.
    template <typename T> void num(const char* key, const T& value, qint64 = 0, qint64 = 0)
    {
        // Leaving out zero relies on the record type starting the field at zero as well. A field
        // that started at 1 and was set to 0 would be dropped here and come back as 1.
        if (value != T {})
            map.insert(QLatin1String(key), static_cast<qint64>(value));
    }
    void real(const char* key, const float& value)
    {
        // Negative zero compares equal to 0 and is left out too, while NaN compares unequal and is
        // written.
        if (value != 0.0f)
            map.insert(QLatin1String(key), static_cast<double>(value));
    }
    void text(const char* key, const Str255& value)
    {
        if (!value.empty())
            map.insert(QLatin1String(key), value.toQString());
    }
    void spec(const char* key, const FSSpec& value)
    {
        if (!value.isNone())
            map.insert(QLatin1String(key), value.qpath());
    }
    // The order top, left, bottom, right is part of the stored format; Reader::rect rebuilds the
    // rectangle by position.
    void rect(const char* key, const Rect& value)
    {
        if (value != Rect {})
            map.insert(QLatin1String(key),
                QVariantList {qint64(value.top), qint64(value.left), qint64(value.bottom), qint64(value.right)});
    }
    template <std::size_t N> void codes(const char* key, const std::array<OSType, N>& values)
    {
        if (values == std::array<OSType, N> {})
            return;
        QVariantList list;
        // Once one code is set, all N entries are written, with an empty string for a zero code.
        // This keeps each code at its index and gives the exact length that Reader demands.
        for (const OSType code : values)
            list.append(code == 0 ? QString() : QString::fromStdString(platform::FourCharText(code)));
        map.insert(QLatin1String(key), list);
    }
    template <typename T, std::size_t N>
    void numbers(const char* key, const std::array<T, N>& values, qint64 = 0, qint64 = 0)
    {
        // The array is dropped only when all its entries are zero; otherwise the zeros are written
        // as well, because entries are matched by position.
        if (values == std::array<T, N> {})
            return;
        QVariantList list;
        for (const auto value : values)
            list.append(static_cast<qint64>(value));
        map.insert(QLatin1String(key), list);
    }
    template <typename R, std::size_t N> void records(const char* key, const std::array<R, N>& values)
    {
        QVariantList list;
        bool any = false;
        for (const R& value : values) {
            Writer inner;
            visit(inner, value);
            // Unused records still go into the list as empty dictionaries, so positions hold: with
            // only the second of three set, the list is {}, {...}, {}. If none is set, the key is
            // left out altogether.
            any = any || !inner.map.isEmpty();
            list.append(inner.map);
        }
        if (any)
            map.insert(QLatin1String(key), list);
    }
    template <typename R> void record(const char* key, const R& value)
    {
        // The nested record gets a Writer of its own, so its keys cannot collide with those of the
        // outer record.
        Writer inner;
        visit(inner, value);
        if (!inner.map.isEmpty())
            map.insert(QLatin1String(key), inner.map);
    }
};

// Reads a record's fields from a dictionary. A missing key keeps the
// field's start value; a value of the wrong kind or out of range fails.
class Reader {
public:
    explicit Reader(const QVariantMap& source)
        : map(source)
    {
    }

    // Held by reference, so the dictionary must outlive the Reader.
    const QVariantMap& map;
    // Empty while all is well, otherwise the key path of the first failure. Once it is set, the
    // remaining field reads do nothing.
    QString error;
    bool ok() const { return error.isEmpty(); }

    template <typename T>
    void num(const char* key, T& value, qint64 low = std::numeric_limits<T>::min(),
        qint64 high = std::numeric_limits<T>::max())
    {
        const auto it = map.constFind(QLatin1String(key));
        if (it == map.cend() || !ok())
            return;
        bool converted = false;
        const qint64 number = it->toLongLong(&converted);
        // Narrows the caller's range to what T can hold, so the cast below cannot change the
        // number. With kAnyInt as the limit, a 16-bit signed field still accepts at most 32767.
        low = std::max<qint64>(low, std::numeric_limits<T>::min());
        high = std::min<qint64>(high, std::numeric_limits<T>::max());
        if (!converted || number < low || number > high)
            return fail(key);
        value = static_cast<T>(number);
    }
    void real(const char* key, float& value)
    {
        const auto it = map.constFind(QLatin1String(key));
        if (it == map.cend() || !ok())
            return;
        bool converted = false;
        const double number = it->toDouble(&converted);
        // The range test is written in negated form so that NaN, for which both comparisons are
        // false, is refused as well.
        if (!converted || !(number >= -1e6 && number <= 1e6))
            return fail(key);
        value = static_cast<float>(number);
    }
    void text(const char* key, Str255& value)
    {
        const auto it = map.constFind(QLatin1String(key));
        if (it != map.cend() && ok())
            value = Str255(it->toString());
    }
    void spec(const char* key, FSSpec& value)
    {
        const auto it = map.constFind(QLatin1String(key));
        if (it == map.cend() || !ok())
            return;
        const QString path = it->toString();
        // An empty path means no file and is accepted; other paths must be absolute.
        if (path.isEmpty()) {
            value = FSSpec {};
            return;
        }
        if (!path.startsWith(QLatin1Char('/')))
            return fail(key);
        value = FSSpec::fromPath(path);
    }
    void rect(const char* key, Rect& value)
    {
        const auto it = map.constFind(QLatin1String(key));
        if (it == map.cend() || !ok())
            return;
        const QVariantList list = it->toList();
        // A value that is not a list converts to an empty one, so it fails here too.
        if (list.size() != 4)
            return fail(key);
        // Collected apart first, so the field changes only after all four numbers have passed.
        std::int16_t parts[4] {};
        for (int i = 0; i < 4; ++i) {
            bool converted = false;
            const qint64 number = list[i].toLongLong(&converted);
            if (!converted || number < std::numeric_limits<std::int16_t>::min() ||
                number > std::numeric_limits<std::int16_t>::max())
                return fail(key);
            parts[i] = static_cast<std::int16_t>(number);
        }
        value = Rect {parts[0], parts[1], parts[2], parts[3]};
    }
    template <std::size_t N> void codes(const char* key, std::array<OSType, N>& values)
    {
        fixedList(key, values, [](const QVariant& item) -> std::optional<OSType> {
            const std::string text = item.toString().toStdString();
            // Writer stores a zero code as an empty string, so this is a valid entry. For other
            // text, a result of 0 from the conversion counts as unreadable and refuses the list.
            if (text.empty())
                return OSType {0};
            const OSType code = platform::FourCharFromText(text);
            return code == 0 ? std::nullopt : std::optional<OSType>(code);
        });
    }
    // Unlike num, this does not narrow the range to T, so callers must pass limits that T can
    // represent.
    template <typename T, std::size_t N>
    void numbers(const char* key, std::array<T, N>& values, qint64 low, qint64 high)
    {
        fixedList(key, values, [low, high](const QVariant& item) -> std::optional<T> {
            bool converted = false;
            const qint64 number = item.toLongLong(&converted);
            if (!converted || number < low || number > high)
                return std::nullopt;
            return static_cast<T>(number);
        });
    }
    template <typename R, std::size_t N> void records(const char* key, std::array<R, N>& values)
    {
        if (!ok() || !map.contains(QLatin1String(key)))
            return;
        const QVariantList list = map.value(QLatin1String(key)).toList();
        // Entries are matched by position, so a list of another length is refused, not padded or
        // cut. Changing an array's size in the record type therefore makes dictionaries stored
        // with the old size fail.
        if (static_cast<std::size_t>(list.size()) != N)
            return fail(key);
        for (std::size_t i = 0; i < N && ok(); ++i) {
            // Kept in a named variable because Reader only refers to its map; a temporary would be
            // gone before visit runs.
            const QVariantMap item = list[static_cast<qsizetype>(i)].toMap();
            Reader inner(item);
            visit(inner, values[i]);
            // Prefixes the inner path with this key and index. A pdfQuality of 5, above its limit
            // of 1, in the fourth one-click entry gives "oneClickInfo[3].pdfQuality".
            if (!inner.ok())
                error = QLatin1String(key) + QLatin1Char('[') + QString::number(i) + QStringLiteral("].") + inner.error;
        }
    }
    template <typename R> void record(const char* key, R& value)
    {
        if (!ok() || !map.contains(QLatin1String(key)))
            return;
        // Named for the same lifetime reason as in records.
        const QVariantMap item = map.value(QLatin1String(key)).toMap();
        Reader inner(item);
        visit(inner, value);
        if (!inner.ok())
            error = QLatin1String(key) + QLatin1Char('.') + inner.error;
    }
    void fail(const char* key)
    {
        // Keeps the first error, so a later one cannot hide the original cause.
        if (ok())
            error = QLatin1String(key);
    }

private:
    // A list of exactly N entries; `parse` gives nothing for an entry it cannot take.
    template <typename T, std::size_t N, typename Parse>
    void fixedList(const char* key, std::array<T, N>& values, Parse parse)
    {
        const QVariantList items = map.value(QLatin1String(key)).toList();
        if (!ok() || !map.contains(QLatin1String(key)))
            return;
        if (static_cast<std::size_t>(items.size()) != N)
            return fail(key);
        // Entries ahead of a bad one are already stored when this fails. That does no harm because
        // decode discards the whole record.
        for (std::size_t i = 0; i < N; ++i) {
            const std::optional<T> value = parse(items[static_cast<qsizetype>(i)]);
            if (!value)
                return fail(key);
            values[i] = *value;
        }
    }
};

// Counts of database lists: below 0 not supported, otherwise at most the callers' buffers.
constexpr qint64 kSizes = 23;
constexpr qint64 kResolutions = 20;
// Serves as the highest count and, less one, as the highest selected index: numColors may reach 3,
// color only 2.
constexpr qint64 kColors = 3;
constexpr qint64 kOnOff = 2;

// The key strings are the stored format. Renaming one makes existing values count as missing,
// without an error. Each limit applies to its field alone: color may be 2 whatever numColors
// holds.
template <typename A, typename T> void visitScanTypeInfo(A& a, T& info)
{
    a.num("enable", info.enable, 0, 1);
    a.num("numSizes", info.numSizes, -1, kSizes);
    a.num("sheetSize", info.sheetSize, 0, kLastSheetSize);
    a.rect("sheetSizeCustom", info.sheetSizeCustom);
    a.num("customScanSize_filler", info.customScanSize_filler, 0, 255);
    a.real("customScanSize_MiniWidth", info.customScanSize_MiniWidth);
    a.real("customScanSize_MiniHeight", info.customScanSize_MiniHeight);
    a.real("customScanSize_MaxWidth", info.customScanSize_MaxWidth);
    a.real("customScanSize_MaxHeight", info.customScanSize_MaxHeight);
    a.num("numResolusions", info.numResolusions, -1, kResolutions);
    a.num("resolution", info.resolution, 0, 9600);
    a.num("numMoires", info.numMoires, -1, kOnOff);
    a.num("moire", info.moire, 0, 1);
    a.num("numSharpness", info.numSharpness, -1, kOnOff);
    a.num("sharpness", info.sharpness, 0, 1);
    a.num("numPreviews", info.numPreviews, -1, kOnOff);
    a.num("preview", info.preview, 0, 1);
    a.num("nowADFAuto", info.nowADFAuto, 0, 1);
    a.num("numSizes_ADFAuto", info.numSizes_ADFAuto, -1, kSizes);
    a.num("sheetSize_ADFAuto", info.sheetSize_ADFAuto, 0, kLastSheetSize);
    a.num("nowMerge", info.nowMerge, 0, 1);
    a.num("numSizes_Merge", info.numSizes_Merge, -1, kSizes);
    a.num("sheetSize_Merge", info.sheetSize_Merge, 0, kLastSheetSize);
    a.num("numDirectionDetections", info.numDirectionDetections, -1, kOnOff);
    a.num("directionDetection", info.directionDetection, 0, 1);
    a.num("numTiltCorrections", info.numTiltCorrections, -1, kOnOff);
    a.num("tiltCorrection", info.tiltCorrection, 0, 1);
    a.num("regCode", info.regCode, 0, 32767);
    a.num("feederDirection", info.feederDirection, 0, kAnyInt);
    a.num("bindDirection", info.bindDirection, 0, kAnyInt);
    a.num("numColors", info.numColors, -1, kColors);
    a.num("color", info.color, 0, kColors - 1);
    a.num("numPrevents", info.numPrevents, -1, kOnOff);
    a.num("prevent", info.prevent, 0, 1);
    a.num("numShadows", info.numShadows, -1, kOnOff);
    a.num("shadow", info.shadow, 0, 1);
    a.num("brightness", info.brightness, -1000, 1000);
    a.num("threshold", info.threshold, 0, 255);
    a.num("copyZoom", info.copyZoom, 0, 10);
    a.num("uiscan", info.uiscan, 0, 255);
    a.num("filmType", info.filmType, 0, 8);
}

template <typename A, typename T> void visitScanPref(A& a, T& pref)
{
    a.num("enable", pref.enable, 0, 1);
    a.num("numTypes", pref.numTypes, -1, kNumSheetTypes);
    // An index, so it ends one below the count that numTypes may reach.
    a.num("sheetType", pref.sheetType, 0, kNumSheetTypes - 1);
    a.num("copyZoomCustom", pref.copyZoomCustom, 0, 10000);
    a.records("typeInfo", pref.typeInfo);
}

template <typename A, typename T> void visitScanActionInfo(A& a, T& info)
{
    a.num("enable", info.enable, 0, 1);
    a.num("autoSave", info.autoSave, 0, 1);
    a.num("makeTodayDir", info.makeTodayDir, 0, 1);
    a.spec("folderSpec", info.folderSpec);
    a.spec("addSrcFileSpec", info.addSrcFileSpec);
    a.spec("launchAppSpec", info.launchAppSpec);
    a.codes("supportFileTypes", info.supportFileTypes);
    a.num("curSpportFileID", info.curSpportFileID, 0, kNumSupportFiles - 1);
    a.num("curSpportFileID_ADF", info.curSpportFileID_ADF, 0, kNumSupportFiles - 1);
    a.text("fileName", info.fileName);
    a.codes("applicationList", info.applicationList);
    // Accepts -1 as well, unlike the file type indexes above, which start at 0.
    a.num("curApplicationID", info.curApplicationID, -1, kNumApplications - 1);
    // Must come before sendMailFileSize, whose upper limit depends on the flag just read: with the
    // flag at 1 a stored 3 is refused, with 0 it is accepted.
    a.num("changeSendFileSize", info.changeSendFileSize, 0, 1);
    // 3 is "no reduction", which the device-button tab stores with the change flag off.
    a.num("sendMailFileSize", info.sendMailFileSize, 0, info.changeSendFileSize ? 2 : 3);
    a.num("pdfRegCode", info.pdfRegCode, 0, 32767);
    a.num("pdfSearchable", info.pdfSearchable, 0, 1);
    a.num("pdfQuality", info.pdfQuality, 0, 1);
    a.num("pdfCorrection", info.pdfCorrection, 0, 6);
    a.num("jpegQuality", info.jpegQuality, 0, 32767);
    a.record("scanInfo", info.scanInfo);
}

template <typename A, typename T> void visitPushScanPref(A& a, T& pref)
{
    a.num("highSpeedCrop", pref.highSpeedCrop, 0, 255);
    a.num("numHighSpeedCrops", pref.numHighSpeedCrops, -1, kOnOff);
    a.numbers("pushScanEnable", pref.pushScanEnable, 0, 1);
    a.numbers("curPushScanOperationID", pref.curPushScanOperationID, 0, kNumPushOperations - 1);
    a.records("pushScanInfo", pref.pushScanInfo);
}

template <typename A, typename T> void visitPrinterPrefRecord(A& a, T& record)
{
    // The limit is the unsigned 32-bit maximum, since kAnyInt would refuse signatures with the top
    // bit set.
    a.num("signature", record.signature, 0, std::numeric_limits<std::uint32_t>::max());
    a.num("valid", record.valid, 0, 1);
    a.text("printerName", record.printerName);
    a.text("modelName", record.modelName);
    a.text("dbFileName", record.dbFileName);
    a.records("scanPrefs", record.scanPrefs);
    a.text("dsName", record.dsName);
    a.record("pushScanPref", record.pushScanPref);
    a.num("isNetwork", record.isNetwork, 0, 1);
    a.text("macAddress", record.macAddress);
    a.records("oneClickInfo", record.oneClickInfo);
    a.spec("oneClickLaunchAppSpec", record.oneClickLaunchAppSpec);
}

} // namespace

// Dispatch by record type, for nested records and arrays of them.
template <typename A, typename T> void visit(A& a, T& value)
{
    using Plain = std::remove_const_t<T>;
    // Const is stripped first because Writer visits const records and Reader mutable ones. The
    // last branch takes only arrays, so a new record type needs a branch of its own above it. It
    // wraps an inner array in a dictionary, giving paths such as
    // "pushScanInfo[1].operations[0].autoSave".
    if constexpr (std::is_same_v<Plain, ScanTypeInfo>)
        visitScanTypeInfo(a, value);
    else if constexpr (std::is_same_v<Plain, ScanPref>)
        visitScanPref(a, value);
    else if constexpr (std::is_same_v<Plain, ScanActionInfo>)
        visitScanActionInfo(a, value);
    else if constexpr (std::is_same_v<Plain, PushScanPref>)
        visitPushScanPref(a, value);
    else if constexpr (std::is_same_v<Plain, PrinterPrefRecord>)
        visitPrinterPrefRecord(a, value);
    else
        a.records("operations", value); // one push type's operations
}

namespace {

// A record wholly at its start values gives an empty map, which decode turns back into the same
// start values.
template <typename R> QVariantMap encode(const R& value)
{
    Writer writer;
    visit(writer, value);
    return writer.map;
}

template <typename R> std::optional<R> decode(const QVariantMap& map, QString* error)
{
    // Missing keys leave these members untouched, so the record type itself must initialise them.
    R value;
    Reader reader(map);
    visit(reader, value);
    if (!reader.ok()) {
        // Written only on failure; after a success the caller's string keeps its old content, so
        // test the returned optional, not the text.
        if (error)
            *error = reader.error;
        return std::nullopt;
    }
    return value;
}

} // namespace

QVariantMap EncodeScanPref(const ScanPref& pref)
{
    return encode(pref);
}

std::optional<ScanPref> DecodeScanPref(const QVariantMap& map, QString* error)
{
    return decode<ScanPref>(map, error);
}

QVariantMap EncodeScanActionInfo(const ScanActionInfo& info)
{
    return encode(info);
}

std::optional<ScanActionInfo> DecodeScanActionInfo(const QVariantMap& map, QString* error)
{
    return decode<ScanActionInfo>(map, error);
}

QVariantMap EncodePrinterPrefRecord(const PrinterPrefRecord& record)
{
    return encode(record);
}

// A single bad field at any depth refuses the whole printer record, including its scan, push scan
// and one-click parts.
std::optional<PrinterPrefRecord> DecodePrinterPrefRecord(const QVariantMap& map, QString* error)
{
    return decode<PrinterPrefRecord>(map, error);
}

} // namespace core
