/*
 * Sends key presses to a grid and checks which ones it handles. Space inverts the checks of the
 * selected records and A selects all, both also with Ctrl, while the other keys tried are left
 * unaccepted so that they can reach the window. The table sends events straight to the view; the
 * last test uses a real active window to show how its shortcuts and the grid's keys share the
 * keyboard.
 */
#include "InputFixture.h"

#include <QAction>
#include <QKeyEvent>
#include <QTest>
#include <QVBoxLayout>

using namespace pictureview;
using orvello::test::InputFixture;
using platform::PicData;

namespace {

struct KeyCase {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    const char* text;
    std::set<int> selectedBefore;
    std::set<int> selected;
    std::set<int> checked;
    bool taken; // the grid keeps the event; others pass on
};

// Record 1 is checked and record 2 unreadable before each key.
const KeyCase kKeyCases[] = {
    {"SpaceWithoutSelectionChangesNothing", Qt::Key_Space, {}, " ", {}, {}, {1}, true},
    {"SpaceInvertsTheSelectedChecks", Qt::Key_Space, {}, " ", {0, 1}, {0, 1}, {0}, true},
    {"CtrlSpaceInvertsTheSelectedChecks", Qt::Key_Space, Qt::ControlModifier, " ", {0, 1}, {0, 1}, {0}, true},
    {"ASelectsAllUnreadableToo", Qt::Key_A, {}, "a", {}, {0, 1, 2, 3}, {1}, true},
    {"CtrlASelectsAll", Qt::Key_A, Qt::ControlModifier, "\x01", {3}, {0, 1, 2, 3}, {1}, true},
    {"ShiftAPassesOn", Qt::Key_A, Qt::ShiftModifier, "A", {}, {}, {1}, false},
    {"OtherKeyPassesOn", Qt::Key_B, {}, "b", {0}, {0}, {1}, false},
    {"CtrlQPassesOn", Qt::Key_Q, Qt::ControlModifier, "\x11", {0}, {0}, {1}, false},
};

class GridKeys : public InputFixture, public ::testing::WithParamInterface<KeyCase> { };

TEST_P(GridKeys, SpaceAndAActOthersPassOn)
{
    const KeyCase& c = GetParam();
    makeInputGrid(4);
    record(1).checked = 1;
    // Record 1 is marked directly and not clicked, so its path is entered here to make the image
    // list agree with the marks from the start.
    neighbours.trayPaths = {record(1).pathNSStr};
    record(2).status = PicData::kThumbnailUnreadable;
    // With 0 and 1 selected, Space moves the check from 1 to 0, because each selected record is
    // inverted on its own.
    for (const int i : c.selectedBefore)
        record(i).selected = 1;

    QKeyEvent press(QEvent::KeyPress, c.key, c.modifiers, QString::fromLatin1(c.text));
    // A new QKeyEvent starts out accepted, so that is cleared first; acceptance afterwards shows
    // that the grid took the key.
    press.ignore();
    QApplication::sendEvent(view.get(), &press);
    EXPECT_EQ(press.isAccepted(), c.taken);
    EXPECT_EQ(selected(), c.selected);
    EXPECT_EQ(checked(), c.checked);
    EXPECT_EQ(tray(), c.checked);
}

INSTANTIATE_TEST_SUITE_P(Grid, GridKeys, ::testing::ValuesIn(kKeyCases),
    [](const ::testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

// The window's shortcuts keep working while the grid has the focus; only
// Ctrl+A and Ctrl+Space are the grid's own.
TEST_F(InputFixture, WindowShortcutsWorkWhileTheGridHasTheFocus)
{
    makeInputGrid(3);
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    QWidget* gridView = view.release(); // the window owns it now
    layout->addWidget(gridView);
    int quits = 0, windowSelectAlls = 0;
    auto* quit = new QAction(&window);
    quit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    QObject::connect(quit, &QAction::triggered, [&] { ++quits; });
    auto* selectAll = new QAction(&window);
    selectAll->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_A));
    QObject::connect(selectAll, &QAction::triggered, [&] { ++windowSelectAlls; });
    window.addAction(quit);
    window.addAction(selectAll);
    window.show();
    window.activateWindow();
    // Shortcuts fire only in the active window, so without activation the key checks below would
    // mean nothing.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    gridView->setFocus();

    QTest::keyClick(gridView, Qt::Key_Q, Qt::ControlModifier);
    EXPECT_EQ(quits, 1);
    QTest::keyClick(gridView, Qt::Key_A, Qt::ControlModifier);
    // Qt first offers a shortcut key to the focus widget as a ShortcutOverride event. Accepting
    // that keeps the window's action from firing and brings the key to the grid as a normal press.
    EXPECT_EQ(windowSelectAlls, 0);
    EXPECT_EQ(selected(), std::set<int>({0, 1, 2}));
}

} // namespace
