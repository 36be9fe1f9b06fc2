#pragma once

#include "core/settings/ScanRecords.h"

namespace platform {
class ModelDescription;
} // namespace platform

namespace scanning {

class ScannerSetters;

// The data-source name of the scan type, the scan type and the document type.
void PushDocumentType(ScannerSetters& scanner, const platform::ModelDescription* model, int scanType, int sheetType);
// Resolution, moiré, sharpening and preview, each only when the model lists it.
void PushPictureSettings(ScannerSetters& scanner, const core::ScanTypeInfo& info);

} // namespace scanning
