/*
 * Checks which input the main window lets through to its views, and how it works with the other
 * windows around it. The table test hands bare events and states straight to GateMainWindowInput,
 * while the window tests send events to an InputProbe inside a shown MFPMainWindow and read its
 * counters. The neighbours object supplies the browser, the editor, the settings window and the
 * quit answer; tests change its fields after the window is built and the window acts on the new
 * values. Where a result depends on the active window, the test first waits for that activation.
 */
#include "core/alerts/MainWindow.h"

#include "EventSender.h"
#include "InputProbe.h"
#include "support/FixedMainWindowNeighbours.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <memory>

using namespace core;
using orvello::test::InputProbe;

namespace {

TEST(MainWindowInputGate, BusyAndEditorBlockInputButNotTheWheel)
{
    const QPointF at(5, 5);
    const QMouseEvent leftDown(QEvent::MouseButtonPress, at, at, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    const QMouseEvent rightDown(QEvent::MouseButtonPress, at, at, Qt::RightButton, Qt::RightButton, Qt::NoModifier);
    const QMouseEvent middleUp(QEvent::MouseButtonRelease, at, at, Qt::MiddleButton, Qt::NoButton, Qt::NoModifier);
    const QMouseEvent move(QEvent::MouseMove, at, at, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    const QKeyEvent keyDown(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
    const QKeyEvent keyUp(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, "a");
    const QWheelEvent wheel(at, at, QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    const QEnterEvent enter(at, at, at);
    const QEvent leave(QEvent::Leave);
    const QEvent paint(QEvent::UpdateRequest);

    // Read in order, the four flags mean: not busy, program active, editor open, window is key. So
    // busyInBackground, with four times false, is a busy window without an editor in an inactive
    // program, and notKey differs from idle in the last flag alone.
    const MainWindowInputState idle {true, true, false, true};
    const MainWindowInputState busy {false, true, false, true};
    const MainWindowInputState busyInBackground {false, false, false, false};
    const MainWindowInputState editorOpen {true, true, true, true};
    const MainWindowInputState editorOpenInBackground {true, false, true, false};
    const MainWindowInputState notKey {true, true, false, false};

    struct Case {
        const char* name;
        const QEvent* event;
        MainWindowInputState state;
        InputVerdict verdict;
    };
    // The rows fix how the rules combine. Keys drop even when idle. A busy window or an open
    // editor drops clicks but passes the wheel, and an update request passes while busy. A left
    // press into an inactive program turns from Drop into ActivateOnly, but a right press does
    // not. A window that is merely not key loses enter and leave, and still gets clicks and moves.
    const Case cases[] = {
        {"idle click", &leftDown, idle, InputVerdict::Pass},
        {"idle wheel", &wheel, idle, InputVerdict::Pass},
        {"idle key", &keyDown, idle, InputVerdict::Drop},
        {"idle key up", &keyUp, idle, InputVerdict::Drop},
        {"idle enter", &enter, idle, InputVerdict::Pass},
        {"busy click", &leftDown, busy, InputVerdict::Drop},
        {"busy right click", &rightDown, busy, InputVerdict::Drop},
        {"busy other button", &middleUp, busy, InputVerdict::Drop},
        {"busy move", &move, busy, InputVerdict::Drop},
        {"busy enter", &enter, busy, InputVerdict::Drop},
        {"busy wheel", &wheel, busy, InputVerdict::Pass},
        {"busy other event", &paint, busy, InputVerdict::Pass},
        {"busy background click", &leftDown, busyInBackground, InputVerdict::ActivateOnly},
        {"busy background right click", &rightDown, busyInBackground, InputVerdict::Drop},
        {"busy background wheel", &wheel, busyInBackground, InputVerdict::Pass},
        {"editor click", &leftDown, editorOpen, InputVerdict::Drop},
        {"editor wheel", &wheel, editorOpen, InputVerdict::Pass},
        {"editor background click", &leftDown, editorOpenInBackground, InputVerdict::ActivateOnly},
        {"not key enter", &enter, notKey, InputVerdict::Drop},
        {"not key leave", &leave, notKey, InputVerdict::Drop},
        {"not key click", &leftDown, notKey, InputVerdict::Pass},
        {"not key move", &move, notKey, InputVerdict::Pass},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GateMainWindowInput(*c.event, c.state), c.verdict) << c.name;
}

class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_window = std::make_unique<MFPMainWindow>(MFPMainWindow::Kind::Full, neighbours);
        m_probe = new InputProbe(m_window.get());
        m_probe->setFocusPolicy(Qt::StrongFocus);
        (new QVBoxLayout(m_window.get()))->addWidget(m_probe);
        m_window->resize(300, 200);
        m_window->show();
        m_window->activateWindow();
        // A fatal failure in SetUp keeps the test body from running, so no test goes on with a
        // window that never became active.
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_window.get()));
        m_probe->setFocus();
    }
    void clickWheelAndType()
    {
        QTest::mouseClick(m_probe, Qt::LeftButton);
        orvello::test::sendWheel(m_probe);
        QTest::keyClick(m_probe, Qt::Key_A);
    }

    // Members are destroyed in reverse order, so the window declared below goes first and does not
    // outlive the neighbours object it was built with.
    orvello::test::FixedMainWindowNeighbours neighbours;
    std::unique_ptr<MFPMainWindow> m_window;
    InputProbe* m_probe = nullptr;
};

TEST_F(MainWindowTest, BusySwitchDropsClicksAndKeysWhileTheWheelStillScrolls)
{
    EXPECT_TRUE(m_window->isAcceptsLeftMouseEvent());
    m_window->setAcceptsLeftMouseEvent(false);
    clickWheelAndType();
    EXPECT_EQ(m_probe->presses, 0);
    EXPECT_EQ(m_probe->releases, 0);
    EXPECT_EQ(m_probe->wheels, 1);
    EXPECT_EQ(m_probe->keys, 0);

    // The counters are not reset between the halves: the same three inputs now take presses from 0
    // to 1 and wheels from 1 to 2.
    m_window->setAcceptsLeftMouseEvent(true);
    clickWheelAndType();
    EXPECT_EQ(m_probe->presses, 1);
    EXPECT_EQ(m_probe->releases, 1);
    EXPECT_EQ(m_probe->wheels, 2);
    EXPECT_EQ(m_probe->keys, 0) << "typed keys never reach the main-menu window's views";
}

TEST_F(MainWindowTest, OpenPdfEditorBlocksClicksThoughTheWindowIsNotBusy)
{
    QWidget editor;
    // A known but hidden editor does not block. The first click is counted, and it is
    // editor.show() that closes the gate for the second one.
    neighbours.pdfEditor = &editor;
    QTest::mouseClick(m_probe, Qt::LeftButton);
    EXPECT_EQ(m_probe->presses, 1) << "editor closed";
    editor.show();
    QTest::mouseClick(m_probe, Qt::LeftButton);
    orvello::test::sendWheel(m_probe);
    EXPECT_EQ(m_probe->presses, 1);
    EXPECT_EQ(m_probe->wheels, 1);
}

// The offscreen platform keeps the program active; this window is told it is not.
class BackgroundMainWindow final : public MFPMainWindow {
public:
    BackgroundMainWindow()
        : MFPMainWindow(Kind::Full, m_neighbours)
    {
    }

protected:
    bool applicationIsActive() const override { return false; }

private:
    orvello::test::FixedMainWindowNeighbours m_neighbours;
};

TEST(MainWindowInBackground, ClickIntoTheInactiveBusyProgramOnlyActivatesIt)
{
    BackgroundMainWindow window;
    auto* probe = new InputProbe(&window);
    (new QVBoxLayout(&window))->addWidget(probe);
    window.show();
    // Another window has to hold the activation first. Otherwise the wait for `window` after the
    // click would succeed even if the click had activated nothing.
    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));

    window.setAcceptsLeftMouseEvent(false);
    QTest::mouseClick(probe, Qt::LeftButton);
    EXPECT_EQ(probe->presses, 0);
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    // The wheel needs no activation and ignores the busy switch, which is still set here.
    orvello::test::sendWheel(probe);
    EXPECT_EQ(probe->wheels, 1);
}

