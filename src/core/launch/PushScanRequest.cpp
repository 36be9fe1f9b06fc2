/*
 * Request files carry one panel press each and are named after a second of local time.
 * TakePushScanFile searches the folder through GetPushScanFile, which has ReadPushScanFile load
 * the device database, read the file and parse it; the file is then renamed into "taken", where it
 * stays until DiscardTakenPushScanFile. In the other direction EncodeEventData and
 * MakePushScanRequest build the contents and WritePushScanRequest picks a free second. The state
 * shared between processes is the folder itself, so both directions must agree on file names, byte
 * layout, size limit and time window.
 */
#include "core/launch/PushScanRequest.h"

#include "platform/foundation/PrivateFolder.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/ResourcePaths.h"
#include "platform/foundation/SafeFile.h"

#include <QLoggingCategory>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace core {
namespace {

Q_LOGGING_CATEGORY(lcLaunch, "orvello.launch")

// Reads a request only when it is a regular file of ours, reached without
// following a link, and small enough to be one.
std::optional<QByteArray> readOwnSmallFile(const std::filesystem::path& path)
{
    // O_NONBLOCK keeps the open from hanging on a FIFO that has no writer. The checks below use
    // the open descriptor, so the file checked is the file read even if the path is replaced
    // meanwhile.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return std::nullopt;
    struct stat info { };
    std::optional<QByteArray> result;
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == ::getuid() &&
        info.st_size <= kMaxRequestFileBytes) {
        QByteArray bytes(static_cast<qsizetype>(info.st_size), '\0');
        qsizetype done = 0;
        while (done < bytes.size()) {
            const ssize_t got = ::read(fd, bytes.data() + done, static_cast<size_t>(bytes.size() - done));
            if (got <= 0)
                break;
            done += got;
        }
        // A file that shrank after fstat, or a failed read, leaves `done` short, and nothing is
        // answered rather than a partial request.
        if (done == bytes.size())
            result = bytes;
    } else {
        qCWarning(lcLaunch) << "ignoring request" << path.c_str() << "(not a small regular file of this user)";
    }
    ::close(fd);
    return result;
}

// Taken requests keep their names (the push-scan folder is named after them).
std::filesystem::path takenFolder(const std::filesystem::path& requestFolder)
{
    return requestFolder / "taken";
}

// A request name is used by at most this many older seconds than its own, so
// that a start at once still finds it with a second to spare.
constexpr int kLatestWriteAge = kRequestWindowSeconds - 2;

// Several starts may race for the same requests; each pass drops the one taken from under it.
constexpr int kMaxTakeAttempts = 16;

} // namespace

std::optional<PushScanRequest> ParsePushScanRequest(const QByteArray& bytes, const std::vector<DeviceRecord>& devices)
{
    const auto parsed = platform::plist::parse(bytes);
    if (!parsed.ok() || parsed.value.typeId() != QMetaType::QVariantMap)
        return std::nullopt;
    const QVariantMap request = parsed.value.toMap();
    const QVariant fileID = request.value("FileID");
    const QVariant deviceName = request.value("DeviceName");
    // The types are compared first because QVariant converts: toString() would also turn a number
    // into text.
    if (fileID.typeId() != QMetaType::QString || fileID.toString() != kPushScanFileID ||
        deviceName.typeId() != QMetaType::QString)
        return std::nullopt;

    const QVariant connection = request.value("Connection");
    // A missing "Connection", or one with any other text, means a device that is not on the
    // network.
    const bool network = connection.typeId() == QMetaType::QString && connection.toString() == "Network";
    const std::optional<DeviceRecord> device = FindRequestDevice(devices, deviceName.toString().toStdString(), network);
    if (!device)
        return std::nullopt;
    const bool eventFirst = device->deviceName && device->dataSourceName == kEventFirstDevice;

    const QVariant eventValue = request.value("EventData");
    const QByteArray eventData = eventValue.typeId() == QMetaType::QByteArray ? eventValue.toByteArray() : QByteArray();
    // Only the first two bytes carry anything; a shorter value is not a request.
    if (eventData.size() < 2)
        return std::nullopt;
    const auto byte0 = static_cast<unsigned char>(eventData[0]);
    const auto byte1 = static_cast<unsigned char>(eventData[1]);
    // The type byte holds the document type in its high four bits and the scan type in its low
    // four. Bytes 21 05 (hex) give scan type 1, document type 2 and event 5; from the event-first
    // device the same press reads 05 21.
    const unsigned char typeByte = eventFirst ? byte1 : byte0;

    PushScanRequest result;
    result.driverName = device->dataSourceName.substr(0, kMaxDriverNameBytes);
    result.event = eventFirst ? byte0 : byte1;
    result.scanType = typeByte & 0x0F;
    result.documentType = typeByte >> 4;
    return result;
}

