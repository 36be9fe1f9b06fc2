/*
 * Builds the control panels of the two one-click details dialogs, one for each delegate type.
 * Controls are added in the order they should appear, each with a callback that forwards the
 * user's action to the delegate. The corrections shared with the scan dialogs are added last
 * through AddScanCorrections, and attach follows once the panel is complete.
 */
#include "oneclick/settings/DetailsPanels.h"

#include "oneclick/settings/OneclickScanDlogDelegate.h"
#include "oneclick/settings/OneclickScanDlogDelegate_ADF.h"
#include "scanning/ScanPanels.h"
#include "uikit/PanelBuilder.h"

namespace oneclick {

uikit::PanelBuilder* MakeOneclickScanDlogPanel(OneclickScanDlogDelegate& d)
{
    auto* p = new uikit::PanelBuilder(d, d.title);
    p->addText(d.mHeadInfo);
    // The callbacks capture the dialog by reference, so it has to outlive the panel.
    p->addPopup(&d.typeTitle, d.mScanSheetKindPop, [&d](int i) { d.mAct_TypePop(i); });
    p->addPopup(&d.mColorMode_Title, d.mColorMode_Pop, [&d](int i) { d.mAct_ColorPop(i); });
    p->addPopup(&d.sizeTitle, d.mScanSizePop, [&d](int i) { d.mAct_SizePop(i); });
    p->addCheck(d.mMergeCB, [&d] { d.mAct_Merge(); });
    // This pop-up has no title of its own, as it belongs to the merge check box above it.
    p->addPopup(nullptr, d.mMergePop, [&d](int i) { d.mAct_MergePop(i); });
    scanning::AddScanCorrections(p, d);
    p->setObjectName(QStringLiteral("oneClickScanDetails"));
    p->attach();
    return p;
}

uikit::PanelBuilder* MakeOneclickScanDlogADFPanel(OneclickScanDlogDelegate_ADF& d)
{
    auto* p = new uikit::PanelBuilder(d, d.title);
    p->addText(d.mHeadInfo);
    p->addPopup(&d.typeTitle, d.mScanSheetKindPop, [&d](int i) { d.mAct_TypePop(i); });
    p->addPopup(&d.mColorMode_Title, d.mColorMode_Pop, [&d](int i) { d.mAct_ColorPop(i); });
    p->addCheck(d.mAutoDuplexCB, [&d] { d.mAct_AutoDuplex(true); });
    p->addImage(d.mDirectionImageView);
    p->addButton(d.mDirectionSettingButton, [&d] { d.mAct_DirectionSetting(); });
    p->addPopup(&d.sizeTitle, d.mScanSizePop, [&d](int i) { d.mAct_SizePop(i); });
    scanning::AddScanCorrections(p, d);
    // Both panels carry the same object name, so a lookup by that name does not tell the two kinds
    // apart.
    p->setObjectName(QStringLiteral("oneClickScanDetails"));
    p->attach();
    return p;
}

} // namespace oneclick
