/*
 * Translates between launch arguments of the form "prefix:value", push-scan requests and the
 * fields that decide how the program starts. ArgumentsForLaunch writes a request as arguments, and
 * EvaluateLaunchArguments reads them back with the same prefix constants, so both directions
 * change together. Values that cannot be used fall back to "not given", and the launch mode is
 * chosen from what remains.
 */
#include "core/launch/LaunchArguments.h"

#include <QLoggingCategory>
#include <algorithm>
#include <cstdlib>
#include <string_view>

namespace core {
namespace {

Q_LOGGING_CATEGORY(lcArguments, "orvello.launch.arguments")

constexpr std::string_view kDriver = "driver:";
constexpr std::string_view kScanType = "scantype:";
constexpr std::string_view kEventType = "eventtype:";
constexpr std::string_view kDocumentType = "documenttype:";
constexpr std::string_view kFolder = "orvfolder:";
constexpr std::string_view kRequest = "orps:";

// One decimal digit: the byte after the prefix. Anything else is "not given".
int digitAfter(std::string_view value)
{
    // Only the first byte counts: "2" gives 2, and "12" gives 1.
    if (value.empty() || value[0] < '0' || value[0] > '9') {
        qCWarning(lcArguments) << "ignoring a launch argument without its digit";
        return -1;
    }
    return value[0] - '0';
}

// The leading integer of the text, as atoi reads it; 0 without digits.
int integerOf(std::string_view value)
{
    // "12x" gives 12. A value of -1 reads the same as an event that was not given.
    return static_cast<int>(std::strtol(std::string(value).c_str(), nullptr, 10));
}

// A path that names an existing item becomes a file reference; anything else stays empty.
platform::FSSpec specOf(std::string_view value)
{
    if (value.empty())
        return {};
    platform::FSSpec spec = platform::FileRef::fromPath(std::filesystem::path(value));
    if (!spec.exists()) {
        qCWarning(lcArguments) << "ignoring a launch argument naming nothing:" << QString::fromUtf8(value);
        return {};
    }
    return spec;
}

} // namespace

bool HasFolderArgument(const std::vector<std::string>& processArguments)
{
    // The bare prefix without a path does not count as a folder.
    return std::any_of(processArguments.begin(), processArguments.end(),
        [](const std::string& argument) { return argument.starts_with(kFolder) && argument.size() > kFolder.size(); });
}

std::vector<std::string> ArgumentsForLaunch(
    const std::vector<std::string>& processArguments, const std::optional<PushScanRequest>& request)
{
    // A folder named on the command line takes precedence over a request. Otherwise the request's
    // arguments replace the process's own instead of being added to them.
    if (!request || HasFolderArgument(processArguments))
        return processArguments;
    return {
        std::string(kDriver) + request->driverName,
        std::string(kScanType) + std::to_string(request->scanType),
        std::string(kEventType) + std::to_string(request->event),
        std::string(kDocumentType) + std::to_string(request->documentType),
        std::string(kRequest) + request->path.string(),
    };
}

LaunchFields EvaluateLaunchArguments(const std::vector<std::string>& arguments)
{
    // -1 stands for "not given". When a prefix appears twice the later argument counts, even if
    // its value is unusable.
    int scanType = -1;
    int event = -1;
    int documentType = -1;
    std::string driver;
    platform::FSSpec folder;
    platform::FSSpec requestSpec;

    for (const std::string& argument : arguments) {
        const std::string_view text = argument;
        if (text.starts_with(kDriver))
            driver = std::string(text.substr(kDriver.size(), kMaxDriverNameBytes));
        else if (text.starts_with(kScanType))
            scanType = digitAfter(text.substr(kScanType.size()));
        else if (text.starts_with(kEventType))
            event = integerOf(text.substr(kEventType.size()));
        else if (text.starts_with(kDocumentType))
            documentType = digitAfter(text.substr(kDocumentType.size()));
        else if (text.starts_with(kFolder))
            folder = specOf(text.substr(kFolder.size()));
        else if (text.starts_with(kRequest))
            requestSpec = specOf(text.substr(kRequest.size()));
    }

    LaunchFields fields;
    // Driver, scan type and event are needed together. If one is missing, the folder is tried, and
    // without a folder the fields keep their defaults.
    if (!driver.empty() && scanType != -1 && event != -1) {
        fields.driverName = driver;
        if (scanType == 0) {
            fields.launchMode = kLaunchNormal;
            fields.deviceButtonTaskEvent = event;
        } else {
            fields.launchMode = kLaunchPushScan;
            fields.pushScanRequestSpec = requestSpec;
            // Scan type 2 gives colour mode 1; the other nonzero digits give 0.
            fields.pushScanColorMode = scanType == 2 ? 1 : 0;
            if (documentType >= 1 && documentType <= 5) {
                // Indexed by document type less one: type 3 reads entry 2 and gives 3, type 5
                // reads entry 4 and gives 2. The range check above keeps the index within the five
                // entries.
                static constexpr int kDocTypeForDocument[] = {0, 1, 3, 4, 2};
                fields.pushScanDocType = kDocTypeForDocument[documentType - 1];
                // Events 1 to 4 become operations 0 to 3, and only together with a valid document
                // type.
                if (event >= 1 && event <= 4)
                    fields.pushScanOperationID = event - 1;
            }
        }
    } else if (!folder.name.empty()) {
        fields.launchMode = kLaunchWithFolder;
        fields.folderArgPath = folder.qpath();
    }
    return fields;
}

} // namespace core
