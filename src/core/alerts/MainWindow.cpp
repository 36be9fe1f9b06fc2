#include "core/alerts/MainWindow.h"

#include "uikit/Activation.h"

#include <QApplication>
#include <QCloseEvent>
#include <QPointer>

namespace core {
namespace {

struct Slots {
    QPointer<MFPMainWindow> full;
    QPointer<MFPMainWindow> simplified;
    MFPMainWindow::Links links;
    bool simpleMode = false; // until the state record is connected
};

Slots& windowSlots()
{
    static Slots instance;
    return instance;
}

QWidget* ask(const std::function<QWidget*()>& provider)
{
    return provider ? provider() : nullptr;
}

bool isOnScreen(const QWidget* window)
{
    return window && window->isVisible() && !window->isMinimized();
}

bool isSimpleMode()
{
    const auto& links = windowSlots().links;
    return links.isSimpleMode ? links.isSimpleMode() : windowSlots().simpleMode;
}

void setSimpleMode(bool simple)
{
    const auto& links = windowSlots().links;
    if (links.setSimpleMode)
        links.setSimpleMode(simple);
    else
        windowSlots().simpleMode = simple;
}

} // namespace

void MFPMainWindow::setLinks(Links links)
{
    windowSlots().links = std::move(links);
}

MFPMainWindow::MFPMainWindow(Kind kind, QWidget* parent)
    : QWidget(parent, Qt::Window)
    , m_kind(kind)
{
    awakeFromNib();
    qApp->installEventFilter(this);
}

MFPMainWindow::~MFPMainWindow() = default;

void MFPMainWindow::awakeFromNib()
{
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
    if (!other)
        return false;
    hide();
    setSimpleMode(toSimplified);
    uikit::makeKeyAndOrderFront(other);
    return true;
}

MFPMainWindow* MFPMainWindow::currentMainWindow()
{
    MFPMainWindow* simplified = windowSlots().simplified.data();
    return isSimpleMode() && simplified ? simplified : windowSlots().full.data();
}

QWidget* MFPMainWindow::currentActiveWindow()
{
    if (QWidget* browser = ask(windowSlots().links.browserWindow); isOnScreen(browser))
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
    state.pdfEditorVisible = isOnScreen(ask(windowSlots().links.pdfEditWindow));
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
        raise();
        activateWindow();
        return true;
    }
    return false;
}

void MFPMainWindow::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        becomeKeyWindow();
}

void MFPMainWindow::becomeKeyWindow()
{
    // The one-click settings window stays above the main-menu window.
    QWidget* settings = ask(windowSlots().links.oneClickSettingsWindow);
    if (settings && settings->isVisible()) {
        settings->raise();
        settings->activateWindow();
        settings->update();
    }
}

bool MFPMainWindow::windowShouldClose()
{
    QWidget* browser = ask(windowSlots().links.browserWindow);
    if (browser && (browser->isVisible() || browser->isMinimized()))
        return true;
    const auto& canQuit = windowSlots().links.applCanQuit;
    return !canQuit || canQuit();
}

void MFPMainWindow::closeEvent(QCloseEvent* event)
{
    if (windowShouldClose())
        event->accept();
    else
        event->ignore();
}

} // namespace core
