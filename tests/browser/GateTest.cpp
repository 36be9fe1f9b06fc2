/*
 * Sends hand-made mouse, key and wheel events to widgets inside a browser window and checks which
 * of them arrive. The Gate fixture puts a button, a text field and a wheel counter in the window;
 * its helpers send the events, and the tests read the click count, the text and the wheel count as
 * the result. Whether input gets through depends on setAcceptsLeftMouseEvent, on the active flag
 * of TestWindow and on the PDF editor flag of the fake application. The last test needs no window:
 * it calls GateBrowserInput directly with a table of events and states.
 */
#include "BrowserFixture.h"

#include "browser/BrowserFrame.h"
#include "browser/BrowserWindow.h"
#include "platform/inspekta/mfpInspektaDelegate.h"

#include <QEventLoop>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QWheelEvent>

using namespace orvello::test;
using browser::BrowserWindow;
using core::InputVerdict;

namespace {

// A browser window whose program is active or not as the test says.
class TestWindow : public BrowserWindow {
public:
    explicit TestWindow(orvello::test::FakeApplication& app)
        : BrowserWindow(app, app)
    {
    }
    // Read whenever the window asks, so a test can flip it between two clicks without moving real
    // focus on the desktop.
    bool active = true;

protected:
    bool applicationIsActive() const override { return active; }
};

// Counts wheel events in the handler itself, so the number rises only when an event has got as far
// as the widget.
class WheelCounter : public QWidget {
public:
    using QWidget::QWidget;
    int wheels = 0;

protected:
    void wheelEvent(QWheelEvent*) override { ++wheels; }
};

// Runs a nested event loop instead of sleeping, because timers started by the window fire only
// while events are being processed.
void wait(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

class Gate : public BrowserTest {
protected:
    void SetUp() override
    {
        // The three widgets do not overlap, and the point (5, 5) used by the helpers lies inside
        // each of them.
        window.resize(300, 200);
        button->setGeometry(10, 10, 100, 30);
        field->setGeometry(10, 50, 100, 30);
        wheel->setGeometry(10, 90, 100, 30);
        QObject::connect(button, &QPushButton::clicked, [this] { ++clicks; });
        window.setDetailWindow(nullptr); // no detail window unless a test makes one
        window.show();
    }

    // QPushButton emits clicked on the release, so both halves must be sent. sendEvent delivers
    // before it returns, which lets a test check the count on its next line. The release carries
    // NoButton as its held buttons, since none is down any more.
    void click(QWidget* target)
    {
        const QPointF at(5, 5);
        QMouseEvent press(
            QEvent::MouseButtonPress, at, target->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &press);
        QMouseEvent release(
            QEvent::MouseButtonRelease, at, target->mapToGlobal(at), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(target, &release);
    }

    // The text "a" is what the line edit inserts, and it does so on the press, so no release is
    // needed.
    void type(QWidget* target)
    {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
        QApplication::sendEvent(target, &press);
    }

    void scroll(QWidget* target)
    {
        QWheelEvent event(QPointF(5, 5), target->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, 120), Qt::NoButton,
            Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(target, &event);
    }

    // Must stay declared before the child widgets, whose initializers pass it as their parent. As
    // the parent it also deletes them, so the raw pointers need no cleanup.
    TestWindow window {m_app};
    QPushButton* button = new QPushButton(&window);
    QLineEdit* field = new QLineEdit(&window);
    WheelCounter* wheel = new WheelCounter(&window);
    int clicks = 0;
};

TEST_F(Gate, AnOpenGateLetsEverythingThrough)
{
    click(button);
    type(field);
    scroll(wheel);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(field->text(), QStringLiteral("a"));
    EXPECT_EQ(wheel->wheels, 1);
}

TEST_F(Gate, AClosedGateDropsClicksAndKeysButNotTheWheel)
{
    window.setAcceptsLeftMouseEvent(false);
    click(button);
    type(field);
    scroll(wheel);
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(field->text().isEmpty());
    EXPECT_EQ(wheel->wheels, 1);

    // The gate is still closed here; with the program inactive as well, the table below expects
    // ActivateOnly rather than Drop.
    window.active = false;
    click(button);
    EXPECT_EQ(clicks, 0) << "a click into the inactive program only activates it";
}

TEST_F(Gate, ADroppedClickBringsTheWorkingWindowsForwardAfterATenthOfASecond)
{
    platform::mfpInspektaDelegate delegate;
    delegate.loadWindow();
    delegate.window()->show();
    window.setDetailWindow(delegate.window());
    QWidget stitch;
    stitch.show();
    m_app.stitch = &stitch;
    // A third window takes the activation first, so that a later change of active window can be
    // put down to the dropped click.
    QWidget other;
    other.show();
    other.activateWindow();
    QApplication::processEvents();

    window.setAcceptsLeftMouseEvent(false);
    click(button);
    QApplication::processEvents();
    EXPECT_NE(QApplication::activeWindow(), delegate.window()) << "not at once";
    // Leaves a margin over the tenth of a second, so a slow machine does not fail the test.
    wait(250);
    const QWidget* active = QApplication::activeWindow();
    // Either window may end up as the active one, so both are accepted.
    EXPECT_TRUE(active == delegate.window() || active == &stitch);
}

TEST_F(Gate, AVisiblePdfEditorDropsAllInput)
{
    // The gate is left open here, so the editor alone accounts for the dropped click and key.
    m_app.pdfEditorShown = true;
    click(button);
    type(field);
    scroll(wheel);
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(field->text().isEmpty());
    EXPECT_EQ(wheel->wheels, 1);
}

TEST(GateRules, VerdictsByEventAndState)
{
    const QMouseEvent leftDown(
        QEvent::MouseButtonPress, QPointF(), QPointF(), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    const QMouseEvent leftUp(QEvent::MouseButtonRelease, QPointF(), QPointF(), Qt::LeftButton, {}, Qt::NoModifier);
    const QMouseEvent rightDown(
        QEvent::MouseButtonPress, QPointF(), QPointF(), Qt::RightButton, Qt::RightButton, Qt::NoModifier);
    const QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier);
    const QEvent enter(QEvent::Enter);
    const QWheelEvent wheelEvent(
        QPointF(), QPointF(), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);

    // The default state lets input pass; the other states change just the fields under test, and
    // closedInactive starts from a copy of closed.
    const core::MainWindowInputState open;
    core::MainWindowInputState closed;
    closed.acceptsInput = false;
    core::MainWindowInputState closedInactive = closed;
    closedInactive.applicationActive = false;
    core::MainWindowInputState editor;
    editor.pdfEditorVisible = true;
    core::MainWindowInputState notKey;
    notKey.isKeyWindow = false;

    struct Row {
        const char* name;
        // A reference keeps the event's real class, so mouse, key and wheel events can share one
        // table without being sliced to QEvent.
        const QEvent& event;
        core::MainWindowInputState state;
        browser::BrowserInputVerdict expected;
    };
    // The second value of a verdict is true just for the left press and left release that a closed
    // gate drops in an active program. A right click, a key, an inactive program or a visible
    // editor leaves it false.
    const Row rows[] = {
        {"open click", leftDown, open, {InputVerdict::Pass, false}},
        {"open key", key, open, {InputVerdict::Pass, false}},
        {"closed click", leftDown, closed, {InputVerdict::Drop, true}},
        {"closed release", leftUp, closed, {InputVerdict::Drop, true}},
        {"closed right click", rightDown, closed, {InputVerdict::Drop, false}},
        {"closed key", key, closed, {InputVerdict::Drop, false}},
        {"closed wheel", wheelEvent, closed, {InputVerdict::Pass, false}},
        {"closed inactive click", leftDown, closedInactive, {InputVerdict::ActivateOnly, false}},
        {"editor click", leftDown, editor, {InputVerdict::Drop, false}},
        {"editor key", key, editor, {InputVerdict::Drop, false}},
        {"editor wheel", wheelEvent, editor, {InputVerdict::Pass, false}},
        {"hover while not key", enter, notKey, {InputVerdict::Drop, false}},
        {"hover while key", enter, open, {InputVerdict::Pass, false}},
    };
    for (const Row& row : rows)
        EXPECT_EQ(browser::GateBrowserInput(row.event, row.state), row.expected) << row.name;
}

} // namespace
