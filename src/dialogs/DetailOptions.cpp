/*
 * Runs the folder panel and the two option dialogs for the dialogs that need them. Answers are
 * copied back only after acceptance, so a cancelled or absent dialog leaves the caller's values as
 * they were.
 */
#include "dialogs/DialogBase.h"

#include "core/settings/PathChecks.h"
#include "dialogs/SaveRules.h"
#include "dialogs/mfpJPEGSettingDlogDelegate.h"
#include "dialogs/mfpPDFSettingDlogDelegate.h"

namespace dialogs {

bool DialogBase::chooseFolder(QString& folder)
{
    const QString chosen = host().chooseFolder(folder);
    // An empty answer is caught before the path check runs, and `folder` changes only once both
    // tests have passed.
    if (chosen.isEmpty() || !core::mfp_Util_CheckFilePath(chosen, true, panel()))
        return false;
    folder = ResolvedFolder(chosen);
    return true;
}

void DetailOptions::runPDFOptions(QWidget* panel, char& searchable, int& regCode)
{
    mfpPDFSettingDlogDelegate* options = mfpPDFSettingDlogDelegate::shared();
    if (!options)
        return;
    // Handed over before the start because mStartDlog takes only the searchable flag, the region
    // code and the availability.
    options->mSetNewOption(mPDFQuality, mPDFCorrection, mPDFQualityAvailable);
    if (options->mStartDlog(panel, searchable, regCode, _detailSettingAvailable) != 1)
        return;
    searchable = options->mGetSearchable();
    regCode = options->mGetPDFRegCode();
    mPDFQuality = options->mGetCompressType();
    // Rebuilt from the two answers alone; nothing of the earlier mPDFCorrection carries over.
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
