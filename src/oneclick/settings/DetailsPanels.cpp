#include "oneclick/settings/DetailsPanels.h"

#include "oneclick/settings/OneclickScanDlogDelegate.h"
#include "oneclick/settings/OneclickScanDlogDelegate_ADF.h"
#include "scanning/PanelBuilder.h"

namespace oneclick {

namespace {

using scanning::PanelBuilder;
using scanning::ScanSettingsDlogBase;

PanelBuilder* finish(scanning::ModalDialog& dialog, PanelBuilder* panel)
{
    QObject::connect(&dialog, &QObject::destroyed, panel, [panel] { delete panel; });
    panel->setObjectName(QStringLiteral("oneClickScanDetails"));
    panel->attach();
    panel->refresh();
    return panel;
}

// From the resolution on, the controls both details panels share.
void addCorrections(PanelBuilder* p, ScanSettingsDlogBase& d)
{
    p->addPopup(&d.rezTitle, d.mScanRezPop, [&d](int i) { d.mAct_ResPop(i); });
    p->addCheck(d.mMoareCB, [] {});
    p->addCheck(d.mSharpnessCB, [] {});
    p->addCheck(d.mPreviewScanCB, [] {});
    p->addCheck(d.mPreventShowThroughCB, [] {});
    p->addCheck(d.mRemoveShadowCB, [] {});
    p->addCheck(d.mTiltCorrectCB, [&d] { d.mAct_TiltCorrect(true); });
    p->beginBand(d.middleBandShown);
    p->addCheck(d.mDirectionDetectCB, [&d] { d.mAct_DirectionDetect(true); });
    p->addPopup(&d.mDetectLauguage_Title, d.mDetectLauguage_Pop, [&d](int i) { d.mDetectLauguage_Pop.selected = i; });
    p->endBand();
    p->addButton(d.mReverseSetting, [&d] { d.mAct_ResetSetting(); });
    p->addOkCancel(
        d.okTitle, d.cancelTitle, [&d] { d.ok(); }, [&d] { d.cancel(); });
}

} // namespace

PanelBuilder* MakeOneclickScanDlogPanel(OneclickScanDlogDelegate& d)
{
    auto* p = new PanelBuilder(d, d.title);
    p->addText(d.mHeadInfo);
    p->addPopup(&d.typeTitle, d.mScanSheetKindPop, [&d](int i) { d.mAct_TypePop(i); });
    p->addPopup(&d.mColorMode_Title, d.mColorMode_Pop, [&d](int i) { d.mAct_ColorPop(i); });
    p->addPopup(&d.sizeTitle, d.mScanSizePop, [&d](int i) { d.mAct_SizePop(i); });
    p->addCheck(d.mMergeCB, [&d] { d.mAct_Merge(); });
    p->addPopup(nullptr, d.mMergePop, [&d](int i) { d.mAct_MergePop(i); });
    addCorrections(p, d);
    return finish(d, p);
}

PanelBuilder* MakeOneclickScanDlogADFPanel(OneclickScanDlogDelegate_ADF& d)
{
    auto* p = new PanelBuilder(d, d.title);
    p->addText(d.mHeadInfo);
    p->addPopup(&d.typeTitle, d.mScanSheetKindPop, [&d](int i) { d.mAct_TypePop(i); });
    p->addPopup(&d.mColorMode_Title, d.mColorMode_Pop, [&d](int i) { d.mAct_ColorPop(i); });
    p->addCheck(d.mAutoDuplexCB, [&d] { d.mAct_AutoDuplex(true); });
    p->addImage(d.mDirectionImageView);
    p->addButton(d.mDirectionSettingButton, [&d] { d.mAct_DirectionSetting(); });
    p->addPopup(&d.sizeTitle, d.mScanSizePop, [&d](int i) { d.mAct_SizePop(i); });
    addCorrections(p, d);
    return finish(d, p);
}

} // namespace oneclick
