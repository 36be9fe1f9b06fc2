#include "uikit/Activation.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

namespace uikit {
namespace {

const char* const kWasActive = "uikitWasActive";

// Notes on each window whether it has been the active window since it was
// last shown: only such a window has lost its activation to another program.
class ActivationHistory : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if ((type == QEvent::WindowActivate || type == QEvent::Hide) && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->isWindow())
            watched->setProperty(kWasActive, type == QEvent::WindowActivate);
        return false;
    }
};

void watchActivation()
{
    QCoreApplication* application = QCoreApplication::instance();
    application->installEventFilter(new ActivationHistory(application));
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(watchActivation)

bool isActive(const QWidget* control)
{
    if (!control)
        return true;
    const QWidget* window = control->window();
    if (!window || !window->isVisible() || window->isActiveWindow())
        return true;
    if (QApplication::activeWindow())
        return false;
    // Shown but never activated (as on a display without a window manager):
    // nothing else is in front of it.
    return !window->property(kWasActive).toBool();
}

void makeKeyAndOrderFront(QWidget* window)
{
    if (!window)
        return;
    window->show();
    window->raise();
    window->activateWindow();
}

} // namespace uikit
