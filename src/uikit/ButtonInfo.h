#pragma once

#include <QString>
#include <QVariant>
#include <optional>

namespace uikit {

// What a "BInfo_" property list tells a menu button: its function code, the
// message keys of its title and tool tip, and its image family.
struct ButtonInfo {
    int tag = 0;
    QString title; // message key
    QString tips; // message key
    QString imageName; // family X; the button's own image is X + "-Off"
    bool operator==(const ButtonInfo&) const = default;
};

// The dictionary's "tag", "title", "tips" and "imageName"; missing or
// mistyped keys stay empty. Anything but a dictionary gives nothing.
std::optional<ButtonInfo> buttonInfoFromPlist(const QVariant& value);

// <resources>/buttons/<name>.plist; nothing when the name is not a plain
// resource name or the list is missing or unreadable.
std::optional<ButtonInfo> readButtonInfo(const QString& name);

} // namespace uikit