TEST_F(MainWindowTest, HoveringReachesTheViewsOnlyInTheKeyWindow)
{
    orvello::test::sendEnter(m_probe);
    EXPECT_EQ(m_probe->enters, 1);
    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    // This is the same event as before, but `other` is now the active window, so the count has to
    // stay at 1.
    orvello::test::sendEnter(m_probe);
    EXPECT_EQ(m_probe->enters, 1);
}

TEST_F(MainWindowTest, SheetsHangOnTheBrowserWhileItIsOnScreen)
{
    QWidget browser;
    neighbours.browser = &browser;
    EXPECT_EQ(MFPMainWindow::currentActiveWindow(), m_window.get()) << "browser closed";
    browser.show();
    EXPECT_EQ(MFPMainWindow::currentActiveWindow(), &browser);
    // Qt still reports a minimised window as visible, so the choice of window cannot rest on
    // isVisible alone.
    browser.showMinimized();
    EXPECT_EQ(MFPMainWindow::currentActiveWindow(), m_window.get()) << "browser minimised";
}

TEST_F(MainWindowTest, ChangeModeSwitchesToTheOtherMainMenuWindow)
{
    MFPMainWindow simplified(MFPMainWindow::Kind::Simplified, neighbours);
    // Building the second window does not make it the current one. That changes only with
    // changeMode, which hides the window it is called on and shows the one of the other kind.
    EXPECT_EQ(MFPMainWindow::currentMainWindow(), m_window.get());
    m_window->changeMode();
    EXPECT_FALSE(m_window->isVisible());
    EXPECT_TRUE(simplified.isVisible());
    EXPECT_EQ(MFPMainWindow::currentMainWindow(), &simplified);
    simplified.changeMode();
    EXPECT_TRUE(m_window->isVisible());
    EXPECT_FALSE(simplified.isVisible());
    EXPECT_EQ(MFPMainWindow::currentMainWindow(), m_window.get());
}

