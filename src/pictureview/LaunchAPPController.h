#pragma once

#include "core/links/InstalledNeighbour.h"
#include "platform/kickora/Kickora.h"

#include <cstdint>

namespace pictureview {

class PicGridModel;

// The application core's launch controller as the picture-view manager
// reaches it: it converts and sends the checked pictures of a grid, one per
// timer tick. Control types: 0 image editing, 1 OCR, 2 open in the file
// manager, 3 disc labels. The core installs its controller at start; a
// hand-off without one only beeps.
class LaunchAPPController : public core::InstalledNeighbour<LaunchAPPController> {
public:
    virtual ~LaunchAPPController() = default;
    virtual void mStart(PicGridModel* view, const platform::ApplInfo& applInfo, std::int32_t appControlType) = 0;
};

} // namespace pictureview
