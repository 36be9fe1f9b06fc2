#pragma once

#include "core/links/InstalledNeighbour.h"

class QObject;

namespace pictureview {

class PicGridModel;

// What the detail window's handlers, the correction and its refresh ask of
// the current media-mode controller, which installs itself when its mode
// starts.
class DetailModeController : public core::InstalledNeighbour<DetailModeController> {
public:
    virtual ~DetailModeController() = default;
    // The grid the controller shows; null without one.
    virtual PicGridModel* mGetCurrentContentView() const = 0;
    // Re-reads the view.
    virtual void mAct_FlushCache(QObject* sender) = 0;
    // The trimming and correction buttons of the grid's controller.
    virtual void mSetTrimmingButtonToggle(bool pushed) = 0;
    virtual void mSetColorCorrectButtonToggle(bool pushed) = 0;
};

} // namespace pictureview
