#include "pictureview/mfpPicViewManage.h"

namespace pictureview {

mfpPicViewManage& mfpPicViewManage::shared()
{
    static mfpPicViewManage manager;
    return manager;
}

bool mfpPicViewManage::mModeStart(int mediaMode, int /*adfMode*/) const
{
    return mediaMode >= 1 && mediaMode <= 4;
}

// One step of a running save or mail per tick, unless a dialog waits on the user.
void mfpPicViewManage::mIdle()
{
    if (!mGetHasDialog())
        mSaveOrSendMailFiles();
}

} // namespace pictureview
