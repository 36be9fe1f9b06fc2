#pragma once

#include <Qt>

class QWidget;

namespace uikit {

// Shows or hides title-bar buttons of `window` (close, minimise, …) in
// place. QWidget::setWindowFlags would hide the window and show it again,
// and on a desktop whose window manager frames the windows it would come
// back elsewhere: higher by its title bar each time.
void SetTitleBarButtons(QWidget* window, Qt::WindowFlags buttons, bool shown);

} // namespace uikit
