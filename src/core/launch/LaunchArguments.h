#pragma once

#include "core/launch/PushScanRequest.h"
#include "core/settings/MFPGlobal.h"

#include "platform/classic/FileRef.h"

#include <QString>
#include <optional>
#include <string>
#include <vector>

namespace core {

// The launch fields of the state record, as the arguments set them.
struct LaunchFields {
    int launchMode = kLaunchNormal;
    std::string driverName;
    int deviceButtonTaskEvent = 0;
    platform::FSSpec pushScanRequestSpec;
    int pushScanColorMode = 0;
    int pushScanDocType = 0;
    int pushScanOperationID = 0;
    QString folderArgPath;

    friend bool operator==(const LaunchFields&, const LaunchFields&) = default;
};

// Whether the arguments ask for a folder to be shown ("orvfolder:" with a
// path): such a start leaves a pending push-scan request alone.
bool HasFolderArgument(const std::vector<std::string>& processArguments);

// The arguments `main` hands on: with a push-scan request (and no folder
// argument that cancels it) exactly "driver:…", "scantype:…", "eventtype:…",
// "documenttype:…", "orps:…"; otherwise the process's own arguments.
std::vector<std::string> ArgumentsForLaunch(
    const std::vector<std::string>& processArguments, const std::optional<PushScanRequest>& request);

// Evaluates launch arguments as the program's entry does. A prefix counts at
// the start of any argument; values out of range count as not given.
LaunchFields EvaluateLaunchArguments(const std::vector<std::string>& arguments);

} // namespace core
