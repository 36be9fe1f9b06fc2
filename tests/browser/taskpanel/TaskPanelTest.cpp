/*
 * Checks the task panel from its pure layout functions up to mouse handling on a real
 * TaskButtonArea. A process-wide TaskCatalogue decides which action keys are available and
 * supplies the titles. It is consulted while a group is built, so it has to be set before
 * taskButtonWithDictioary() is called. The fixture builds an open panel with two groups below a
 * second view; its tests feed in points taken from item frames, step the animation by hand and
 * read back states, frames and the action keys collected in sent.
 */
#include "browser/taskpanel/TaskButtonArea.h"
#include "browser/taskpanel/TaskCatalogue.h"
#include "browser/taskpanel/TaskPanelGeometry.h"
#include "platform/foundation/StringTable.h"

#include <QApplication>
#include <QSet>
#include <gtest/gtest.h>

namespace {

using namespace browser;

// A catalogue that offers the listed action keys and names keys as they are.
TaskCatalogue Offering(const QSet<QString>& keys)
{
    TaskCatalogue catalogue;
    catalogue.title = [](const QString& key, const QString&) { return "title " + key; };
    catalogue.tooltip = [](const QString& key, const QString&) { return "tip " + key; };
    // The set is captured by copy because the catalogue outlives this call and its argument.
    catalogue.enable = [keys](const QString& key) { return keys.contains(key); };
    return catalogue;
}

QVariantMap SubTask(int tag, const QString& key)
{
    return {{"tag", tag}, {"title", "T" + key}, {"tips", "P" + key}, {"actionKey", key}};
}

QVariantMap Group(const QString& icon, const QVariantList& subTasks)
{
    return {
        {"iconName", icon}, {"title", "G" + icon}, {"tips", "GP" + icon}, {"actionKey", icon}, {"subMenus", subTasks}};
}

class TaskPanel : public ::testing::Test {
protected:
    TaskPanel()
    {
        TaskCatalogue::setCurrent(Offering({"save_PC", "save_PDF", "send_Mail"}));
        window.resize(200, 400);
        above = new QWidget(&window);
        above->setGeometry(0, 0, 180, 149);
        panel = new TaskButtonArea(&window);
        // The bottom edge meets the window's, 149 + 251 = 400. The tests expect an open panel to
        // return to this height of 251, with the view above filling the other 149.
        panel->setGeometry(0, 149, 180, 251);
        panel->adjustMaxHeight();
        panel->setAboveView(above);
        panel->setTarget([this](SubTaskInfo& subTask) { sent.push_back(subTask.actionKey()); });
        // print_CDR is not in the catalogue set above, so Save ends up with two sub-tasks and tag
        // 3 is absent.
        panel->addTaskButton(TaskButton::taskButtonWithDictioary(
            Group("Save", {SubTask(1, "save_PC"), SubTask(2, "save_PDF"), SubTask(3, "print_CDR")})));
        panel->addTaskButton(TaskButton::taskButtonWithDictioary(Group("Send", {SubTask(21, "send_Mail")})));
        panel->open();
        finishAnimation();
        window.show();
        QApplication::processEvents();
    }
    ~TaskPanel() override { TaskCatalogue::setCurrent({}); }

    void finishAnimation()
    {
        while (panel->isAnimating())
            panel->animationStep();
    }
    TaskButton& group(int i) const { return *panel->taskButtons()[std::size_t(i)]; }
    void clickAt(const QPointF& point)
    {
        panel->pressAt(point);
        panel->releaseAt(point);
    }

