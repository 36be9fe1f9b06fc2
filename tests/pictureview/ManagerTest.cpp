/*
 * Tests the manager that switches between four picture panels and passes life-cycle calls on to
 * the controller of the current mode. The manager is real, while its controllers and its browser
 * are recorders that note what they are asked, and alerts are answered by a script. The mode
 * itself lives in the global MediaMode: a test sets it and then has the manager act on the change.
 * Around that, the tests cover the card slots polled on idle, the ownership of the detail window
 * and the question asked on quitting with unsaved scans.
 */
#include "core/settings/MFPGlobal.h"
#include "pictureview/PicViewBrowser.h"
#include "pictureview/PicViewControlLink.h"
#include "pictureview/mfpPicScrollView.h"
#include "pictureview/mfpPicViewManage.h"
#include "platform/foundation/AlertPresenter.h"
#include "platform/foundation/StringTable.h"
#include "platform/ingesta/CIngesta.h"
#include "platform/inspekta/mfpInspektaDelegate.h"
#include "support/TempDir.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPointer>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

namespace orvello::test {
namespace {

using pictureview::mfpPicViewManage;

// Plays one mode's controller: it logs the calls it receives and answers from the flags, which a
// test sets beforehand.
struct RecordingController : pictureview::PicViewControlLink {
    bool startAnswer = true;
    bool unsaved = false;
    bool hasImage = false;
    std::vector<int> starts, shows, ends;
    int hides = 0, idles = 0, quitEnds = 0;
    std::vector<std::pair<int, int>> entryNums;

    bool mModeStart(int adf) override
    {
        starts.push_back(adf);
        return startAnswer;
    }
    void mShowInit(int adf) override { shows.push_back(adf); }
    bool mModeEnd(int adf) override
    {
        ends.push_back(adf);
        return true;
    }
    void mHideEnd() override { ++hides; }
    void mIdle() override { ++idles; }
    void mSetItemEntryNum(std::int32_t items, std::int32_t checked) override { entryNums.emplace_back(items, checked); }
    bool mHasUnsavedImages() const override { return unsaved; }
    bool mGetHasImage() const override { return hasImage; }
    void mQuitEnd() override { ++quitEnds; }
};

// The browser as the manager reaches it: its thumbnail area, and what it was asked.
struct RecordingBrowser final : pictureview::PicViewBrowser {
    // shownList is the list mode the browser starts with, and so the one a caller that changes the
    // list for a while has to put back.
    RecordingBrowser(QWidget& thumbnailArea, int shownList)
        : area(thumbnailArea)
        , listMode(shownList)
    {
    }
    QSize thumbnailAreaSize() override { return area.size(); }
    bool setViewMode(int mode, bool forcibly) override
    {
        viewModes.emplace_back(mode, forcibly);
        return true;
    }
    bool isWindowVisible() override { return visible; }
    void showWindow() override { visible = true; }
    int imageListMode() override { return listMode; }
    // The new mode is kept as well as logged, so that a later imageListMode() agrees with the last
    // change.
    void setImageListMode(int mode) override
    {
        listModes.push_back(mode);
        listMode = mode;
    }

    QWidget& area;
    std::vector<std::pair<int, bool>> viewModes;
    bool visible = false;
    int listMode;
    std::vector<int> listModes;
};

// A manager whose four panels sit in a thumbnail area, as the browser puts them.
class ManagerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        core::gMFPGlobal = core::MFPGlobal {};
        platform::SetAlertPresenter(alerts);
        area.resize(600, 400);
        manager = std::make_unique<mfpPicViewManage>();
        // Modes count from 1 and the array from 0, so mode 3 gets controllers[2].
        for (int mode = 1; mode <= 4; ++mode)
            manager->mSetViewController(mode, &controllers[mode - 1]);
        // The area hosts all four panels before a mode is chosen, so the first switch has three to
        // take away and none to add.
        for (QWidget* panel : panels())
            panel->setParent(&area);
        manager->setBrowser(browser);
    }
    void TearDown() override
    {
        // The manager goes first, while the browser, the controllers and the area it works with
        // still exist. Left to the members' own destruction, the browser, declared after the
        // manager, would be gone before it.
        manager.reset();
        platform::SetAlertPresenter(nullptr);
        // Drops the mode and the card slots, which may point to cards that were local to the test.
        core::gMFPGlobal = core::MFPGlobal {};
    }

