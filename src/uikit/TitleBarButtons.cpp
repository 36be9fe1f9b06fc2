/*
 * Edits a window's flag bits in place, doing nothing for a null window or unchanged flags.
 */
#include "uikit/TitleBarButtons.h"

#include <QWidget>
#include <QWindow>

namespace uikit {

void SetTitleBarButtons(QWidget* window, Qt::WindowFlags buttons, bool shown)
{
    if (!window)
        return;
    const Qt::WindowFlags flags = window->windowFlags();
    const Qt::WindowFlags wanted = shown ? (flags | buttons) : (flags & ~buttons);
    if (wanted == flags)
        return;
    // This changes only the widget's own record, so an existing native window is given the flags
    // separately.
    window->overrideWindowFlags(wanted);
    if (QWindow* handle = window->windowHandle())
        handle->setFlags(wanted);
}

} // namespace uikit
