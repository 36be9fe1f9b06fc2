#pragma once

#include "platform/classic/FileRef.h"

#include <QDateTime>
#include <QString>
#include <filesystem>

namespace platform {

// A folder record: whether it names an existing folder, its references, its
// path and its modification date. The folder's own path stands in for its
// directory ID. The name inside `fs` matters on its own: code that wants a
// folder made under a parent puts the wanted name there before the call, and
// an empty name means "not set".
struct DirInfo {
    bool ok = false;
    FSRef fsRef; // the folder itself
    FSSpec fs; // holding folder and name
    std::filesystem::path dirID;
    QString pathNSStr;
    QDateTime modDate;

    friend bool operator==(const DirInfo&, const DirInfo&) = default;
};

} // namespace platform
