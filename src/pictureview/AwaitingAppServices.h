#pragma once

#include "pictureview/AwaitingNeighbourSlot.h"
#include "platform/kickora/Kickora.h"

#include <cstdint>

namespace pictureview {

class PicGridModel;

// The application core's main-menu services (core::mfpAppDelegate, reached
// through the bridge above this library): the lead connects them at start.
class AppCoreServices : public InstalledNeighbour<AppCoreServices> {
public:
    virtual ~AppCoreServices() = default;
    virtual void mSetMainMenuEnable(bool /*enable*/) { }
    virtual void mCheckScanGuidance() { }
};

// Placeholder awaiting the application core's launch controller, which
// converts and sends the files of a hand-off one per timer tick. Control
// types: 0 image editing, 1 OCR, 2 open in the file manager, 3 disc labels.
class LaunchAPPController : public InstalledNeighbour<LaunchAPPController> {
public:
    virtual ~LaunchAPPController() = default;
    virtual void mStart(PicGridModel* /*view*/, const platform::ApplInfo& /*applInfo*/, std::int32_t /*appControlType*/)
    {
    }
};

} // namespace pictureview
