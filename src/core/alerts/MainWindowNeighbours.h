#pragma once

class QWidget;

namespace core {

// What the main-menu windows ask of the windows and records of later layers;
// the program hands its answers in when it makes the windows.
class MainWindowNeighbours {
public:
    virtual ~MainWindowNeighbours() = default;

    // The browser's window, null while it is not made.
    virtual QWidget* browserWindow() = 0;
    // The PDF editor's window, null while it is not made.
    virtual QWidget* pdfEditWindow() = 0;
    // The one-click settings window, null while it is not made.
    virtual QWidget* oneClickSettingsWindow() = 0;
    // The quit rules: false while work that must not be cut short runs.
    virtual bool applicationCanQuit() = 0;
    // The state record's choice of the simplified main-menu window.
    virtual bool isSimpleMode() = 0;
    virtual void setSimpleMode(bool simple) = 0;
};

} // namespace core
