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

} // namespace pictureview