std::optional<DeviceRecord> FindRequestDevice(
    const std::vector<DeviceRecord>& devices, const std::string& deviceName, bool network)
{
    const std::string fallbackName = "Tamix " + deviceName;
    for (const DeviceRecord& device : devices) {
        if (device.network != network)
            continue;
        if (device.deviceName) {
            if (*device.deviceName == deviceName)
                return device;
            // A record that reports a name is matched by that name alone; the fallback is for
            // records without one. A request for "K5" can thus match a nameless record whose
            // data-source name is "Tamix K5".
            continue;
        }
        if (device.dataSourceName == fallbackName)
            return device;
    }
    return std::nullopt;
}

std::string PushScanRequestFileName(const QDateTime& when)
{
    // The quoted parts are literal text; unquoted, letters such as the s of "plist" would be read
    // as time fields. A press nine seconds after 14:07 gets a name ending in 140709.plist.
    return when.toLocalTime().toString("'ORPS.'yyyyMMddHHmmss'.plist'").toStdString();
}

std::vector<DeviceRecord> ReadDeviceDatabase(const std::filesystem::path& folder)
{
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        if (entry.is_regular_file(ec))
            files.push_back(entry.path());
    }
    // Directory iteration has no fixed order. FindRequestDevice answers the first match, so
    // sorting keeps its choice the same from run to run.
    std::sort(files.begin(), files.end(),
        [](const auto& a, const auto& b) { return a.filename().string() < b.filename().string(); });

    std::vector<DeviceRecord> devices;
    for (const auto& file : files) {
        const auto parsed = platform::plist::readFile(file, kMaxRequestFileBytes);
        // toMap() gives an empty map for a value of another type, so a file without a "Device"
        // dictionary ends up without a "PLATEN" string and is skipped below.
        const QVariantMap device = parsed.value.toMap().value("Device").toMap();
        const QVariant platen = device.value("PLATEN");
        if (!parsed.ok() || platen.typeId() != QMetaType::QString)
            continue;
        DeviceRecord record;
        record.dataSourceName = platen.toString().toStdString();
        if (const QVariant name = device.value("DeviceName"); name.typeId() == QMetaType::QString)
            record.deviceName = name.toString().toStdString();
        record.network = device.value("Network").toBool();
        devices.push_back(std::move(record));
    }
    return devices;
}

std::optional<PushScanRequest> GetPushScanFile(
    const std::filesystem::path& requestFolder, const std::filesystem::path& databaseFolder, const QDateTime& now)
{
    for (int age = 0; age < kRequestWindowSeconds; ++age) {
        const auto path = requestFolder / PushScanRequestFileName(now.addSecs(-age));
        std::error_code ec;
        // symlink_status does not follow links, so a dangling link counts as present too;
        // ReadPushScanFile then turns it down and the search goes on to the next older second.
        if (!std::filesystem::exists(std::filesystem::symlink_status(path, ec)))
            continue;
        if (auto request = ReadPushScanFile(path, databaseFolder))
            return request;
    }
    return std::nullopt;
}

std::optional<PushScanRequest> ReadPushScanFile(
    const std::filesystem::path& path, const std::filesystem::path& databaseFolder)
{
    // The database is read anew for every request examined, as the driver may have just installed a device.
    const auto devices = ReadDeviceDatabase(databaseFolder);
    if (devices.empty())
        return std::nullopt;
    const auto bytes = readOwnSmallFile(path);
    if (!bytes)
        return std::nullopt;
    if (auto request = ParsePushScanRequest(*bytes, devices)) {
        // The parser sees only bytes and leaves the path empty; TakePushScanFile needs it for the
        // move.
        request->path = path;
        return request;
    }
    qCWarning(lcLaunch) << "ignoring request" << path.c_str() << "(malformed or for an unknown device)";
    return std::nullopt;
}

