/*
 * Converts property lists between bytes and QVariant trees. parse sends XML straight to
 * ReadPlistXml; a binary list is first checked for nesting, then loaded by the plist library,
 * written out as XML and read by that same reader, so both forms yield their values through one
 * path. In the other direction, serialize has fromVariant build a library tree and toBytes write
 * it. readFile and writeFile add the file handling around parse and serialize.
 */
#include "platform/foundation/PropertyList.h"

#include "platform/foundation/PlistNesting.h"
#include "platform/foundation/PlistXmlReader.h"
#include "platform/foundation/SafeFile.h"

#include <QDateTime>
#include <QTimeZone>
#include <fstream>
#include <memory>
#include <plist/plist.h>

namespace platform::plist {
namespace {

// Property-list dates count seconds from 2001-01-01 00:00 UTC.
const QDateTime& referenceDate()
{
    static const QDateTime date(QDate(2001, 1, 1), QTime(0, 0), QTimeZone::utc());
    return date;
}

// plist_t is a pointer to void, hence the unique_ptr of void; plist_free releases the node with
// all below it.
struct NodeDeleter {
    void operator()(void* node) const { plist_free(static_cast<plist_t>(node)); }
};
using NodePtr = std::unique_ptr<void, NodeDeleter>;

// The caller owns the node returned; null means that error is set. A container takes over each
// node added to it, so freeing a half-filled one on failure frees its items too.
plist_t fromVariant(const QVariant& value, int depth, QString& error)
{
    if (depth > kMaxDepth) {
        error = QStringLiteral("nested too deeply");
        return nullptr;
    }
    switch (value.typeId()) {
    case QMetaType::Bool: return plist_new_bool(value.toBool());
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar: return plist_new_uint(static_cast<uint64_t>(value.toLongLong()));
    case QMetaType::ULong:
    case QMetaType::ULongLong: return plist_new_uint(value.toULongLong());
    case QMetaType::Double:
    case QMetaType::Float: return plist_new_real(value.toDouble());
    case QMetaType::QString: return plist_new_string(value.toString().toUtf8().constData());
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        return plist_new_data(bytes.constData(), static_cast<uint64_t>(bytes.size()));
    }
    case QMetaType::QDateTime: {
        const qint64 ms = referenceDate().msecsTo(value.toDateTime());
        // Rounds down for dates before 2001, so the microseconds never go negative: ms = -1 gives
        // -((1 + 999) / 1000) = -1 second and (-1 + 1000) * 1000 = 999000 microseconds.
        const qint64 seconds = ms >= 0 ? ms / 1000 : -((-ms + 999) / 1000);
        return plist_new_date(static_cast<int32_t>(seconds), static_cast<int32_t>((ms - seconds * 1000) * 1000));
    }
    case QMetaType::QVariantList:
    case QMetaType::QStringList: {
        plist_t array = plist_new_array();
        for (const QVariant& item : value.toList()) {
            plist_t node = fromVariant(item, depth + 1, error);
            if (!node) {
                plist_free(array);
                return nullptr;
            }
            plist_array_append_item(array, node);
        }
        return array;
    }
    case QMetaType::QVariantMap: {
        plist_t dict = plist_new_dict();
        const QVariantMap map = value.toMap();
        for (auto it = map.cbegin(); it != map.cend(); ++it) {
            plist_t node = fromVariant(it.value(), depth + 1, error);
            if (!node) {
                plist_free(dict);
                return nullptr;
            }
            plist_dict_set_item(dict, it.key().toUtf8().constData(), node);
        }
        return dict;
    }
    default:
        // Reached by an invalid QVariant too, so a single unset value makes the whole list fail.
        error = QStringLiteral("a property list cannot hold a value of type %1").arg(value.typeName());
        return nullptr;
    }
}

QByteArray toBytes(plist_t root, Format format)
{
    char* bytes = nullptr;
    uint32_t length = 0;
    if (format == Format::Xml)
        plist_to_xml(root, &bytes, &length);
    else
        plist_to_bin(root, &bytes, &length);
    // Copies the bytes, as the library's buffer has to go back through the free function of its
    // own format. If the library writes nothing, length stays 0 and out is empty.
    QByteArray out(bytes, static_cast<qsizetype>(length));
    if (format == Format::Xml)
        plist_to_xml_free(bytes);
    else
        plist_to_bin_free(bytes);
    return out;
}

} // namespace

ReadResult parse(const QByteArray& bytes)
{
    if (bytes.isEmpty())
        return {{}, QStringLiteral("empty property list")};
    // The library takes the length as 32 bits; a larger one would be cut by the cast further down.
    if (bytes.size() > std::numeric_limits<uint32_t>::max())
        return {{}, QStringLiteral("property list too large")};
    ReadResult result;
    // XML, the form the program writes, is read in one pass by a reader that
    // keeps to the depth limit itself.
    if (!bytes.startsWith("bplist")) {
        // ReadResult::ok goes by the error text alone, so a failed read must leave some.
        if (!ReadPlistXml(bytes, result.value, result.error) && result.error.isEmpty())
            result.error = QStringLiteral("malformed property list");
        return result;
    }
    // The library's binary reader and its writer recurse, and the reader
    // copies every value as often as it is referred to: too deep or too wide
    // input is refused before it sees any.
    if (const QString refused = CheckPlistNesting(bytes, kMaxDepth, kMaxBinaryValues); !refused.isEmpty())
        return {{}, refused};
    plist_t root = nullptr;
    plist_from_memory(bytes.constData(), static_cast<uint32_t>(bytes.size()), &root);
    if (!root)
        return {{}, QStringLiteral("malformed or truncated property list")};
    NodePtr owner(root);
    // The library's value getters abort the process on keys and strings with
    // an embedded zero byte, which damaged binary lists can hold. Its XML
    // writer does not, so every list is read back from the XML it writes.
    const QByteArray text = toBytes(root, Format::Xml);
    if (!ReadPlistXml(text, result.value, result.error) && result.error.isEmpty())
        result.error = QStringLiteral("malformed property list");
    return result;
}

ReadResult readFile(const std::filesystem::path& path, qint64 maxBytes)
{
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    if (ec)
        return {{}, QString::fromStdString(ec.message())};
    // Compared before the buffer is allocated, so a huge file costs no memory.
    if (static_cast<qint64>(size) > maxBytes)
        return {{}, QStringLiteral("file too large for a property list")};
    std::ifstream in(path, std::ios::binary);
    QByteArray bytes(static_cast<qsizetype>(size), '\0');
    // Fails if the file has shrunk since its size was taken; an empty file passes, and parse
    // reports it.
    if (!in.read(bytes.data(), bytes.size()))
        return {{}, QStringLiteral("cannot read the file")};
    return parse(bytes);
}

QByteArray serialize(const QVariant& value, Format format, QString* error)
{
    QString problem;
    plist_t root = fromVariant(value, 0, problem);
    if (!root) {
        if (error)
            *error = problem;
        return {};
    }
    NodePtr owner(root);
    return toBytes(root, format);
}

OSErr writeFile(const std::filesystem::path& path, const QVariant& value, Format format)
{
    const QByteArray bytes = serialize(value, format);
    // Leaves before the old file is touched. The reason from serialize is dropped, and the caller
    // learns only paramErr.
    if (bytes.isEmpty())
        return paramErr;
    // 0600 also replaces the mode of an existing file, which WriteFileReplacing would keep if
    // given 0.
    return WriteFileReplacing(path, std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())), 0600);
}

} // namespace platform::plist
