/*
 * Keeps the chosen scanner in a property list and reads its SANE name back. The writer refuses a
 * device without a name, makes a missing folder and replaces the file; the reader uses only
 * DeviceName and answers an empty string for a failure.
 */
#include "app/scanselect/ScanSelection.h"

#include "platform/foundation/PrivateFolder.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/SafeFile.h"

#include <QVariantMap>

namespace scanselect {

platform::OSErr WriteScanSelection(const std::filesystem::path& record, const platform::AvailableDevice& device)
{
    if (device.saneName.empty() || record.empty())
        return platform::paramErr;
    std::error_code ec;
    // With the error code passed in, a failed check throws nothing and counts as a missing folder.
    // A folder that is already there keeps its permissions.
    if (!std::filesystem::is_directory(record.parent_path(), ec)) {
        if (const platform::OSErr error = platform::EnsurePrivateFolder(record.parent_path()))
            return error;
    }
    // The hardware address is left to the reader: it looks the device up
    // when it checks, so a changed neighbour table never spoils the choice.
    const QVariantMap selection {
        {QStringLiteral("DeviceName"), QString::fromStdString(device.saneName)},
        {QStringLiteral("Vendor"), QString::fromStdString(device.vendor)},
        {QStringLiteral("Model"), QString::fromStdString(device.model)},
        {QStringLiteral("Network"), device.network},
    };
    const QByteArray bytes = platform::plist::serialize(selection);
    if (bytes.isEmpty())
        return platform::paramErr;
    return platform::WriteFileReplacing(record, std::string_view(bytes.constData(), std::size_t(bytes.size())), 0600);
}

std::string ReadSelectedDevice(const std::filesystem::path& record)
{
    std::error_code ec;
    if (!std::filesystem::is_regular_file(record, ec))
        return {};
    const platform::plist::ReadResult result = platform::plist::readFile(record, 64 * 1024);
    if (!result.ok())
        return {};
    // A root that is no map, or one without DeviceName, also ends as an empty string, through Qt's
    // default values.
    return result.value.toMap().value(QStringLiteral("DeviceName")).toString().toStdString();
}

} // namespace scanselect
