#pragma once

#include "platform/acquira/ScannerCapabilities.h"
#include "platform/setora/ModelEntry.h"

namespace platform {

// The model entry of a scanner the database does not know, made from what
// the device reports: a scan mode per kind of source, the document types its
// colour modes can give, the sheet sizes that fit each scan area and its
// resolutions. The corrections made on the scanned pages (tilt, text
// direction) are offered; those only a known device does itself are not, nor
// panel buttons or push scan.
ModelEntry MakeScannerModelEntry(const AvailableDevice& device, const acquira::ScannerCapabilities& capabilities);

// The database file name under which the entry of `device`'s model, and the
// settings made for it, are kept from one start to the next.
QString ScannerModelFileName(const AvailableDevice& device);

} // namespace platform
