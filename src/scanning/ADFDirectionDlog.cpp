/*
 * Prepares the controls of two paper-handling dialogs and runs them modally. The constructors set
 * the fixed texts; each mStartDlogR fills in what depends on its arguments and then blocks until
 * OK or Cancel ends the run. In the direction dialog, radio actions change the choice fields, from
 * which updatePictures derives the images. The duplex guide does not change while it runs:
 * DuplexGuideFor picks its pictures and texts from the same two directions.
 */
#include "scanning/ADFDirectionDlog.h"

#include "core/settings/MFPGlobal.h"
#include "scanning/ScanSettingsDlogBase.h"

namespace scanning {

mfpScanADFDirectionDlogDelegate::mfpScanADFDirectionDlogDelegate(QObject* parent)
    : uikit::ModalDialog(parent)
{
    title.text = Text("IDS_READ1_MSG_281");
    directionBox.text = Text("IDS_READ1_MSG_282");
    bindBox.text = Text("IDS_READ1_MSG_285");
    okTitle.text = Text("IDS_READ1_MSG_288");
    cancelTitle.text = Text("IDS_READ1_MSG_289");
    feederRowTitles[0].text = Text("IDS_READ1_MSG_283");
    feederRowTitles[1].text = Text("IDS_READ1_MSG_284");
    bindColumnTitles[0].text = Text("IDS_READ1_MSG_286");
    bindColumnTitles[1].text = Text("IDS_READ1_MSG_287");
    // These two pictures are the same for any choice; updatePictures sets the others.
    mFeederUpperImageView.name = QStringLiteral("FEEDER_UPPER.tif");
    mFeederLeftImageView.name = QStringLiteral("FEEDER_LEFT.tif");
    updatePictures();
}

int mfpScanADFDirectionDlogDelegate::mStartDlogR(QWidget* parent, bool duplex, int feederDirection, int bindDirection)
{
    (void)parent;
    // Directions from a stored record are 0 or 1; anything else is the first choice.
    feederRow = feederDirection == 1 ? 1 : 0;
    bindColumn = bindDirection == 1 ? 1 : 0;
    // For a one-sided scan the binding choice is locked but not cleared, so mGetBindDirection
    // still returns the direction passed in.
    bindEnabled = duplex;
    updatePictures();
    // Cancel does not put the fields back, so the caller must look at the returned code before
    // reading the directions.
    return runModal();
}

void mfpScanADFDirectionDlogDelegate::mAct_FeederRadio(int row)
{
    if (row != 0 && row != 1)
        return;
    feederRow = row;
    updatePictures();
}

void mfpScanADFDirectionDlogDelegate::mAct_BindRadio(int column)
{
    // Ignored for one-sided scans. No picture depends on the bound side, so updatePictures is not
    // needed.
    if (bindEnabled && (column == 0 || column == 1))
        bindColumn = column;
}

void mfpScanADFDirectionDlogDelegate::updatePictures()
{
    if (feederRow == 0) {
        mFeederImageView.name = QStringLiteral("ADF_FEEDER_UPPER.tif");
        mBindLongImageView.name = QStringLiteral("FEEDER_LR.tif");
        mBindShortImageView.name = QStringLiteral("FEEDER_UL.tif");
    } else {
        mFeederImageView.name = QStringLiteral("ADF_FEEDER_LEFT.tif");
        mBindLongImageView.name = QStringLiteral("FEEDER_UL_R.tif");
        mBindShortImageView.name = QStringLiteral("FEEDER_LR_R.tif");
    }
    // Must come after the feeder choice, since it replaces the binding pictures set there. Both
    // feeder rows share the grey pair.
    if (!bindEnabled) {
        mBindLongImageView.name = QStringLiteral("FEEDER_LR_GRAY.tif");
        mBindShortImageView.name = QStringLiteral("FEEDER_UL_GRAY.tif");
    }
    changed();
}

DuplexGuideSteps DuplexGuideFor(int feederDirection, int bindDirection)
{
    // Any direction other than 0 counts as the short side, and any feeder direction other than 0
    // takes a Land picture.
    const bool shortSide = bindDirection != 0;
    const char* stem = nullptr;
    if (!shortSide)
        stem = feederDirection == 0 ? "Port_LSStapling_Left" : "Land_LSStapling_Top";
    else
        stem = feederDirection == 0 ? "Port_SSStapling_Top" : "Land_SSStapling_Left";
    DuplexGuideSteps steps;
    // Pictures are numbered from 1: directions 0 and 0 give Port_LSStapling_Left1.tif to
    // Port_LSStapling_Left3.tif.
    for (int i = 0; i < 3; ++i)
        steps.pictures[i] = QStringLiteral("%1%2.tif").arg(QLatin1String(stem)).arg(i + 1);
    // Only steps 2 and 3 depend on the binding; the text of step 1 is set once in the constructor.
    steps.step2Key = shortSide ? "IDS_DUPLEX1_MSG_4" : "IDS_DUPLEX1_MSG_5";
    steps.step3Key = shortSide ? "IDS_DUPLEX1_MSG_6" : "IDS_DUPLEX1_MSG_60";
    return steps;
}

mfpScanADFDuplexDlogDelegate::mfpScanADFDuplexDlogDelegate(QObject* parent)
    : uikit::ModalDialog(parent)
{
    registerIn(core::gMFPGlobal.sharedScanADFDuplexDlog);
    title.text = Text("IDS_DUPLEX1_MSG_1");
    okTitle.text = Text("IDS_DUPLEX1_MSG_7");
    cancelTitle.text = Text("IDS_DUPLEX1_MSG_8");
    mGuideText_Main.text = Text("IDS_DUPLEX1_MSG_2");
    mGuideText_Step[0].text = Text("IDS_DUPLEX1_MSG_3");
}

int mfpScanADFDuplexDlogDelegate::mStartDlogR(int feederDirection, int bindDirection)
{
    const DuplexGuideSteps steps = DuplexGuideFor(feederDirection, bindDirection);
    for (int i = 0; i < 3; ++i)
        mGuideImageView_Step[i].name = steps.pictures[i];
    mGuideText_Step[1].text = Text(steps.step2Key);
    mGuideText_Step[2].text = Text(steps.step3Key);
    changed();
    return runModal();
}

} // namespace scanning
