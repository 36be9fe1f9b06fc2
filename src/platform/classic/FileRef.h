#pragma once

#include "platform/classic/ResultCodes.h"

#include <QString>
#include <filesystem>
#include <string>
#include <string_view>

namespace platform {

// A file reference: the folder that holds an item and the item's name. An
// empty name addresses the folder itself ("not set" for callers that put a
// name in before a call); an empty parent and name means "none".
struct FileRef {
    std::filesystem::path parent;
    std::string name;

    static FileRef fromPath(const std::filesystem::path& path);
    static FileRef fromPath(const QString& path) { return fromPath(std::filesystem::path(path.toStdString())); }

    bool isNone() const { return parent.empty() && name.empty(); }
    std::filesystem::path path() const { return name.empty() ? parent : parent / name; }
    QString qpath() const { return QString::fromStdString(path().string()); }
    bool exists() const;

    // Steps into the named folder: the reference then addresses its inside.
    void openFolder();
    // Steps up: the reference then addresses the folder that held its folder.
    void moveToUpperFolder();

    friend bool operator==(const FileRef&, const FileRef&) = default;
};

using FSSpec = FileRef;
using FSRef = FileRef;

// True when `name` names one item inside a folder: not empty, no "/" or
// NUL, and neither "." nor "..".
bool IsSingleNameComponent(std::string_view name);

// noErr when the item exists, fnfErr otherwise (the callers' validity check).
OSErr CheckExists(const FileRef& ref);

} // namespace platform
