#pragma once

#include "platform/classic/Rect.h"

#include <QString>
#include <functional>

class QWidget;

// Placeholders awaiting the one-click subsystem: the task settings dialog
// and the continue sheet, with what the scan action calls of them.

namespace scanning::action {

class OneclickSettingController {
public:
    virtual ~OneclickSettingController() = default;
    virtual QWidget* window() const { return nullptr; }
    virtual bool isVisible() const { return false; }
    virtual bool isPDF() const { return false; }
    virtual void setWindowAlpha(double /*alpha*/) { }
    virtual void cancel() { }
};

class SFSContinueScan {
public:
    virtual ~SFSContinueScan() = default;
    virtual void setButtonImage(int /*oneClickKind*/) { }
    // Ends with `didEnd(code)`: 0 complete, 1 next.
    virtual void startDialog(int /*numPages*/, std::function<void(int)> didEnd)
    {
        if (didEnd)
            didEnd(0);
    }
    virtual void orderOut() { }
};

} // namespace scanning::action