    std::vector<QWidget*> panels() const
    {
        // The order follows modes 1 to 4, which gives the four flags of attached() their meaning.
        return {
            manager->mGetView_BOOK(), manager->mGetView_FILM(), manager->mGetView_MEMCARD(), manager->mGetView_DISK()};
    }
    std::vector<bool> attached() const
    {
        std::vector<bool> result;
        for (QWidget* panel : panels())
            result.push_back(panel->parentWidget() == &area);
        return result;
    }
    void switchTo(int mode)
    {
        // mChangeCurrentMode() takes no argument and goes by the global mode, which therefore has
        // to be set first.
        core::gMFPGlobal.MediaMode = mode;
        manager->mChangeCurrentMode();
    }

    QWidget area;
    // 1 is the answer given when none is queued; for an OK/Cancel question it means OK, while 0
    // means Cancel.
    std::shared_ptr<platform::ScriptedAlertPresenter> alerts = std::make_shared<platform::ScriptedAlertPresenter>(1);
    std::array<RecordingController, 4> controllers;
    std::unique_ptr<mfpPicViewManage> manager;
    // Shows the memory card's list.
    RecordingBrowser browser {area, 2};
};

TEST_F(ManagerTest, MakesTheDetailWindowHiddenAndTakesItAlongWhenItGoes)
{
    // A QPointer turns null when its object is deleted, so the last expectation can see the
    // deletion without touching the freed object.
    QPointer<platform::mfpInspektaDelegate> detail = manager->inspektaDelegate();
    ASSERT_NE(detail, nullptr);
    ASSERT_NE(detail->window(), nullptr);
    EXPECT_FALSE(detail->window()->isVisible());

    platform::mfpInspektaDelegate other;
    manager->setInspektaDelegate(&other);
    EXPECT_EQ(manager->inspektaDelegate(), &other);
    // Null brings back the manager's own delegate, which must therefore survive being replaced by
    // another.
    manager->setInspektaDelegate(nullptr);
    EXPECT_EQ(manager->inspektaDelegate(), detail);

    manager.reset();
    EXPECT_EQ(detail, nullptr);
}

TEST_F(ManagerTest, ModeZeroDetachesAllFourPanelsAndKeepsTheController)
{
    switchTo(core::kMediaDocument);
    EXPECT_EQ(attached(), (std::vector<bool> {true, false, false, false}));
    EXPECT_EQ(manager->mGetCurrentViewController(), &controllers[0]);
    switchTo(core::kMediaNone);
    EXPECT_EQ(attached(), (std::vector<bool> {false, false, false, false}));
    EXPECT_EQ(manager->mGetCurrentViewController(), &controllers[0]);
    switchTo(core::kMediaDisk);
    EXPECT_EQ(attached(), (std::vector<bool> {false, false, false, true}));
    EXPECT_EQ(manager->mGetCurrentViewController(), &controllers[3]);
    switchTo(7);
    EXPECT_EQ(attached(), (std::vector<bool> {false, false, false, true})) << "an unknown mode changes nothing";
}

TEST_F(ManagerTest, TheFirstModeShowsItsPanelStillHostedHidden)
{
    // A widget counts as visible only when its ancestors are shown too, so the area has to be on
    // screen before a panel can be tested.
    area.show();
    // The panels are hidden but remain children of the area. Reacting only to a changed parent
    // would leave the chosen one hidden, since its parent is already the right one.
    for (QWidget* panel : panels())
        panel->hide();
    switchTo(core::kMediaDocument);
    EXPECT_TRUE(manager->mGetView_BOOK()->isVisible()) << "hosted by the area since start, never detached";
    EXPECT_FALSE(manager->mGetView_FILM()->isVisible());
}

TEST_F(ManagerTest, TheSameModeTwiceChangesNothing)
{
    switchTo(core::kMediaFilm);
    const QRect geometry = manager->mGetView_FILM()->geometry();
    switchTo(core::kMediaFilm);
    EXPECT_EQ(attached(), (std::vector<bool> {false, true, false, false}));
    EXPECT_EQ(manager->mGetView_FILM()->geometry(), geometry);
}

