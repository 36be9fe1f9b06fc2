#pragma once

#include "platform/setora/ModelDescription.h"

#include <QRegularExpression>
#include <QStringList>
#include <QVariantMap>
#include <array>
#include <optional>

namespace platform {

// One model of the database, as read from its property list. Lists stay in
// their stored form and are range-checked when they are asked for.
struct ModelEntry {
    struct Pattern {
        QRegularExpression vendor;
        QRegularExpression model;
    };

    QString dbFileName; // the file's name without ".plist"
    QString modelName;
    QString deviceName;
    QString helpBook;
    QString dataSourceName;
    QString networkDriveURL;
    QString networkDriveRetryURL;
    QString pageLayoutApplication;
    bool fromDevice = false; // made from what a device reports, not read from the database
    int priority = 0;
    int sfs = 2;
    int originType = 0;
    bool networkDrive = false;
    std::vector<Pattern> match;
    std::optional<AvailableDevice> testDevice;
    std::vector<int> scanModes;
    std::vector<std::uint32_t> memCardProductIDs;
    std::vector<DBApplInfo> applications;
    std::array<float, 4> customSize {0, 0, 210, 297};
    std::vector<int> pushTypes;
    QVariantMap pushOperations; // push type → [operations]
    QVariantMap pushSupportedFiles; // "pushType/operation" → [codes]
    QVariantMap pushLaunchApps;
    QVariantMap highSpeedScan; // {List, Default}
    QVariantMap oneClickSupportedFiles; // "kind" → {List, Default}
    QVariantMap oneClickLaunchApps; // "kind" → [codes]
    QVariantMap kxButtons; // "kind" → {List, Default}
    QStringList adfAuto; // "scanMode/context" keys
    QStringList merge;
    QVariantMap lists; // list name → {"scanMode/context/docType/kind" → {List, Default}}

    bool matches(const AvailableDevice& device) const;
};

// Reads one model file; an empty optional with `error` set when it cannot be used.
std::optional<ModelEntry> ReadModelEntry(const std::filesystem::path& file, QString& error);

// The value of the most specific key of `table` for `parts`: each part may
// also be stored as "*"; fewer wildcards win, and among equals the later
// parts are the first to become wildcards.
QVariant LookupWildcard(const QVariantMap& table, const QStringList& parts);

} // namespace platform
