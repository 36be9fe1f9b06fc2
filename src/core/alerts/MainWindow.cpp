/*
 * Implements the two main-menu windows and decides which of them is current. Each window registers
 * itself in a shared slot for its kind when constructed, and changeMode and the static lookups
 * work from those slots. An application-wide event filter collects the window's state and lets
 * GateMainWindowInput decide what happens to each event for its widgets. Closing and activation
 * consult the neighbours, which are held by reference and must outlive the window.
 */
#include "core/alerts/MainWindow.h"

#include "uikit/Activation.h"

#include <QApplication>
#include <QCloseEvent>
#include <QPointer>

namespace core {
namespace {

struct Slots {
    // QPointer turns null when its window is destroyed, so lookups see a missing window instead of
    // a dangling pointer and the destructor needs no cleanup.
    QPointer<MFPMainWindow> full;
    QPointer<MFPMainWindow> simplified;
};

Slots& windowSlots()
{
    static Slots instance;
    return instance;
}

bool isOnScreen(const QWidget* window)
{
    return window && window->isVisible() && !window->isMinimized();
}

} // namespace

MFPMainWindow::MFPMainWindow(Kind kind, MainWindowNeighbours& neighbours, QWidget* parent)
    : QWidget(parent, Qt::Window)
    , m_kind(kind)
    , m_neighbours(neighbours)
{
    awakeFromNib();
    // Installed on the application, the filter sees events of other windows too, so eventFilter
    // has to sort out its own.
    qApp->installEventFilter(this);
}

MFPMainWindow::~MFPMainWindow() = default;

void MFPMainWindow::awakeFromNib()
{
    // A later window of the same kind takes over the slot from the earlier one.
    _acceptsLeftMouseEvent = true;
    if (m_kind == Kind::Simplified)
        windowSlots().simplified = this;
    else
        windowSlots().full = this;
}

void MFPMainWindow::setAcceptsLeftMouseEvent(bool accepts)
{
    _acceptsLeftMouseEvent = accepts;
}

bool MFPMainWindow::isAcceptsLeftMouseEvent() const
{
    return _acceptsLeftMouseEvent;
}

bool MFPMainWindow::changeMode()
{
    const bool toSimplified = m_kind == Kind::Full;
    MFPMainWindow* other = toSimplified ? windowSlots().simplified.data() : windowSlots().full.data();
    // Checked before hiding, or a missing counterpart would leave the user with no main-menu
    // window.
    if (!other)
        return false;
    hide();
    m_neighbours.setSimpleMode(toSimplified);
    uikit::makeKeyAndOrderFront(other);
    return true;
}

MFPMainWindow* MFPMainWindow::currentMainWindow()
{
    MFPMainWindow* full = windowSlots().full.data();
    MFPMainWindow* simplified = windowSlots().simplified.data();
    if (simplified && simplified->m_neighbours.isSimpleMode())
        return simplified;
    return full;
}

QWidget* MFPMainWindow::currentActiveWindow()
{
    MFPMainWindow* window = currentMainWindow();
    // This happens when only the simplified window exists but simple mode is off; it then serves
    // just to reach the browser's window. If that is not on screen, the final return gives null.
    if (!window)
        window = windowSlots().simplified.data();
    if (!window)
        return nullptr;
    if (QWidget* browser = window->m_neighbours.browserWindow(); isOnScreen(browser))
        return browser;
    return currentMainWindow();
}

bool MFPMainWindow::applicationIsActive() const
{
    return QGuiApplication::applicationState() == Qt::ApplicationActive;
}

MainWindowInputState MFPMainWindow::inputState() const
{
    MainWindowInputState state;
    state.acceptsInput = _acceptsLeftMouseEvent;
    state.applicationActive = applicationIsActive();
    // A minimised editor does not count as visible and so does not block input.
    state.pdfEditorVisible = isOnScreen(m_neighbours.pdfEditWindow());
    state.isKeyWindow = isActiveWindow();
    return state;
}

bool MFPMainWindow::eventFilter(QObject* watched, QEvent* event)
{
    // Every event bound for a view of this window passes here first, as
    // events pass through a window before they reach its views.
    if (!watched->isWidgetType() || static_cast<QWidget*>(watched)->window() != this)
        return false;
    switch (GateMainWindowInput(*event, inputState())) {
    case InputVerdict::Pass: return false;
    case InputVerdict::Drop: return true;
    case InputVerdict::ActivateOnly:
        // The click is used up after bringing the window forward, so it presses no button
        // underneath.
        raise();
        activateWindow();
        return true;
    }
    return false;
}

void MFPMainWindow::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // ActivationChange arrives on losing activation as well as gaining it, hence the second test.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        becomeKeyWindow();
}

void MFPMainWindow::becomeKeyWindow()
{
    // The one-click settings window stays above the main-menu window.
    QWidget* settings = m_neighbours.oneClickSettingsWindow();
    if (settings && settings->isVisible()) {
        settings->raise();
        settings->activateWindow();
        settings->update();
    }
}

bool MFPMainWindow::windowShouldClose()
{
    QWidget* browser = m_neighbours.browserWindow();
    // While the browser is visible or minimised, closing this window is allowed without asking the
    // quit rules.
    if (browser && (browser->isVisible() || browser->isMinimized()))
        return true;
    return m_neighbours.applicationCanQuit();
}

void MFPMainWindow::closeEvent(QCloseEvent* event)
{
    if (windowShouldClose())
        event->accept();
    else
        event->ignore();
}

} // namespace core
