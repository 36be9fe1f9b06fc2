#pragma once

#include "platform/classic/ResultCodes.h"

#include <QByteArray>
#include <QDateTime>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace core {

// One device of the device database: the driver's data-source name
// ("PLATEN"), the name the driver reports for it, and whether it sits on the
// network.
struct DeviceRecord {
    std::string dataSourceName;
    std::optional<std::string> deviceName;
    bool network = false;

    friend bool operator==(const DeviceRecord&, const DeviceRecord&) = default;
};

// A push-scan request the scanner driver left for us.
struct PushScanRequest {
    std::filesystem::path path;
    std::string driverName; // data-source name, at most kMaxDriverNameBytes
    int scanType = 0;
    int event = 0;
    int documentType = 0;

    friend bool operator==(const PushScanRequest&, const PushScanRequest&) = default;
};

inline constexpr std::size_t kMaxDriverNameBytes = 99;
inline constexpr qint64 kMaxRequestFileBytes = 64 * 1024;
inline constexpr int kRequestWindowSeconds = 5;
inline const char* const kPushScanFileID = "TamixZQ_PushScan";
// The one device whose event data carries the event first.
inline const char* const kEventFirstDevice = "Vextor K2";

// "ORPS.<yyyymmddhhmmss>.plist" for the local time `when`.
std::string PushScanRequestFileName(const QDateTime& when);

// Every .plist of `folder` in the order of their names; files without a
// "Device" dictionary holding a string "PLATEN" are skipped.
std::vector<DeviceRecord> ReadDeviceDatabase(const std::filesystem::path& folder);

// The device of the database a request for `deviceName` is for: the one of
// that connection reporting the name, or else the one whose data-source name
// is "Tamix " and the name.
std::optional<DeviceRecord> FindRequestDevice(
    const std::vector<DeviceRecord>& devices, const std::string& deviceName, bool network);

// Looks in `requestFolder` for a request written at `now` or in the four
// seconds before, newest first, and answers the first one that is ours
// (a regular file of this user, not a link, of sane size), well formed and
// matched to a device of the database in `databaseFolder`.
std::optional<PushScanRequest> GetPushScanFile(
    const std::filesystem::path& requestFolder, const std::filesystem::path& databaseFolder, const QDateTime& now);

// The request in the file `path` when it is ours, well formed and for a
// device of the database; its path is `path`.
std::optional<PushScanRequest> ReadPushScanFile(
    const std::filesystem::path& path, const std::filesystem::path& databaseFolder);

// Takes the request of this start: the newest one GetPushScanFile finds, moved
// into the sub-folder "taken" of `requestFolder` under its own name. The move
// is atomic, so no two starts take the same request, and a start after it
// finds the request gone. A request another start took first is passed over.
// The answer's path is the new one. Nothing is taken from a request folder
// that is not this user's private folder.
std::optional<PushScanRequest> TakePushScanFile(
    const std::filesystem::path& requestFolder, const std::filesystem::path& databaseFolder, const QDateTime& now);

// Removes a request this copy took, once the copy is done with it. Any other
// path is left alone.
void DiscardTakenPushScanFile(const std::filesystem::path& taken, const std::filesystem::path& requestFolder);

// Reads the contents of a request file against the device database; the
// answer's path is left empty.
std::optional<PushScanRequest> ParsePushScanRequest(const QByteArray& bytes, const std::vector<DeviceRecord>& devices);

// The first bytes of "EventData" as the driver packs them (16 bytes).
QByteArray EncodeEventData(const std::string& dataSourceName, int scanType, int documentType, int event);

// The dictionary the driver writes for a request.
QVariantMap MakePushScanRequest(const std::string& deviceName, bool network, const QByteArray& eventData);

// Writes `request` as the request of the local time `when` into `folder`
// (created private when missing), readable by this user only; paramErr for a
// request larger than kMaxRequestFileBytes. When a request
// of that second exists or was taken and is still in use, the name of the
// second before is used, and so on while readers started now still find it
// (kRequestWindowSeconds); dupFNErr when none of them is free. `written`
// receives its path.
platform::OSErr WritePushScanRequest(const std::filesystem::path& folder, const QDateTime& when,
    const QVariantMap& request, std::filesystem::path* written = nullptr);

// Default folders: requests in the private runtime folder, the device
// database among the program's resources.
std::filesystem::path DefaultRequestFolder();
std::filesystem::path DefaultDeviceDatabaseFolder();

} // namespace core