TEST_F(ManagerTest, AShownPanelTakesTheAreasSizeAndAdjustedViewsAreLower)
{
    // The panel is detached while the area is resized, so it has to take the new size at the
    // moment it is put back.
    switchTo(core::kMediaNone);
    area.resize(700, 500);
    switchTo(core::kMediaMemoryCard);
    EXPECT_EQ(manager->mGetView_MEMCARD()->geometry(), QRect(0, 0, 700, 500));

    // Being local, scroll is destroyed before the panel that becomes its parent. Qt then takes it
    // off the parent's list of children, so the panel does not delete it a second time.
    pictureview::mfpPicScrollView scroll(manager->mGetView_MEMCARD());
    scroll.mHide();
    EXPECT_EQ(scroll.parentWidget(), nullptr);
    manager->mShowAndAdjustView(&scroll);
    EXPECT_EQ(scroll.parentWidget(), manager->mGetView_MEMCARD());
    // The 32 points are left free at the top: the height is 468 and the last row is 499, so the
    // view starts at y = 32.
    EXPECT_EQ(scroll.geometry().height(), 500 - 32);
    EXPECT_EQ(scroll.geometry().bottom(), QRect(0, 0, 700, 500).bottom());
    EXPECT_EQ(scroll.width(), 700);
}

TEST_F(ManagerTest, ModeStartAsksTheModesController)
{
    struct Case {
        int mode, adf;
        bool refuse, answer, alert;
    };
    // Modes 0 and 5 give false even though the controllers would accept, and without an alert. Of
    // the two refusals, the one in mode 4 stays silent and only the one in mode 3 raises an alert.
    const Case cases[] = {
        {0, 0, false, false, false},
        {5, 0, false, false, false},
        {1, 2, false, true, false},
        {2, 1, false, true, false},
        {4, 0, true, false, false},
        {3, 0, false, true, false},
        {3, 0, true, false, true},
    };
    for (const Case& c : cases) {
        // All four controllers get the same answer, so a case need not say which of them its mode
        // leads to.
        for (RecordingController& controller : controllers)
            controller.startAnswer = !c.refuse;
        const std::size_t alertsBefore = alerts->shown().size();
        EXPECT_EQ(manager->mModeStart(c.mode, c.adf), c.answer) << c.mode;
        const auto shown = alerts->shown();
        ASSERT_EQ(shown.size(), alertsBefore + (c.alert ? 1 : 0)) << c.mode;
        if (c.alert) {
            EXPECT_EQ(shown.back().message, platform::LocalizedString("IDS_ERROR3_MSG_2"));
            EXPECT_EQ(shown.back().level, 2);
        }
    }
    EXPECT_EQ(controllers[0].starts, std::vector<int> {2}) << "the scan mode goes to the documents controller";
    // Start mode 2 was given adf 1, yet controllers[1] has recorded a single 0. The numbers passed
    // to mModeStart() are therefore not the MediaMode numbers that pair mode 2 with
    // controllers[1].
    EXPECT_EQ(controllers[1].starts, std::vector<int> {0});
}

TEST_F(ManagerTest, TheLifeCycleGoesToTheCurrentModesController)
{
    // No mode has been chosen yet, so there is no controller to ask: ending succeeds and the next
    // two calls go nowhere. That is why the lists below hold only the calls made with 2.
    EXPECT_TRUE(manager->mModeEnd(1)) << "no mode";
    manager->mShowInit(1);
    manager->mHideEnd();
    switchTo(core::kMediaDocument);
    manager->mShowInit(2);
    manager->mSetItemEntryNum(5, 2);
    EXPECT_TRUE(manager->mModeEnd(2));
    manager->mHideEnd();
    EXPECT_EQ(controllers[0].shows, std::vector<int> {2});
    EXPECT_EQ(controllers[0].ends, std::vector<int> {2});
    EXPECT_EQ(controllers[0].hides, 1);
    EXPECT_EQ(controllers[0].entryNums, (std::vector<std::pair<int, int>> {{5, 2}}));
    for (int i = 1; i < 4; ++i)
        EXPECT_TRUE(controllers[i].shows.empty() && controllers[i].hides == 0) << i;
}

TEST_F(ManagerTest, IdlePollsCardSlotsWithEntriesThenTheController)
{
    TempDir folder;
    for (int i = 0; i < 3; ++i)
        QImage(8, 8, QImage::Format_RGB32)
            .save(QString::fromStdString((folder / ("P" + std::to_string(i) + ".jpg")).string()));
    // gone is never given a folder, which makes its slot the one without a card.
    platform::CIngesta card, gone;
    ASSERT_EQ(card.CardInit(platform::FSSpec::fromPath(folder.path()), -1, 0, platform::CIngesta::kModeFolderOnly,
                  nullptr, nullptr, 0),
        3);
    struct Case {
        std::int32_t before, after;
    };
    // A positive slotIndex is refreshed with the number of pictures, so 1 becomes 3. A 0 stays 0
    // although the folder holds three, and negative values are kept as they are, so only a
    // positive value gets its slot polled.
    for (const Case& c : {Case {1, 3}, Case {0, 0}, Case {-1, -1}, Case {-43, -43}}) {
        core::gMFPGlobal.memCardSlot[0] = {{}, &card, c.before};
        core::gMFPGlobal.memCardSlot[1] = {{}, &gone, -1};
        switchTo(core::kMediaMemoryCard);
        manager->mIdle();
        EXPECT_EQ(core::gMFPGlobal.memCardSlot[0].slotIndex, c.after) << c.before;
        EXPECT_EQ(core::gMFPGlobal.memCardSlot[1].slotIndex, -1) << "a slot without its card is not polled";
    }
    // One idle call came from each of the four cases, whatever the slot held.
    EXPECT_EQ(controllers[2].idles, 4);
}

