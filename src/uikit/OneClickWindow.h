#pragma once

#include <QEvent>
#include <QPointer>
#include <QWidget>

namespace uikit {

enum class PanelEventAction {
    Pass,
    Drop,
    ActivateOnly, // brings the application forward; no control gets the click
};

// What the one-click panel does with an event of `type` (a left-button press
// when `leftButtonDown`): while it refuses left-mouse events, a left press in
// the background application only activates it and every other mouse or key
// event is dropped; a panel that is not key drops entering and leaving.
PanelEventAction filterPanelEvent(
    QEvent::Type type, bool leftButtonDown, bool acceptsLeftMouseEvent, bool applicationActive, bool isKeyWindow);

// The one-click panel. While a modal dialog or a scan runs it refuses clicks
// and keys (setAcceptsLeftMouseEvent(false)); a click that only brings the
// application forward still does so.
class OneClickWindow : public QWidget {
    Q_OBJECT
public:
    explicit OneClickWindow(QWidget* parent = nullptr);
    ~OneClickWindow() override;

    // The most recently made panel.
    static OneClickWindow* currentWindow();

    void setAcceptsLeftMouseEvent(bool accepts) { m_acceptsLeftMouseEvent = accepts; }
    bool acceptsLeftMouseEvent() const { return m_acceptsLeftMouseEvent; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool m_acceptsLeftMouseEvent = true;
};

} // namespace uikit
