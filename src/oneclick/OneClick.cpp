#include "oneclick/OneClick.h"

namespace oneclick {

oneClickController& oneClickController::sharedOneClickController()
{
    static oneClickController controller;
    return controller;
}

OneclickSettingController& OneclickSettingController::sharedOneClickController()
{
    static OneclickSettingController controller;
    return controller;
}

} // namespace oneclick