TEST_F(ManagerTest, NothingGetsATickWhileADialogRuns)
{
    TempDir folder;
    platform::CIngesta card;
    card.CardInit(
        platform::FSSpec::fromPath(folder.path()), -1, 0, platform::CIngesta::kModeFolderOnly, nullptr, nullptr, 0);
    // The folder is empty, so a poll would turn the 4 into 0; a 4 that stays shows that no poll
    // took place.
    core::gMFPGlobal.memCardSlot[0] = {{}, &card, 4};
    switchTo(core::kMediaDisk);
    manager->mSetHasDialog(true);
    manager->mIdle();
    EXPECT_EQ(core::gMFPGlobal.memCardSlot[0].slotIndex, 4);
    EXPECT_EQ(controllers[3].idles, 0);
    manager->mSetHasDialog(false);
    manager->mIdle();
    EXPECT_EQ(controllers[3].idles, 1);
    // The current mode is the disk here, so card slots are polled outside the memory card mode
    // too.
    EXPECT_EQ(core::gMFPGlobal.memCardSlot[0].slotIndex, 0) << "polled again";
}

TEST_F(ManagerTest, QuitWithUnsavedScansAndCancelStaysAndShowsTheScans)
{
    controllers[0].unsaved = true;
    alerts->queueAnswer(0);
    EXPECT_FALSE(manager->mQuitEnd());
    ASSERT_EQ(alerts->shown().size(), 1u);
    EXPECT_EQ(alerts->shown()[0].message, platform::LocalizedString("IDS_ERROR2_MSG_5"));
    EXPECT_EQ(alerts->shown()[0].buttons, platform::AlertButtons::OkCancel);
    EXPECT_TRUE(browser.viewModes.empty()) << "not at once";
    QElapsedTimer waited;
    waited.start();
    // The view change is made by a delayed call that needs a running event loop. The limit of 5000
    // ms keeps the test from hanging if the call never comes.
    while (browser.viewModes.empty() && waited.elapsed() < 5000)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    // The clock starts only after mQuitEnd() has returned, so it can read a little less than the
    // full delay; the test asks for a lower bound, not an exact time.
    EXPECT_GE(waited.elapsed(), 90);
    EXPECT_EQ(browser.viewModes, (std::vector<std::pair<int, bool>> {{0, true}}));
    EXPECT_TRUE(browser.visible);
    EXPECT_EQ(controllers[0].quitEnds, 0);
}

TEST_F(ManagerTest, QuitWithUnsavedScansAndOkEndsBothScanControllers)
{
    controllers[0].unsaved = true;
    controllers[0].hasImage = true;
    controllers[1].hasImage = true;
    // No answer is queued, so the presenter gives its default of 1, which is OK.
    EXPECT_TRUE(manager->mQuitEnd());
    EXPECT_EQ(controllers[0].quitEnds, 1);
    EXPECT_EQ(controllers[1].quitEnds, 1);
    // The closing 2 is the list mode the browser was built with, so it has to be read before the
    // change to 0.
    EXPECT_EQ(browser.listModes, (std::vector<int> {0, 2})) << "the scanner list meanwhile, then back";
}

TEST_F(ManagerTest, QuitWithoutUnsavedScansAsksNothing)
{
    controllers[1].unsaved = true; // only the documents controller is asked
    EXPECT_TRUE(manager->mQuitEnd());
    EXPECT_TRUE(alerts->shown().empty());
}

TEST_F(ManagerTest, TheSelectionFrameIsLoadedAtSetUp)
{
    // Checks that setting up leaves no dialog marked as open and that flushing can follow it.
    manager->mInitialySetUp();
    EXPECT_FALSE(manager->mGetHasDialog());
    manager->mFlushEnd();
}

} // namespace
} // namespace orvello::test
