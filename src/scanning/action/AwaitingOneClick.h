#pragma once

#include "platform/classic/Rect.h"

#include <QString>
#include <functional>

class QWidget;

// What the scan action calls of the one-click subsystem: the task settings
// dialog and the continue sheet.

namespace scanning::action {

class OneclickSettingLink {
public:
    virtual ~OneclickSettingLink() = default;
    virtual QWidget* window() const = 0;
    virtual bool isVisible() const = 0;
    virtual bool isPDF() const = 0;
    virtual void setWindowAlpha(double alpha) = 0;
    virtual void cancel() = 0;
};

// The continue sheet of a seven-button device's PDF tasks: after each
// pass it asks whether to scan the next page or to complete.
class ContinueScanLink {
public:
    virtual ~ContinueScanLink() = default;
    virtual void setButtonImage(int oneClickKind) = 0;
    // Ends with `didEnd(code)`: 0 complete, 1 next.
    virtual void startDialog(int numPages, std::function<void(int)> didEnd) = 0;
    virtual void orderOut() = 0;
};

} // namespace scanning::action
