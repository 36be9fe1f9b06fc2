/*
 * Runs the browser's top-level window and a splitter with two panes. The window filters the events
 * of the whole application, picks out those bound for its own widgets and carries out the verdict
 * GateBrowserInput gives on a fresh snapshot of the input state. setDetailWindow has to be called
 * before a dropped click can bring the working windows forward. The splitter lets Qt lay out its
 * panes first and corrects the widths afterwards.
 */
#include "browser/BrowserWindow.h"

#include "browser/BrowserFrame.h"
#include "browser/BrowserNeighbours.h"
#include "core/alerts/MainWindow.h"
#include "uikit/TitleBarButtons.h"

#include <QApplication>
#include <QCloseEvent>
#include <QPainter>
#include <QPointer>
#include <QTimer>

namespace browser {
namespace {

constexpr int kSubWindowDelayMs = 100;

class DividerHandle : public QSplitterHandle {
public:
    using QSplitterHandle::QSplitterHandle;

protected:
    void paintEvent(QPaintEvent*) override
    {
        const DividerColors colors = BrowserDividerColors();
        QPainter painter(this);
        const QRect r = rect();
        // The fill goes first, as the edges are painted over it. At a thickness of 3, the edges
        // take columns 0 and 2 and column 1 keeps the fill.
        painter.fillRect(r, colors.fill);
        painter.fillRect(QRect(r.x(), r.y(), 1, r.height()), colors.leftEdge);
        painter.fillRect(QRect(r.x() + r.width() - 1, r.y(), 1, r.height()), colors.rightEdge);
    }
};

} // namespace

BrowserWindow::BrowserWindow(BrowserApplication& application, BrowserOtherWindows& otherWindows, QWidget* parent)
    : QWidget(parent, Qt::Window)
    , m_application(application)
    , m_otherWindows(otherWindows)
{
    setMouseTracking(true);
    // A filter on the application sees events before their receivers do, child widgets included.
    // Qt drops it when this window is destroyed.
    qApp->installEventFilter(this);
}

BrowserWindow::~BrowserWindow() = default;

bool BrowserWindow::applicationIsActive() const
{
    return QGuiApplication::applicationState() == Qt::ApplicationActive;
}

core::MainWindowInputState BrowserWindow::inputState() const
{
    core::MainWindowInputState state;
    state.acceptsInput = _acceptsLeftMouseEvent;
    state.applicationActive = applicationIsActive();
    state.pdfEditorVisible = m_otherWindows.pdfEditorVisible();
    state.isKeyWindow = isActiveWindow();
    return state;
}

bool BrowserWindow::eventFilter(QObject* watched, QEvent* event)
{
    // Events bound for a view of this window pass here first, as they pass a window before its views.
    if (!watched->isWidgetType() || static_cast<QWidget*>(watched)->window() != this)
        return false;
    // The verdict and the request to bring windows forward are separate: a left click with the
    // gate closed does both, and the true returned below ends its delivery.
    const BrowserInputVerdict result = GateBrowserInput(*event, inputState());
    if (result.orderFrontSubWindows)
        orderFrontSubWindow();
    switch (result.verdict) {
    case core::InputVerdict::Pass: return false;
    case core::InputVerdict::Drop: return true;
    case core::InputVerdict::ActivateOnly:
        raise();
        activateWindow();
        return true;
    }
    return false;
}

void BrowserWindow::setDetailWindow(QWidget* detailWindow)
{
    m_detailWindow = detailWindow;
    // Kept apart from the pointer, which turns null when the detail window is destroyed. The flag
    // tells that case from never having been given one.
    m_detailWindowSet = true;
}

void BrowserWindow::orderFrontSubWindow()
{
    if (!m_detailWindowSet)
        qFatal("The browser window was given no detail window");
    for (QWidget* window : {m_detailWindow.data(), m_otherWindows.stitchWindow()}) {
        if (!window || !window->isVisible())
            continue;
        // Visibility is tested now and not again when the timer fires. With the window as its
        // context, the timer is cancelled if the window is destroyed first.
        QTimer::singleShot(kSubWindowDelayMs, window, [target = QPointer<QWidget>(window)] {
            if (target) {
                target->raise();
                target->activateWindow();
            }
        });
    }
}

bool BrowserWindow::windowShouldClose() const
{
    const QWidget* main = core::MFPMainWindow::currentMainWindow();
    if (main && (main->isVisible() || main->isMinimized()))
        return true;
    return m_application.applCanQuit();
}

void BrowserWindow::setCloseButtonEnabled(bool enabled)
{
    m_closeEnabled = enabled;
    uikit::SetTitleBarButtons(this, Qt::WindowCloseButtonHint, enabled);
}

void BrowserWindow::closeEvent(QCloseEvent* event)
{
    // Covers a close() from code as well as the button. While the button is disabled, the short
    // circuit keeps applCanQuit from being asked.
    if (!m_closeEnabled || !windowShouldClose()) {
        event->ignore();
        return;
    }
    if (m_willClose)
        m_willClose();
    event->accept();
}

void BrowserWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (m_didResize)
        m_didResize();
}

MFPBrowserSplitView::MFPBrowserSplitView(QWidget* parent)
    : QSplitter(Qt::Horizontal, parent)
    , m_left(new QWidget)
    , m_right(new QWidget)
{
    addWidget(m_left);
    addWidget(m_right);
    // Without this a pane could be dragged shut despite its minimum width.
    setChildrenCollapsible(false);
    setStretchFactor(1, 1);
    m_left->setMinimumWidth(int(DividerMinCoordinate()));
    // The divider stops where the right pane keeps what it needs.
    m_right->setMinimumWidth(int(kRightPaneReserve - kDividerThickness));
    // Matches the 3 taken off the right pane's minimum: 611 for the pane and 3 for the divider
    // make the reserve of 614.
    setDividerThickness(kDividerThickness);
}

void MFPBrowserSplitView::setDividerThickness(qreal thickness)
{
    setHandleWidth(int(thickness));
    update();
}

// QSplitter calls this as a pane is added. The constructor adds the panes in its body, where this
// override is already in force.
QSplitterHandle* MFPBrowserSplitView::createHandle()
{
    return new DividerHandle(orientation(), this);
}

void MFPBrowserSplitView::resizeEvent(QResizeEvent* event)
{
    QSplitter::resizeEvent(event);
    // A side pane laid out at 200 comes back as 256 and the sizes are set again; one that is wide
    // enough keeps Qt's layout.
    const PaneFrames frames = ConstrainPaneFrames({m_left->geometry(), m_right->geometry()}, width());
    if (frames.left != QRectF(m_left->geometry()))
        setSizes({int(frames.left.width()), int(frames.right.width())});
    update();
}

} // namespace browser
