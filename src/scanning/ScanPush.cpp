/*
 * Sends parts of a scan-setting record to the scanner through its setters, shared by the dialogs'
 * OK and type-change paths.
 */
#include "scanning/ScanPush.h"

#include "platform/setora/ModelDescription.h"
#include "scanning/ScannerSeam.h"

namespace scanning {

void PushDocumentType(ScannerSetters& scanner, const platform::ModelDescription* model, int scanType, int sheetType)
{
    platform::Str255 dsName;
    if (model)
        model->getTwainDSName(scanType, dsName);
    scanner.SetDriverName(dsName);
    scanner.SetScanType(scanType);
    scanner.SetManuscriptType(sheetType);
}

void PushPictureSettings(ScannerSetters& scanner, const core::ScanTypeInfo& info)
{
    // A negative count marks a setting the model does not list; its setter is skipped and the
    // scanner keeps its value. A count of 0 is still sent.
    if (info.numResolusions >= 0)
        scanner.SetResolution(info.resolution);
    if (info.numMoires >= 0)
        scanner.SetMoire(info.moire);
    if (info.numSharpness >= 0)
        scanner.SetOutline(info.sharpness);
    if (info.numPreviews >= 0)
        scanner.SetPreview(info.preview);
}

} // namespace scanning
