/*
 * Filters events for one panel, so that its controls can be shut off together without disabling
 * each of them. The window installs itself as a filter on the application object and judges only
 * events for widgets inside it. filterPanelEvent decides from plain values alone, and eventFilter
 * gathers those values and carries the decision out.
 */
#include "uikit/OneClickWindow.h"

#include <QApplication>
#include <QMouseEvent>

namespace uikit {
namespace {

// The pointer turns null when the newest panel is destroyed, even if an older panel still exists.
QPointer<OneClickWindow>& currentPanel()
{
    static QPointer<OneClickWindow> panel;
    return panel;
}

bool isMouseOrKey(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Enter:
    case QEvent::Leave:
    case QEvent::HoverEnter:
    case QEvent::HoverLeave:
    case QEvent::HoverMove:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride: return true;
    default: return false;
    }
}

bool isEnterOrLeave(QEvent::Type type)
{
    return type == QEvent::Enter || type == QEvent::Leave || type == QEvent::HoverEnter || type == QEvent::HoverLeave;
}

} // namespace

PanelEventAction filterPanelEvent(
    QEvent::Type type, bool leftButtonDown, bool acceptsLeftMouseEvent, bool applicationActive, bool isKeyWindow)
{
    // The activation test has to come first: a left press is a mouse event too and would otherwise
    // be dropped without bringing the application forward.
    if (!acceptsLeftMouseEvent) {
        if (!applicationActive && leftButtonDown)
            return PanelEventAction::ActivateOnly;
        if (isMouseOrKey(type))
            return PanelEventAction::Drop;
    }
    if (!isKeyWindow && isEnterOrLeave(type))
        return PanelEventAction::Drop;
    return PanelEventAction::Pass;
}

OneClickWindow::OneClickWindow(QWidget* parent)
    : QWidget(parent, Qt::Window)
{
    currentPanel() = this;
    qApp->installEventFilter(this);
}

OneClickWindow::~OneClickWindow()
{
    qApp->removeEventFilter(this);
}

OneClickWindow* OneClickWindow::currentWindow()
{
    return currentPanel();
}

bool OneClickWindow::eventFilter(QObject* watched, QEvent* event)
{
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || widget->window() != this)
        return QWidget::eventFilter(watched, event);
    const QEvent::Type type = event->type();
    // Qt reports the second press of a quick pair as a double click, so both types count. The type
    // is checked before the cast, which is valid only for mouse events.
    const bool leftDown = (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick) &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton;
    const bool applicationActive = QGuiApplication::applicationState() == Qt::ApplicationActive;
    switch (filterPanelEvent(type, leftDown, m_acceptsLeftMouseEvent, applicationActive, isActiveWindow())) {
    case PanelEventAction::Pass: return QWidget::eventFilter(watched, event);
    // Answering true ends the event here, so the target widget does not receive it.
    case PanelEventAction::Drop: return true;
    case PanelEventAction::ActivateOnly:
        raise();
        activateWindow();
        return true;
    }
    return false;
}

} // namespace uikit
