/*
 * Hands out one oneClickController, built on the first call and then reused.
 */
#include "oneclick/OneClick.h"

#include "platform/foundation/NotificationCenter.h"

namespace oneclick {

oneClickController& oneClickController::sharedOneClickController()
{
    static oneClickController controller;
    return controller;
}

} // namespace oneclick
