/*
 * Turns one model's property list into a ModelEntry, tests devices against its patterns and finds
 * values in its keyed tables. Reading stops with an error when the file cannot be read, its root
 * is no dictionary, its model name is unusable or its test device has no SANE name; other odd
 * values are dropped, clamped or replaced by defaults. The push-scan, one-click and list tables
 * are copied without a look at their contents, so a mistake there does not show at load time.
 * LookupWildcard works on any such table and needs no entry.
 */
#include "platform/setora/ModelEntry.h"

#include "platform/foundation/PropertyList.h"

#include <algorithm>
#include <bit>

namespace platform {
namespace {

constexpr qint64 kMaxModelFileBytes = 4 * 1024 * 1024;

// The converted expression is anchored at both ends, so a pattern without wildcards has to equal
// the whole text, apart from case.
QRegularExpression wildcard(const QString& pattern)
{
    return QRegularExpression(
        QRegularExpression::wildcardToRegularExpression(pattern), QRegularExpression::CaseInsensitiveOption);
}

// Keeps the order and any duplicates of the stored list. Items that are not numbers or lie outside
// low..high are left out without an error, and a missing list gives an empty one.
std::vector<int> intList(const QVariant& value, int low, int high)
{
    std::vector<int> values;
    for (const QVariant& item : value.toList()) {
        bool ok = false;
        // Read as 64 bits so that the range test comes before the narrowing: 4294967297 is dropped
        // here instead of turning into 1.
        const qint64 number = item.toLongLong(&ok);
        if (ok && number >= low && number <= high)
            values.push_back(static_cast<int>(number));
    }
    return values;
}

} // namespace

bool ModelEntry::matches(const AvailableDevice& device) const
{
    const QString vendor = QString::fromStdString(device.vendor);
    const QString model = QString::fromStdString(device.model);
    // Vendor and model must fit within the same pattern. A model without patterns matches no
    // device.
    return std::any_of(match.begin(), match.end(), [&](const Pattern& pattern) {
        return pattern.vendor.match(vendor).hasMatch() && pattern.model.match(model).hasMatch();
    });
}

std::optional<ModelEntry> ReadModelEntry(const std::filesystem::path& file, QString& error)
{
    const plist::ReadResult result = plist::readFile(file, kMaxModelFileBytes);
    if (!result.ok()) {
        error = result.error;
        return std::nullopt;
    }
    // toMap() would turn another root type into an empty map, and the error would then blame the
    // model name.
    if (result.value.typeId() != QMetaType::QVariantMap) {
        error = QStringLiteral("not a dictionary");
        return std::nullopt;
    }
    const QVariantMap root = result.value.toMap();
    ModelEntry entry;
    entry.dbFileName = QString::fromStdString(file.stem().string());
    entry.modelName = root.value(QStringLiteral("ModelName")).toString();
    // The limit counts UTF-8 bytes, not characters: 128 two-byte characters make 256 bytes and are
    // refused.
    if (entry.modelName.isEmpty() || entry.modelName.toUtf8().size() > 255) {
        error = QStringLiteral("no usable ModelName");
        return std::nullopt;
    }
    entry.deviceName = root.value(QStringLiteral("DeviceName")).toString();
    entry.helpBook = root.value(QStringLiteral("HelpBook")).toString();
    entry.dataSourceName = root.value(QStringLiteral("DataSourceName")).toString();
    entry.networkDriveURL = root.value(QStringLiteral("NetworkDriveURL")).toString();
    entry.networkDriveRetryURL = root.value(QStringLiteral("NetworkDriveRetryURL")).toString();
    entry.pageLayoutApplication = root.value(QStringLiteral("PageLayoutApplication")).toString();
    entry.priority = root.value(QStringLiteral("Priority")).toInt();
    // Only a missing key gives 2; a value that does not convert to a number gives 0.
    entry.sfs = root.value(QStringLiteral("SFS"), 2).toInt();
    entry.originType = std::clamp(root.value(QStringLiteral("OriginType")).toInt(), 0, 2);
    entry.networkDrive = root.value(QStringLiteral("NetworkDrive")).toBool();

    for (const QVariant& item : root.value(QStringLiteral("Match")).toList()) {
        const QVariantMap pattern = item.toMap();
        // A key left out counts as "*", so a pattern can name the model alone.
        entry.match.push_back({wildcard(pattern.value(QStringLiteral("Vendor"), QStringLiteral("*")).toString()),
            wildcard(pattern.value(QStringLiteral("Model"), QStringLiteral("*")).toString())});
    }
    const QVariantMap test = root.value(QStringLiteral("TestDevice")).toMap();
    if (!test.isEmpty()) {
        entry.testDevice = AvailableDevice {test.value(QStringLiteral("SANEName")).toString().toStdString(),
            test.value(QStringLiteral("Vendor")).toString().toStdString(),
            test.value(QStringLiteral("Model")).toString().toStdString(), false};
        // A missing or empty TestDevice is fine, but one without a SANE name rejects the whole
        // model.
        if (entry.testDevice->saneName.empty()) {
            error = QStringLiteral("TestDevice without SANEName");
            return std::nullopt;
        }
    }

    entry.scanModes = intList(root.value(QStringLiteral("ScanModes")), 0, 2);
    for (const int id : intList(root.value(QStringLiteral("MemCardProductIDs")), 0, 0xffff))
        entry.memCardProductIDs.push_back(static_cast<std::uint32_t>(id));
    for (const QVariant& item : root.value(QStringLiteral("Applications")).toList()) {
        const QVariantMap app = item.toMap();
        DBApplInfo info;
        info.name = Str255(app.value(QStringLiteral("Name")).toString());
        info.displayName = Str255(app.value(QStringLiteral("DisplayName")).toString());
        info.creator = FourCharFromText(app.value(QStringLiteral("Creator")).toString().toStdString());
        entry.applications.push_back(info);
    }
    const QVariantMap custom = root.value(QStringLiteral("CustomSize")).toMap();
    // Without this dictionary the entry keeps its default rectangle. With it, an edge left out
    // becomes 0, not its default: Right = 100 alone gives 0, 0, 100, 0.
    if (!custom.isEmpty()) {
        const char* keys[] = {"Left", "Top", "Right", "Bottom"};
        for (int i = 0; i < 4; ++i)
            entry.customSize[static_cast<std::size_t>(i)] =
                std::clamp(custom.value(QLatin1String(keys[i])).toFloat(), 0.0f, 10000.0f);
    }

    const QVariantMap push = root.value(QStringLiteral("PushScan")).toMap();
    entry.pushTypes = intList(push.value(QStringLiteral("Types")), 0, 2);
    entry.pushOperations = push.value(QStringLiteral("Operations")).toMap();
    entry.pushSupportedFiles = push.value(QStringLiteral("SupportedFiles")).toMap();
    entry.pushLaunchApps = push.value(QStringLiteral("LaunchApps")).toMap();
    entry.highSpeedScan = root.value(QStringLiteral("HighSpeedScan")).toMap();
    const QVariantMap oneClick = root.value(QStringLiteral("OneClick")).toMap();
    entry.oneClickSupportedFiles = oneClick.value(QStringLiteral("SupportedFiles")).toMap();
    entry.oneClickLaunchApps = oneClick.value(QStringLiteral("LaunchApps")).toMap();
    entry.kxButtons = oneClick.value(QStringLiteral("KxButtons")).toMap();
    entry.adfAuto = root.value(QStringLiteral("ADFAuto")).toStringList();
    entry.merge = root.value(QStringLiteral("Merge")).toStringList();
    entry.lists = root.value(QStringLiteral("Lists")).toMap();
    return entry;
}

QVariant LookupWildcard(const QVariantMap& table, const QStringList& parts)
{
    const int count = static_cast<int>(parts.size());
    // Filled in ascending order, which the stable sort keeps among equal counts: three parts give
    // 0, 1, 2, 4, 3, 5, 6, 7.
    std::vector<unsigned> masks;
    for (unsigned mask = 0; mask < (1u << count); ++mask)
        masks.push_back(mask);
    // Bit 0 stands for the last part: fewer wildcards first, then the lower mask.
    std::stable_sort(
        masks.begin(), masks.end(), [](unsigned a, unsigned b) { return std::popcount(a) < std::popcount(b); });
    for (const unsigned mask : masks) {
        QStringList key;
        for (int i = 0; i < count; ++i)
            key << ((mask >> (count - 1 - i)) & 1u ? QStringLiteral("*") : parts[i]);
        // The first key present ends the search whatever its value, so a specific key with an
        // empty list hides the wildcard entries.
        const auto it = table.constFind(key.join(QLatin1Char('/')));
        if (it != table.cend())
            return *it;
    }
    return {};
}

} // namespace platform
