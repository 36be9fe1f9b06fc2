#pragma once

#include "core/links/InstalledNeighbour.h"
#include "pictureview/LaunchAPPController.h"
#include "platform/kickora/Kickora.h"

#include <cstdint>

namespace pictureview {

class PicGridModel;

// The application core's main-menu services (core::mfpAppDelegate, reached
// through the bridge above this library): the lead connects them at start.
class AppCoreServices : public core::InstalledNeighbour<AppCoreServices> {
public:
    virtual ~AppCoreServices() = default;
    virtual void mSetMainMenuEnable(bool enable) = 0;
    virtual void mCheckScanGuidance() = 0;
};

} // namespace pictureview
