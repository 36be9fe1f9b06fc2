#pragma once

#include "core/alerts/MainWindowInputGate.h"

#include <QPointer>
#include <QSplitter>
#include <QWidget>
#include <functional>

namespace browser {

class BrowserApplication;
class BrowserOtherWindows;

// The browser's window. Its gate refuses the user's mouse and key input
// while the program is busy and while the PDF editor is open; a click it
// drops brings the program's working windows (detail, stitch) forward.
class BrowserWindow : public QWidget {
    Q_OBJECT
public:
    BrowserWindow(BrowserApplication& application, BrowserOtherWindows& otherWindows, QWidget* parent = nullptr);
    ~BrowserWindow() override;

    void setAcceptsLeftMouseEvent(bool accepts) { _acceptsLeftMouseEvent = accepts; }
    bool acceptsLeftMouseEvent() const { return _acceptsLeftMouseEvent; }

    // Brings the visible detail and stitch windows forward 0.1 s from now.
    void orderFrontSubWindow();
    // The picture view's detail window, which a dropped click brings forward; required.
    void setDetailWindow(QWidget* detailWindow);

    // Told when the window is about to close (after the close was allowed).
    void setWillClose(std::function<void()> willClose) { m_willClose = std::move(willClose); }
    // Told after every change of the window's size.
    void setDidResize(std::function<void()> didResize) { m_didResize = std::move(didResize); }
    // YES while the main-menu window is on screen or minimised, else whether the program may quit.
    bool windowShouldClose() const;

    // The close button (disabled while a scan runs).
    void setCloseButtonEnabled(bool enabled);
    bool isCloseButtonEnabled() const { return m_closeEnabled; }

protected:
    // Whether this program is the active one (tests stand in for the window system).
    virtual bool applicationIsActive() const;

    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    core::MainWindowInputState inputState() const;

    BrowserApplication& m_application;
    BrowserOtherWindows& m_otherWindows;
    bool _acceptsLeftMouseEvent = true;
    bool m_detailWindowSet = false;
    QPointer<QWidget> m_detailWindow;
    bool m_closeEnabled = true;
    std::function<void()> m_willClose;
    std::function<void()> m_didResize;
};

// The split view between the side pane and the right-hand pane: a 3-point
// divider that never lets the side pane be narrower than 256 nor the right
// pane narrower than what it needs, and never collapses a pane.
class MFPBrowserSplitView : public QSplitter {
    Q_OBJECT
public:
    explicit MFPBrowserSplitView(QWidget* parent = nullptr);

    QWidget* leftView() const { return m_left; }
    QWidget* rightView() const { return m_right; }
    qreal dividerThickness() const { return handleWidth(); }
    void setDividerThickness(qreal thickness);

protected:
    QSplitterHandle* createHandle() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* m_left;
    QWidget* m_right;
};

} // namespace browser