    QWidget window;
    QWidget* above = nullptr;
    TaskButtonArea* panel = nullptr;
    QStringList sent;
};

TEST(TaskPanelGeometry, BlocksOpenToTheirEnabledSubTasks)
{
    struct Case {
        bool open;
        int subTasks;
        double height;
    };
    // A closed block is 30 high even with two sub-tasks. An open one is 33 plus 25 for each
    // enabled sub-task: 33 + 2 * 25 = 83.
    for (const Case& c : {Case {false, 2, 30}, Case {true, 2, 83}, Case {true, 1, 58}, Case {true, 0, 33}}) {
        EXPECT_EQ(TaskBlockHeight(c.open, c.subTasks), c.height) << c.open << " " << c.subTasks;
    }
    // Here y grows upwards. The row is the top 30 of the block, 100 + 83 - 30 = 153; the first
    // sub-task lies right below it at 153 - 22 = 131, and the next is 25 lower at 106.
    const QRectF row = TaskRowRect(QRectF(3, 100, 180, 83));
    EXPECT_EQ(row, QRectF(3, 153, 180, 30));
    EXPECT_EQ(TaskSubTaskRect(row, 0), QRectF(20, 131, 146, 22));
    EXPECT_EQ(TaskSubTaskRect(row, 1), QRectF(20, 106, 146, 22));
    // The first block starts 26 below the top, 251 - 26 - 83 = 142, and the second follows without
    // a gap, 142 - 30 = 112.
    const std::vector<QRectF> blocks = TaskBlocks(QRectF(0, 0, 180, 251), {83, 30});
    EXPECT_EQ(blocks[0], QRectF(3, 142, 180, 83));
    EXPECT_EQ(blocks[1], QRectF(3, 112, 180, 30));
}

TEST(TaskPanelGeometry, TheHeightMovesInFiveStepsWithTheRestInTheLast)
{
    using Steps = std::array<double, 5>;
    // The difference of 236 does not divide by five: four steps take 47 and the last takes 236 -
    // 188 = 48, so the sum is exact. Closing mirrors this with negative steps.
    EXPECT_EQ(TaskHeightChanges(15, 251), (Steps {47, 47, 47, 47, 48}));
    EXPECT_EQ(TaskHeightChanges(251, 15), (Steps {-47, -47, -47, -47, -48}));
    EXPECT_EQ(TaskHeightChanges(15, 15), (Steps {0, 0, 0, 0, 0}));
}

TEST(TaskPanelGeometry, RowsOfTheEightRowImages)
{
    struct Case {
        int state;
        bool dimmed, open;
        int row;
    };
    // Rows 1 to 3 follow the state, dimming replaces the state with row 4, and being open adds 4:
    // state 2 when open is row 6, and dimmed and open is row 8.
    for (const Case& c :
        {Case {1, false, false, 1}, Case {2, false, true, 6}, Case {3, true, false, 4}, Case {2, true, true, 8}}) {
        EXPECT_EQ(TaskImageRow(c.state, c.dimmed, c.open), c.row) << c.state << c.dimmed << c.open;
    }
}

TEST(TaskGroups, OnlyAvailableSubTasksAreKeptAndAGroupWithoutAnyIsLeftOut)
{
    TaskCatalogue::setCurrent(Offering({"save_PC", "save_PDF"}));
    // The middle sub-task is dropped and the others keep their tags, so tag 3 is still found while
    // tag 2 gives null. Titles and tips pass through the catalogue, hence the prefixes checked
    // below.
    auto save = TaskButton::taskButtonWithDictioary(
        Group("Save", {SubTask(1, "save_PC"), SubTask(2, "print_CDR"), SubTask(3, "save_PDF")}));
    ASSERT_TRUE(save);
    EXPECT_EQ(save->countSubMenus(), 2);
    EXPECT_EQ(TaskBlockHeight(true, save->countSubMenus()), 83);
    EXPECT_EQ(save->title(), "title GSave");
    EXPECT_EQ(save->tips(), "tip GPSave");
    ASSERT_TRUE(save->subTaskInfoByTag(3));
    EXPECT_EQ(save->subTaskInfoByTag(3)->actionKey(), "save_PDF");
    EXPECT_EQ(save->subTaskInfoByTag(3)->title(), "title Tsave_PDF");
    EXPECT_EQ(save->subTaskInfoByTag(2), nullptr);

    EXPECT_FALSE(TaskButton::taskButtonWithDictioary(Group("Edit", {SubTask(1, "edit_Edit")})));
    EXPECT_FALSE(TaskButton::taskButtonWithDictioary(Group("Empty", {})));
    TaskCatalogue::setCurrent({});
}

TEST(TaskGroups, MissingOrMistypedListsGiveNoGroup)
{
    TaskCatalogue::setCurrent(Offering({"save_PC", "save_PDF", "send_Mail"}));
    EXPECT_TRUE(TaskButton::taskButtonFromPlist("Task-Save"));
    for (const char* name : {"Task-Nothing", "../strings/Localizable/browser", "", "Task Save"})
        EXPECT_FALSE(TaskButton::taskButtonFromPlist(name)) << name;
    TaskCatalogue::setCurrent({});
}

TEST_F(TaskPanel, OpeningMovesThePanelAndTheViewAboveInFiveSteps)
{
    panel->close();
    finishAnimation();
    EXPECT_EQ(panel->geometry(), QRect(0, 385, 180, 15));
    EXPECT_EQ(above->height(), 385);
    panel->open();
    EXPECT_TRUE(panel->isOpen());
    // From 15, four steps of 47 give 62, 109, 156 and 203, and the last step of 48 reaches 251.
    const int heights[] = {62, 109, 156, 203, 251};
    for (int height : heights) {
        ASSERT_TRUE(panel->isAnimating());
        panel->animationStep();
        EXPECT_EQ(panel->height(), height);
        // QRect::bottom() is y + height - 1, so 399 is the last line of the 400-high window.
        EXPECT_EQ(panel->geometry().bottom(), 399) << "the bottom edge stays";
        EXPECT_EQ(above->height(), 400 - height) << "the view above gives up the same height";
    }
    EXPECT_FALSE(panel->isAnimating());
    panel->open();
    EXPECT_FALSE(panel->isAnimating()) << "an open panel does not open again";
}

TEST_F(TaskPanel, ASubTaskClickReachesTheTarget)
{
    clickAt(group(0).frame().center());
    ASSERT_EQ(panel->openedButton(), &group(0));
    SubTaskInfo* pdf = group(0).subTaskInfoByTag(2);
    // The frame is read after the group has opened, because it is empty while the group is closed.
    clickAt(pdf->frame().center());
    EXPECT_EQ(sent, QStringList {"save_PDF"});
    EXPECT_EQ(pdf->state(), kTaskNormal);
    EXPECT_EQ(panel->subTaskInfoByTag(21)->actionKey(), "send_Mail");
}

TEST_F(TaskPanel, GroupsOpenLikeAnAccordion)
{
    clickAt(group(0).frame().center());
    EXPECT_TRUE(group(0).isOpen());
    // Kept from while the group is open, so that the old place can be tried once the frame is
    // empty.
    const QRectF subTask = group(0).subTaskInfoByTag(1)->frame();
    clickAt(group(1).frame().center());
    EXPECT_FALSE(group(0).isOpen());
    EXPECT_TRUE(group(1).isOpen());
    EXPECT_EQ(panel->openedButton(), &group(1));
    EXPECT_TRUE(group(0).subTaskInfoByTag(1)->frame().isEmpty()) << "a closed group's sub-tasks take no clicks";
    EXPECT_FALSE(group(0).subTaskInfoByTag(1)->testHit(subTask.center()));
    clickAt(group(1).frame().center());
    EXPECT_FALSE(group(1).isOpen());
    EXPECT_EQ(panel->openedButton(), nullptr);
}

TEST_F(TaskPanel, APressThatLeavesBeforeTheReleaseDoesNothing)
{
    clickAt(group(0).frame().center());
    SubTaskInfo* pc = group(0).subTaskInfoByTag(1);
    const QPointF inside = pc->frame().center();
    panel->pressAt(inside);
    EXPECT_EQ(pc->state(), kTaskPressed);
    // Leaving the item cancels the press at once, and the release outside then sends nothing.
    panel->dragTo(QPointF(-20, -20));
    EXPECT_EQ(pc->state(), kTaskNormal);
    panel->releaseAt(QPointF(-20, -20));
    EXPECT_TRUE(sent.isEmpty());

    panel->pressAt(group(1).frame().center());
    EXPECT_EQ(group(1).state(), kTaskPressed);
    panel->dragTo(QPointF(-20, -20));
    panel->releaseAt(QPointF(-20, -20));
    EXPECT_EQ(group(1).state(), kTaskNormal);
    EXPECT_FALSE(group(1).isOpen());
}

TEST_F(TaskPanel, ADisabledPanelIgnoresClicksAndDimsItsTitle)
{
    panel->disable();
    clickAt(group(0).frame().center());
    EXPECT_FALSE(group(0).isOpen());
    // The title ignores clicks too while the panel is disabled. Its row is 8, dimmed and open;
    // once enabled it is 5, which is row 1 plus 4.
    clickAt(panel->titleArea().center());
    EXPECT_TRUE(panel->isOpen());
    EXPECT_EQ(panel->titleRow(), 8);
    panel->enable();
    EXPECT_EQ(panel->titleRow(), 5);
    clickAt(panel->titleArea().center());
    finishAnimation();
    EXPECT_FALSE(panel->isOpen()) << "a click on the title closes an open panel";
    EXPECT_EQ(panel->height(), 15);
}

TEST_F(TaskPanel, HoveringHighlightsTheItemUnderThePointer)
{
    panel->movedTo(panel->titleArea().center());
    EXPECT_EQ(panel->titleState(), kTaskHovered);
    panel->movedTo(group(1).frame().center());
    EXPECT_EQ(panel->titleState(), kTaskNormal);
    EXPECT_EQ(group(1).state(), kTaskHovered);
    EXPECT_EQ(panel->hilitedItem(), &group(1));
    panel->movedTo(QPointF(-5, -5));
    EXPECT_EQ(group(1).state(), kTaskNormal);
    EXPECT_EQ(panel->hilitedItem(), nullptr);
}

TEST_F(TaskPanel, AWindowThatIsNotKeyDimsTheRowsAndDoesNotHover)
{
    QWidget other;
    other.show();
    other.activateWindow();
    // Activation arrives as an event, so it must be processed before the panel counts as inactive.
    QApplication::processEvents();
    ASSERT_TRUE(panel->isInactive());
    EXPECT_EQ(panel->titleRow(), 8);
    panel->close();
    finishAnimation();
    EXPECT_EQ(panel->titleRow(), 4);
    panel->movedTo(panel->titleArea().center());
    EXPECT_EQ(panel->titleState(), kTaskNormal);
}

TEST_F(TaskPanel, TheTitleTipSaysWhatAClickWillDo)
{
    EXPECT_EQ(panel->toolTipAt(panel->titleArea().center()), platform::LocalizedString("IDS_ORVEX_MSG_35"));
    panel->close();
    finishAnimation();
    EXPECT_EQ(panel->toolTipAt(panel->titleArea().center()), platform::LocalizedString("IDS_ORVEX_MSG_38"));
    // If both keys gave the same text, the two checks above could not tell the tips apart.
    EXPECT_NE(platform::LocalizedString("IDS_ORVEX_MSG_35"), platform::LocalizedString("IDS_ORVEX_MSG_38"));
}

TEST_F(TaskPanel, ReleasingTheGroupsClosesThePanelFirst)
{
    panel->releaseTaskButtons();
    EXPECT_FALSE(panel->isOpen());
    EXPECT_TRUE(panel->taskButtons().empty());
    // Null is what the builder returns for a group with nothing available, so its result can be
    // passed on without a test.
    panel->addTaskButton(nullptr);
    EXPECT_TRUE(panel->taskButtons().empty());
}

} // namespace
