/*
 * Runs the PDF options panel: OCR and its language, rotation, tilt correction and compression. A
 * caller first passes compression and correction to mSetNewOption, then calls mStartDlog, which
 * loads the controls, fits the panel to the scanner model and blocks until ok() or cancel(). The
 * language list depends on the system region, so list positions are turned into region codes and
 * back with that region each time.
 */
#include "dialogs/mfpPDFSettingDlogDelegate.h"

#include "core/settings/MFPGlobal.h"
#include "core/settings/Titles.h"
#include "dialogs/Panels.h"
#include "platform/classic/FourCharCode.h"
#include "platform/foundation/StringTable.h"
#include "platform/fundora/Region.h"
#include "platform/setora/ModelDescription.h"

#include <array>

namespace dialogs {
namespace {

// The position in these tables is the index handed to the core region conversion, so reordering
// the strings would change which region a chosen language stores.
constexpr const char* kOtherSystemItems[] = {"IDS_PDF1_MSG_5", "IDS_PDF1_MSG_6", "IDS_PDF1_MSG_7", "IDS_PDF1_MSG_8",
    "IDS_PDF1_MSG_9", "IDS_PDF1_MSG_10", "IDS_PDF1_MSG_11", "IDS_PDF1_MSG_110", "IDS_PDF1_MSG_111"};
constexpr const char* kJapaneseSystemItems[] = {"IDS_PDF1_MSG_4", "IDS_PDF1_MSG_5"};

bool ModelOffersDirectionDetection()
{
    const platform::ModelDescription* model = core::gMFPGlobal.modelDesc;
    // Without a model description the feature counts as not offered. Otherwise only the returned
    // count matters; the buffer and the default direction are discarded.
    if (!model)
        return false;
    std::array<int, 2> buffer {};
    int defaultDirection = 0;
    return model->getDirectionDetectionList(0, platform::FourCharCode("MSIT"), 0, buffer, defaultDirection) > 0;
}

} // namespace

QStringList OcrLanguageItemKeys(int systemRegion)
{
    QStringList keys;
    if (systemRegion == platform::kRegionJapan) {
        for (const char* key : kJapaneseSystemItems)
            keys << QString::fromLatin1(key);
    } else {
        for (const char* key : kOtherSystemItems)
            keys << QString::fromLatin1(key);
    }
    return keys;
}

int OcrLanguageIndexForRegion(int regionCode, int systemRegion)
{
    return core::mfp_Util_GetRegCodeIndexFromRegionCode(regionCode, systemRegion);
}

int OcrRegionForLanguageIndex(int index, int systemRegion, int current)
{
    // The Japanese list has two items. Any other index, such as -1 for no selection, keeps the
    // current region instead of being converted.
    if (systemRegion == platform::kRegionJapan && index != 0 && index != 1)
        return current;
    return core::mfp_Util_GetRegionCodeFromRegCodeIndex(index, systemRegion);
}

// The region and detection lookups are held as callable members and are asked anew in mStartDlog,
// not here.
mfpPDFSettingDlogDelegate::mfpPDFSettingDlogDelegate(QObject* parent)
    : DialogBase(&core::MFPGlobal::sharedPDFSettingDlog, parent)
    , systemRegionCode(platform::SystemRegionCode)
    , directionDetectionAvailable(ModelOffersDirectionDetection)
{
    // Taken once, before anything moves: mShowDirectionDetectionView changes upperY, so a later
    // subtraction could give a different distance.
    mShrinkOffset = controls.upperY - controls.middleY;
    for (const QString& key : OcrLanguageItemKeys(0))
        controls.languagePop.add(platform::LocalizedString(key));
}

mfpPDFSettingDlogDelegate* mfpPDFSettingDlogDelegate::shared()
{
    return sharedIn<mfpPDFSettingDlogDelegate>(&core::MFPGlobal::sharedPDFSettingDlog);
}

// Call this before each mStartDlog. The correction bits are split into separate flags, and closing
// the panel sets compressEnabled to true again, so a disabled state has to be passed in anew.
void mfpPDFSettingDlogDelegate::mSetNewOption(int compress, int correction, char qualityAvailable)
{
    mCompressType = compress;
    mTiltCorrect = (correction & kCorrectTilt) ? 1 : 0;
    mRotate = (correction & kCorrectRotate) ? 1 : 0;
    controls.compressEnabled = qualityAvailable != 0;
}

int mfpPDFSettingDlogDelegate::mStartDlog(QWidget* parent, char searchable, int regCode, char detailEnable)
{
    // A stored compression outside the matrix shows its first row.
    controls.compressRow = (mCompressType == 0 || mCompressType == 1) ? mCompressType : 0;
    controls.rotateBox.on = mRotate != 0;
    controls.tiltBox.on = mTiltCorrect != 0;

    mSearchablePDF = searchable;
    controls.searchableBox.on = searchable != 0;
    controls.languagePop.enabled = searchable != 0;
    // Runs after rotateBox was loaded, because with OCR off it clears that box again.
    mAct_SearchablePDF();

    mPDFRegCode = regCode;
    const int system = systemRegionCode();
    // The constructor filled the list for region 0, so it is rebuilt for the actual region before
    // an index is selected in it.
    controls.languagePop.clear();
    for (const QString& key : OcrLanguageItemKeys(system))
        controls.languagePop.add(platform::LocalizedString(key));
    controls.languagePop.selected = OcrLanguageIndexForRegion(mPDFRegCode, system);

    mShowDirectionDetectionView(directionDetectionAvailable());
    // This comes last because mAct_SearchablePDF above enables controls. It disables OK as well,
    // leaving cancel() as the way out.
    if (!detailEnable)
        mSetEnableDialog(false);
    host().refresh();
    return host().runModal(parent);
}

void mfpPDFSettingDlogDelegate::mAct_SearchablePDF()
{
    mSearchablePDF = controls.searchableBox.on ? 1 : 0;
    controls.languagePop.enabled = controls.searchableBox.on;
    controls.languageTitleBlack = controls.searchableBox.on;
    if (!controls.searchableBox.on)
        controls.rotateBox.on = false;
    // Rotation by the text direction comes with OCR only.
    controls.rotateBox.enabled = controls.searchableBox.on;
    refresh();
}

void mfpPDFSettingDlogDelegate::ok()
{
    mSearchablePDF = controls.searchableBox.on ? 1 : 0;
    // The region is stored even when OCR is off, so the language choice survives until OCR is
    // switched on again.
    mPDFRegCode = OcrRegionForLanguageIndex(controls.languagePop.selected, systemRegionCode(), mPDFRegCode);
    mCompressType = controls.compressRow;
    mRotate = controls.rotateBox.on ? 1 : 0;
    mTiltCorrect = controls.tiltBox.on ? 1 : 0;
    // The instance is reused, and mStartDlog does not itself re-enable the tilt box or OK. Without
    // this, one run with detailEnable at 0 would leave them disabled in the next.
    mSetEnableDialog(true);
    host().stopModal(1);
}

void mfpPDFSettingDlogDelegate::cancel()
{
    mSetEnableDialog(true);
    host().stopModal(0);
}

void mfpPDFSettingDlogDelegate::mSetEnableDialog(bool enable)
{
    controls.searchableBox.enabled = enable;
    controls.languagePop.enabled = enable;
    controls.rotateBox.enabled = enable;
    controls.tiltBox.enabled = enable;
    controls.compressEnabled = enable;
    controls.okEnabled = enable;
    controls.languageTitleBlack = enable;
    controls.compressTitleBlack = enable;
    refresh();
}

void mfpPDFSettingDlogDelegate::mShowDirectionDetectionView(bool show)
{
    // Moves the layout only on a real change, so repeated calls cannot add the offset twice. If
    // upperY were 100 and middleY 60, hiding would bring upperY to 60 and make the panel 40
    // shorter, and showing would restore both.
    if (show == controls.middleShown)
        return;
    if (show) {
        controls.panelHeight += mShrinkOffset;
        controls.upperY += mShrinkOffset;
    } else {
        controls.upperY -= mShrinkOffset;
        controls.panelHeight -= mShrinkOffset;
    }
    controls.middleShown = show;
    refresh();
}

std::unique_ptr<DialogHost> mfpPDFSettingDlogDelegate::makePanel()
{
    return MakePDFSettingPanel(*this);
}

} // namespace dialogs
