#pragma once

#include "platform/classic/ResultCodes.h"

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <cstdint>
#include <filesystem>

// Property lists (XML and binary) as QVariant trees: dictionaries are
// QVariantMap, arrays QVariantList, strings QString, integers qint64 (signed,
// also for negative values), reals double, booleans bool, dates QDateTime and
// data QByteArray.
namespace platform::plist {

enum class Format { Xml, Binary };

struct ReadResult {
    QVariant value;
    QString error; // empty on success
    bool ok() const { return error.isEmpty(); }
};

// Files larger than this are refused rather than read.
inline constexpr qint64 kDefaultMaxFileBytes = 16 * 1024 * 1024;

// A binary list may refer to one value from many places; it is refused when
// it would expand to more values than this. Lists of ours hold a few
// thousand; a few hundred bytes could otherwise ask for seconds and
// hundreds of megabytes.
inline constexpr std::uint32_t kMaxBinaryValues = 1u << 16;

ReadResult parse(const QByteArray& bytes);
ReadResult readFile(const std::filesystem::path& path, qint64 maxBytes = kDefaultMaxFileBytes);

// Empty with `error` set when `value` holds a type a property list cannot carry.
QByteArray serialize(const QVariant& value, Format format = Format::Xml, QString* error = nullptr);

// Writes atomically: a temporary file beside `path`, renamed over it when
// complete. Property lists hold the program's own settings: readable by the
// user only.
OSErr writeFile(const std::filesystem::path& path, const QVariant& value, Format format = Format::Xml);

} // namespace platform::plist
