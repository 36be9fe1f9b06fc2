/*
 * Turns a named property list into a ButtonInfo. readButtonInfo checks the name, reads the file
 * and hands the parsed value to buttonInfoFromPlist. An unusable file or a value that is no
 * dictionary yields nothing, while a bad single key only leaves its field at the default.
 */
#include "uikit/ButtonInfo.h"

#include "platform/foundation/PropertyList.h"
#include "platform/foundation/ResourcePaths.h"

#include <QLoggingCategory>
#include <QRegularExpression>

namespace uikit {
namespace {

Q_LOGGING_CATEGORY(lcButtonInfo, "orvello.uikit.buttoninfo")

QString stringValue(const QVariantMap& map, const QString& key)
{
    const QVariant value = map.value(key);
    return value.typeId() == QMetaType::QString ? value.toString() : QString();
}

} // namespace

std::optional<ButtonInfo> buttonInfoFromPlist(const QVariant& value)
{
    if (value.typeId() != QMetaType::QVariantMap)
        return std::nullopt;
    const QVariantMap map = value.toMap();
    ButtonInfo info;
    const QVariant tag = map.value("tag");
    bool ok = false;
    const qlonglong number = tag.toLongLong(&ok);
    // toLongLong also converts a text such as "12", so strings are ruled out by type. The range
    // check keeps the cast to int from changing the number; a tag that fails stays 0.
    if (ok && tag.typeId() != QMetaType::QString && number >= INT_MIN && number <= INT_MAX)
        info.tag = int(number);
    info.title = stringValue(map, "title");
    info.tips = stringValue(map, "tips");
    info.imageName = stringValue(map, "imageName");
    return info;
}

std::optional<ButtonInfo> readButtonInfo(const QString& name)
{
    static const QRegularExpression plainName("^[A-Za-z0-9_-]+$");
    // The name becomes part of a path, so one with a slash or a dot is turned away.
    if (!plainName.match(name).hasMatch())
        return std::nullopt;
    const auto path = platform::ResourceDir() / "buttons" / (name.toStdString() + ".plist");
    std::error_code ec;
    // With an error code the check does not throw; a missing list returns without a log entry.
    if (!std::filesystem::is_regular_file(path, ec))
        return std::nullopt;
    const auto result = platform::plist::readFile(path, 64 * 1024);
    if (!result.ok()) {
        qCWarning(lcButtonInfo) << "button list" << name << "unreadable:" << result.error;
        return std::nullopt;
    }
    return buttonInfoFromPlist(result.value);
}

} // namespace uikit
