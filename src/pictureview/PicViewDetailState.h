#pragma once

#include "platform/foundation/NotificationCenter.h"

#include <functional>
#include <vector>

namespace pictureview {

// What the picture-view manager keeps for the detail window, the image
// correction and the hand-off.
struct PicViewDetailState {
    // Why the last availability test refused a picture; set by the test
    // only, cleared by the caller before a round of tests.
    bool mIsWrongFileType = false;
    bool mIsWrongDepth = false;
    // The detail window's and the correction's notifications being observed.
    std::vector<platform::NotificationCenter::ObserverId> observers;
    // Whether the system has a default printer (tests replace it).
    std::function<bool()> hasDefaultPrinter;
};

} // namespace pictureview
