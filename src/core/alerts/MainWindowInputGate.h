#pragma once

class QEvent;

namespace core {

// What the main-menu window knows when an input event arrives.
struct MainWindowInputState {
    bool acceptsInput = true; // the busy switch is on
    bool applicationActive = true;
    bool pdfEditorVisible = false;
    bool isKeyWindow = true;
};

enum class InputVerdict {
    Pass,
    Drop,
    ActivateOnly, // a click into the inactive program: bring the window forward, reach no view
};

// The main-menu window's input rules. While the program is busy (busy switch
// off) or the PDF editor is open, mouse buttons, mouse moves, hovering and
// keys are dropped, but the scroll wheel passes, and a left click into the
// inactive program only activates it. Typed keys never reach the window's
// views; hovering reaches them only while the window is the key window.
InputVerdict GateMainWindowInput(const QEvent& event, const MainWindowInputState& state);

} // namespace core
