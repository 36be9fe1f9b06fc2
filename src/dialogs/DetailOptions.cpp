#include "dialogs/DialogBase.h"
#include "dialogs/mfpJPEGSettingDlogDelegate.h"
#include "dialogs/mfpPDFSettingDlogDelegate.h"

namespace dialogs {

void DetailOptions::runPDFOptions(QWidget* panel, char& searchable, int& regCode)
{
    mfpPDFSettingDlogDelegate* options = mfpPDFSettingDlogDelegate::shared();
    if (!options)
        return;
    options->mSetNewOption(mPDFQuality, mPDFCorrection, mPDFQualityAvailable);
    if (options->mStartDlog(panel, searchable, regCode, _detailSettingAvailable) != 1)
        return;
    searchable = options->mGetSearchable();
    regCode = options->mGetPDFRegCode();
    mPDFQuality = options->mGetCompressType();
    mPDFCorrection =
        (options->mGetTiltCorrect() == 1 ? kCorrectTilt : 0) + (options->mGetRotate() == 1 ? kCorrectRotate : 0);
}

void DetailOptions::runJPEGQuality(QWidget* panel)
{
    mfpJPEGSettingDlogDelegate* quality = mfpJPEGSettingDlogDelegate::shared();
    if (quality && quality->mStartDlog(panel, mJPEGQuality) == 1)
        mJPEGQuality = quality->mGetQuality();
}

} // namespace dialogs