std::optional<PushScanRequest> TakePushScanFile(
    const std::filesystem::path& requestFolder, const std::filesystem::path& databaseFolder, const QDateTime& now)
{
    if (platform::EnsurePrivateSharedFolder(requestFolder) != platform::noErr)
        return std::nullopt;
    for (int attempt = 0; attempt < kMaxTakeAttempts; ++attempt) {
        auto request = GetPushScanFile(requestFolder, databaseFolder, now);
        if (!request)
            return std::nullopt;
        const auto taken = takenFolder(requestFolder);
        if (platform::EnsurePrivateFolder(taken) != platform::noErr)
            return std::nullopt;
        const auto destination = taken / request->path.filename();
        // rename replaces a file of the same name in "taken"; WritePushScanRequest avoids names
        // still in use there, so that a press being carried out keeps its file.
        if (::rename(request->path.c_str(), destination.c_str()) == 0) {
            request->path = destination;
            return request;
        }
        // ENOENT means the file went away between reading and moving, as when another start took
        // it, so the search is repeated with the same `now`. Any other error would likely recur
        // and ends the attempt.
        if (errno != ENOENT) {
            qCWarning(lcLaunch) << "cannot take request" << request->path.c_str() << ":" << std::strerror(errno);
            return std::nullopt;
        }
    }
    return std::nullopt;
}

void DiscardTakenPushScanFile(const std::filesystem::path& taken, const std::filesystem::path& requestFolder)
{
    // The folders are compared as paths, without resolving them, so `requestFolder` must be
    // spelled as it was when the request was taken.
    if (taken.empty() || taken.parent_path() != takenFolder(requestFolder))
        return;
    std::error_code ec;
    std::filesystem::remove(taken, ec);
}

QByteArray EncodeEventData(const std::string& dataSourceName, int scanType, int documentType, int event)
{
    QByteArray data(16, '\0');
    // The reverse of ParsePushScanRequest: document type 2 and scan type 1 pack to 0x21. Higher
    // bits are cut off, so a scan type of 17 is stored as 1.
    const auto typeByte = static_cast<char>(((documentType & 0x0F) << 4) | (scanType & 0x0F));
    const auto eventByte = static_cast<char>(event & 0xFF);
    const bool eventFirst = dataSourceName == kEventFirstDevice;
    data[0] = eventFirst ? eventByte : typeByte;
    data[1] = eventFirst ? typeByte : eventByte;
    return data;
}

QVariantMap MakePushScanRequest(const std::string& deviceName, bool network, const QByteArray& eventData)
{
    QVariantMap request {{"FileID", QString::fromLatin1(kPushScanFileID)},
        {"DeviceName", QString::fromStdString(deviceName)}, {"EventData", eventData}};
    if (network)
        request.insert("Connection", QStringLiteral("Network"));
    return request;
}

platform::OSErr WritePushScanRequest(const std::filesystem::path& folder, const QDateTime& when,
    const QVariantMap& request, std::filesystem::path* written)
{
    if (const platform::OSErr error = platform::EnsurePrivateSharedFolder(folder); error != platform::noErr)
        return error;
    const QByteArray bytes = platform::plist::serialize(request);
    // Never a request the readers pass over for its size.
    if (bytes.isEmpty() || bytes.size() > kMaxRequestFileBytes)
        return platform::paramErr;
    // Ages 0 to 3 are tried. For second 10 these are the names of 10, 9, 8 and 7; a reader
    // starting at second 11 looks back as far as 7 and still finds the oldest.
    for (int age = 0; age <= kLatestWriteAge; ++age) {
        const std::string name = PushScanRequestFileName(when.addSecs(-age));
        std::error_code ec;
        if (std::filesystem::exists(std::filesystem::symlink_status(takenFolder(folder) / name, ec)))
            continue;
        const auto path = folder / name;
        const platform::OSErr error = platform::WriteFileNoReplace(
            path, std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())), 0600);
        // Another writer may claim the name at any moment, so the write itself decides whether it
        // is free; only a name clash moves on to an older second, other errors are answered at
        // once.
        if (error == platform::dupFNErr)
            continue;
        if (error == platform::noErr && written)
            *written = path;
        return error;
    }
    return platform::dupFNErr;
}

std::filesystem::path DefaultRequestFolder()
{
    return platform::RuntimeFolder();
}

std::filesystem::path DefaultDeviceDatabaseFolder()
{
    return platform::ResourceDir() / "PlugIns" / "Database";
}

} // namespace core
