#pragma once

#include "core/settings/ScanRecords.h"

#include <QString>
#include <QVariantMap>
#include <optional>

// The per-printer records as property-list dictionaries, field by field.
// Reading checks every index and count against its table; a record that
// fails is refused as a whole (the printer then gets the database defaults).
namespace core {

QVariantMap EncodeScanPref(const ScanPref& pref);
std::optional<ScanPref> DecodeScanPref(const QVariantMap& map, QString* error = nullptr);
QVariantMap EncodeScanActionInfo(const ScanActionInfo& info);
std::optional<ScanActionInfo> DecodeScanActionInfo(const QVariantMap& map, QString* error = nullptr);
QVariantMap EncodePrinterPrefRecord(const PrinterPrefRecord& record);
std::optional<PrinterPrefRecord> DecodePrinterPrefRecord(const QVariantMap& map, QString* error = nullptr);

} // namespace core
