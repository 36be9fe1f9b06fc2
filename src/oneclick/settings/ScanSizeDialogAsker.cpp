/*
 * Answers a custom-size request by running the shared scan-size dialog with the type's rectangle,
 * unit and limits, and reads the result back only after OK.
 */
#include "oneclick/settings/ScanSizeDialogAsker.h"

#include "core/settings/MFPGlobal.h"
#include "scanning/ScanSizeDlog.h"

#include <QWidget>

namespace oneclick::settings {

ScanSizeDialogAsker::ScanSizeDialogAsker(const core::MFPGlobal& global)
    : m_global(global)
{
}

std::optional<CustomScanSize> ScanSizeDialogAsker::askCustomSize(const core::ScanTypeInfo& type, QWidget* parent)
{
    // A missing dialog, or one of another type, counts as a cancel.
    auto* dialog = qobject_cast<scanning::mfpScanSizeDlogDelegate*>(m_global.sharedScanSizeDlog);
    if (!dialog)
        return std::nullopt;
    const int answer =
        dialog->mStartDlogR(parent, type.customScanSize_filler, &type.sheetSizeCustom, type.customScanSize_MaxWidth,
            type.customScanSize_MaxHeight, type.customScanSize_MiniWidth, type.customScanSize_MiniHeight);
    // Brings the settings window back to the front, whatever the answer was.
    if (parent) {
        parent->raise();
        parent->activateWindow();
    }
    if (answer != 1)
        return std::nullopt;
    CustomScanSize chosen;
    dialog->mGetScanSize(chosen.rect);
    chosen.inches = dialog->mGetScanSizeIsInch();
    return chosen;
}

} // namespace oneclick::settings
