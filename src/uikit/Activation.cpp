#include "uikit/Activation.h"

#include <QWidget>

namespace uikit {

bool isActive(const QWidget* control)
{
    if (!control)
        return true;
    const QWidget* window = control->window();
    if (!window || !window->isVisible())
        return true;
    return window->isActiveWindow();
}

} // namespace uikit
