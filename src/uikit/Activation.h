#pragma once

class QWidget;

namespace uikit {

// A control is active when it is in no shown window, its window is the key
// (active) window, or its window has not been activated since it was shown
// while no other window of the program is key; the kit's controls draw their
// dimmed look otherwise.
bool isActive(const QWidget* control);

// Shows the window, brings it to the front and makes it the key window; nothing for null.
void makeKeyAndOrderFront(QWidget* window);

} // namespace uikit
