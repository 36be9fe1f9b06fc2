#pragma once

class QWidget;

namespace uikit {

// A control is active when it is in no shown window or its window is the key
// (active) window; the kit's controls draw their dimmed look otherwise.
bool isActive(const QWidget* control);

} // namespace uikit
