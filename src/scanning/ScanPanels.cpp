/*
 * Builds the panels that connect the scan dialogs' control state to their action methods. Each
 * builder adds its controls, binds handlers that capture the dialog by reference, and calls attach
 * once the list is complete. The flatbed and feeder panels add their own upper controls and leave
 * the rest to AddScanCorrections. Because of the reference captures, a panel must not be used
 * after its dialog is gone.
 */
#include "scanning/ScanPanels.h"

#include "scanning/ADFDirectionDlog.h"
#include "scanning/ScanDlog.h"
#include "scanning/ScanDlogADF.h"
#include "scanning/ScanDlogFILM.h"
#include "scanning/ScanSizeDlog.h"
#include "uikit/PanelBuilder.h"

namespace scanning {

void AddScanCorrections(uikit::PanelBuilder* p, ScanSettingsDlogBase& d)
{
    p->addPopup(&d.rezTitle, d.mScanRezPop, [&d](int i) { d.mAct_ResPop(i); });
    // The empty handlers mean that these boxes affect no other control while the dialog is open;
    // storeBoxes reads their state later. Tilt and text direction do have handlers, because
    // switching them on may ask for consent to a large image.
    p->addCheck(d.mMoareCB, [] {});
    p->addCheck(d.mSharpnessCB, [] {});
    p->addCheck(d.mPreviewScanCB, [] {});
    p->addCheck(d.mPreventShowThroughCB, [] {});
    p->addCheck(d.mRemoveShadowCB, [] {});
    p->addCheck(d.mTiltCorrectCB, [&d] { d.mAct_TiltCorrect(true); });
    // The controls up to endBand follow middleBandShown, which mShowDirectionDetectionView
    // switches.
    p->beginBand(d.middleBandShown);
    p->addCheck(d.mDirectionDetectCB, [&d] { d.mAct_DirectionDetect(true); });
    // Choosing a language just moves the selection; takeLanguage turns it into a region code on
    // OK.
    p->addPopup(&d.mDetectLauguage_Title, d.mDetectLauguage_Pop, [&d](int i) { d.mDetectLauguage_Pop.selected = i; });
    p->endBand();
    p->addButton(d.mReverseSetting, [&d] { d.mAct_ResetSetting(); });
    p->addOkCancel(
        d.okTitle, d.cancelTitle, [&d] { d.ok(); }, [&d] { d.cancel(); });
}

uikit::PanelBuilder* MakeScanDlogPanel(mfpScanDlogDelegate& d)
{
    auto* p = new uikit::PanelBuilder(d, d.title);
    p->addText(d.mHeadInfo);
    p->addPopup(&d.typeTitle, d.mScanSheetKindPop, [&d](int i) { d.mAct_TypePop(i); });
    p->addPopup(&d.sizeTitle, d.mScanSizePop, [&d](int i) { d.mAct_SizePop(i); });
    p->addCheck(d.mMergeCB, [&d] { d.mAct_Merge(); });
    p->addPopup(nullptr, d.mMergePop, [&d](int i) { d.mAct_MergePop(i); });
    // Adds the OK and Cancel buttons too, so nothing but attach may follow it here.
    AddScanCorrections(p, d);
    p->attach();
    return p;
}

uikit::PanelBuilder* MakeScanDlogADFPanel(mfpScanDlog_ADFDelegate& d)
{
    auto* p = new uikit::PanelBuilder(d, d.title);
    p->addText(d.mHeadInfo);
    p->addPopup(&d.typeTitle, d.mScanSheetKindPop, [&d](int i) { d.mAct_TypePop(i); });
    // Passing true marks a click by the user, as opposed to a call from the program.
    p->addCheck(d.mAutoDuplexCB, [&d] { d.mAct_AutoDuplex(true); });
    p->addImage(d.mDirectionImageView);
    p->addButton(d.mDirectionSettingButton, [&d] { d.mAct_DirectionSetting(); });
    p->addPopup(&d.sizeTitle, d.mScanSizePop, [&d](int i) { d.mAct_SizePop(i); });
    AddScanCorrections(p, d);
    p->attach();
    return p;
}

// Does not use AddScanCorrections, since film offers only the resolution, sharpening and preview
// out of that group.
uikit::PanelBuilder* MakeScanDlogFILMPanel(mfpScanDlog_FILMDelegate& d)
{
    auto* p = new uikit::PanelBuilder(d, d.title);
    p->addText(d.mHeadInfo);
    p->addPopup(&d.typeTitle, d.mScanSheetKindPop, [&d](int i) { d.mAct_TypePop(i); });
    // The size pop-up holds a single fixed, disabled entry, so there is no choice to handle.
    p->addPopup(&d.sizeTitle, d.mScanSizePop, [](int) {});
    p->addPopup(&d.rezTitle, d.mScanRezPop, [&d](int i) { d.mAct_ResPop(i); });
    p->addCheck(d.mSharpnessCB, [] {});
    p->addCheck(d.mPreviewScanCB, [] {});
    p->addButton(d.mReverseSetting, [&d] { d.mAct_ResetSetting(); });
    p->addOkCancel(
        d.okTitle, d.cancelTitle, [&d] { d.ok(); }, [&d] { d.cancel(); });
    p->attach();
    return p;
}

uikit::PanelBuilder* MakeScanSizeDlogPanel(mfpScanSizeDlogDelegate& d)
{
    using F = mfpScanSizeDlogDelegate::Field;
    auto* p = new uikit::PanelBuilder(d, d.title);
    // Makes a one-time focus test for one field. With focusField set to Height, the width test
    // returns false and leaves the request alone; the height test returns true and clears it, so
    // the focus is not forced again.
    auto focus = [&d](F field) {
        return [&d, field] {
            if (d.focusField != field)
                return false;
            d.focusField.reset();
            return true;
        };
    };
    p->addLineEdit(
        &d.mWidthTE_Title, d.mWidthTE, &d.mWidthMiniMax,
        [&d](const QString& t) { d.controlTextDidChange(F::Width, t); }, focus(F::Width));
    p->addLineEdit(
        &d.mHeightTE_Title, d.mHeightTE, &d.mHeightMiniMax,
        [&d](const QString& t) { d.controlTextDidChange(F::Height, t); }, focus(F::Height));
    p->addPopup(&d.mTaniPop_Title, d.mTaniPop, [&d](int i) { d.mAct_TanniPop(i); });
    p->addOkCancel(
        d.okTitle, d.cancelTitle, [&d] { d.ok(); }, [&d] { d.cancel(); });
    p->attach();
    return p;
}

uikit::PanelBuilder* MakeADFDirectionDlogPanel(mfpScanADFDirectionDlogDelegate& d)
{
    auto* p = new uikit::PanelBuilder(d, d.title);
    p->addImage(d.mFeederImageView);
    // The feeder choice passes null where the binding choice below passes bindEnabled, so only the
    // binding choice is tied to an enabled flag of the dialog.
    p->addChoice(d.directionBox, {&d.feederRowTitles[0], &d.feederRowTitles[1]}, d.feederRow, nullptr,
        [&d](int row) { d.mAct_FeederRadio(row); });
    p->addImage(d.mBindLongImageView);
    p->addImage(d.mBindShortImageView);
    p->addChoice(d.bindBox, {&d.bindColumnTitles[0], &d.bindColumnTitles[1]}, d.bindColumn, &d.bindEnabled,
        [&d](int column) { d.mAct_BindRadio(column); });
    p->addOkCancel(
        d.okTitle, d.cancelTitle, [&d] { d.ok(); }, [&d] { d.cancel(); });
    p->attach();
    return p;
}

uikit::PanelBuilder* MakeADFDuplexDlogPanel(mfpScanADFDuplexDlogDelegate& d)
{
    auto* p = new uikit::PanelBuilder(d, d.title);
    p->addText(d.mGuideText_Main);
    // Each step's image is followed directly by its text, which keeps the pairs together in the
    // panel.
    for (int i = 0; i < 3; ++i) {
        p->addImage(d.mGuideImageView_Step[i]);
        p->addText(d.mGuideText_Step[i]);
    }
    p->addOkCancel(
        d.okTitle, d.cancelTitle, [&d] { d.ok(); }, [&d] { d.cancel(); });
    p->attach();
    return p;
}

} // namespace scanning
