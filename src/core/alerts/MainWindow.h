#pragma once

#include "core/alerts/MainWindowInputGate.h"
#include "core/alerts/MainWindowNeighbours.h"

#include <QWidget>

namespace core {

// The window class of the main-menu window and of the simplified one. It
// adds the busy switch, which makes the window refuse mouse and key input
// while a scan, a save run or a modal dialog is under way; the choice
// between the full and the simplified main-menu window; and the choice of
// the window on which sheets are hung.
class MFPMainWindow : public QWidget {
public:
    enum class Kind { Full, Simplified };

    MFPMainWindow(Kind kind, MainWindowNeighbours& neighbours, QWidget* parent = nullptr);
    ~MFPMainWindow() override;

    void setAcceptsLeftMouseEvent(bool accepts);
    bool isAcceptsLeftMouseEvent() const;

    // Orders this window out and brings the other main-menu window forward;
    // false, with nothing changed, when there is no other window.
    bool changeMode();

    // The simplified window while the simplified mode is chosen and the
    // window exists, else the full one (null while neither exists).
    static MFPMainWindow* currentMainWindow();
    // The window to hang a sheet on: the browser's window while it is on
    // screen, else the current main-menu window.
    static QWidget* currentActiveWindow();

protected:
    // Whether this program is the active one (tests stand in for the window system).
    virtual bool applicationIsActive() const;

    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void awakeFromNib();
    void becomeKeyWindow();
    bool windowShouldClose();
    MainWindowInputState inputState() const;

    Kind m_kind;
    MainWindowNeighbours& m_neighbours;
    bool _acceptsLeftMouseEvent = true;
};

} // namespace core
