#pragma once

#include "core/settings/ScanRecords.h"
#include "platform/classic/FileRef.h"
#include "platform/classic/PascalString.h"

#include <QString>
#include <cstdint>

// What a run's record gives its save or mail dialog, and takes back from it
// after OK. The save, mail and one-click save dialogs share these getters.
namespace scanning::action {

// The JPEG quality and PDF options the dialog starts from.
template <class Dialog>
void PresetDetail(Dialog& dialog, const core::ScanActionInfo& record, bool highCompression, bool detail)
{
    dialog.mSetDetailSettingParam(record.jpegQuality, record.pdfQuality, record.pdfCorrection, highCompression);
    dialog.mSetDetailSettingAvailable(detail);
}

// The JPEG quality and PDF options the user chose.
template <class Dialog> void TakeDetail(const Dialog& dialog, core::ScanActionInfo& record)
{
    record.pdfSearchable = dialog.mGetSearchable() ? 1 : 0;
    record.pdfRegCode = static_cast<std::int16_t>(dialog.mGetPDFRegCode());
    record.jpegQuality = static_cast<std::int16_t>(dialog.mGetJPEGQuality());
    record.pdfQuality = static_cast<std::int16_t>(dialog.mGetPDFQuality());
    record.pdfCorrection = static_cast<std::int16_t>(dialog.mGetPDFCorrection());
}

// A save dialog's answers: the name, today's subfolder, the options and the
// folder, which is answered.
template <class Dialog> QString TakeSaveAnswers(const Dialog& dialog, const QString& name, core::ScanActionInfo& record)
{
    record.fileName = platform::Str255(name);
    record.makeTodayDir = dialog.mGetCreateTodayDirFlag() ? 1 : 0;
    TakeDetail(dialog, record);
    const QString folder = dialog.mGetDestPath();
    record.folderSpec = platform::FSSpec::fromPath(folder);
    return folder;
}

} // namespace scanning::action