TEST_F(MainWindowTest, ChangeModeWithoutTheOtherWindowLeavesThisOneOnScreen)
{
    ASSERT_TRUE(m_window->isVisible());
    // The missing partner has to be noticed before anything is hidden, or the user would be left
    // with no main window at all.
    EXPECT_FALSE(m_window->changeMode());
    EXPECT_TRUE(m_window->isVisible());
    EXPECT_EQ(MFPMainWindow::currentMainWindow(), m_window.get());
}

TEST_F(MainWindowTest, ChangeModeWritesTheChoiceToTheConnectedRecord)
{
    MFPMainWindow simplified(MFPMainWindow::Kind::Simplified, neighbours);
    m_window->changeMode();
    // The fixture's window is the Full one, so this switch goes to Simplified and the record must
    // read true.
    EXPECT_TRUE(neighbours.simpleMode);
    EXPECT_EQ(MFPMainWindow::currentMainWindow(), &simplified);
}

TEST_F(MainWindowTest, ClosingAsksTheQuitRulesUnlessTheBrowserIsOpenOrMinimised)
{
    QWidget browser;
    neighbours.browser = &browser;
    neighbours.canQuit = false;
    EXPECT_FALSE(m_window->close());
    EXPECT_TRUE(m_window->isVisible());

    // canQuit is still false at this point, so this close can only succeed because an open
    // browser, even a minimised one, bypasses the quit rules.
    browser.showMinimized();
    EXPECT_TRUE(m_window->close());
    browser.hide();

    // The successful close took the window off the screen, so it is shown again. With the browser
    // hidden the quit rules decide once more, and this time they agree.
    m_window->show();
    neighbours.canQuit = true;
    EXPECT_TRUE(m_window->close());
}

TEST_F(MainWindowTest, OneClickSettingsWindowStaysAboveWhenTheMainWindowBecomesKey)
{
    QWidget settings;
    neighbours.oneClickSettings = &settings;
    settings.show();
    settings.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&settings));
    // Activation is requested for the main window, yet the window expected to be active in the end
    // is the settings window named in neighbours.
    m_window->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&settings));
}

} // namespace
