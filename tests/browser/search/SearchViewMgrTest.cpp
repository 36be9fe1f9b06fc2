/*
 * Steps the search manager through its states with a fake clock and library: searching,
 * cancelling, the half-second wait after a search ends, and idle. Requests arrive as notifications
 * or direct calls; the fake library records starts and cancels with their times, and the test
 * itself plays the library by calling found and finished. The rest covers the alerts for unusable
 * criteria, the panel's Cancel and the place pop-up. Nothing moves on by time unless the test
 * advances the clock.
 */
#include "SearchFakes.h"

#include "browser/search/MFPProgressPanel.h"
#include "browser/search/MFPSearchTextField.h"
#include "browser/search/SearchNotifications.h"
#include "core/alerts/MainWindow.h"
#include "platform/foundation/StringTable.h"
#include "support/FixedMainWindowNeighbours.h"

#include <QFile>
#include <gtest/gtest.h>
#include <memory>

namespace browser::test {
namespace {

class SearchViewMgrTest : public ::testing::Test, protected FakeSearchPane {
protected:
    // A Return in the folder mode's easy-search field.
    void easySearch(const QString& text)
    {
        field.setText(text);
        // The manager listens for this name, so the request takes the same way as a Return typed
        // in the field.
        platform::NotificationCenter::defaultCenter().post(
            QString::fromLatin1(kDoEasySearchNotification), static_cast<const QObject*>(&field));
    }

    // The keys in order of starting, so one comparison shows both which searches ran and which
    // were dropped.
    std::vector<std::string> startedKeys() const
    {
        std::vector<std::string> keys;
        for (const StartedSearch& start : library.starts)
            keys.push_back(start.fileNameKey);
        return keys;
    }

    MFPSearchTextField field;
    SearchedPaths notified;
};

TEST_F(SearchViewMgrTest, TwoQuickEasySearchesCancelOnceAndTheSecondStartsAtTheFirstPollAfterTheEndWait)
{
    easySearch("sunset");
    clock.advanceTo(50);
    // A search is running, so this one cancels it and waits for its turn.
    easySearch("harbour");
    clock.advanceTo(200);
    library.finished(); // the cancelled search ends; 0.5 s later the pane is idle
    clock.advanceTo(300);
    easySearch("castle"); // while cancelling: dropped
    clock.advanceTo(5000);

    EXPECT_EQ(startedKeys(), (std::vector<std::string> {"sunset", "harbour"}));
    EXPECT_EQ(library.cancelTimes, std::vector<long> {50});
    // Polls every 0.1 s from 0.15 s; the wait ends at 0.7 s; the next poll is at 0.75 s.
    EXPECT_EQ(library.starts[1].at, 750);
    EXPECT_TRUE(manager.isEasySeach());
    // The second search was never finished, so its panel is still up; the fixture closes it.
    EXPECT_TRUE(panel.isProgressSheetOpen());
}

TEST_F(SearchViewMgrTest, ARequestWithinHalfASecondAfterAFinishIsDropped)
{
    easySearch("sunset");
    clock.advanceTo(100);
    library.finished();
    // The panel closes at once, although the manager takes no new request until the wait is over.
    EXPECT_FALSE(panel.isProgressSheetOpen());
    clock.advanceTo(550);
    // The search ended at 100, so the wait lasts until 600: a request at 550 is lost, not queued,
    // and the one at 650 starts.
    easySearch("harbour");
    clock.advanceTo(650);
    easySearch("castle");

    EXPECT_EQ(startedKeys(), (std::vector<std::string> {"sunset", "castle"}));
    EXPECT_TRUE(library.cancelTimes.empty());
}

TEST_F(SearchViewMgrTest, EachResultIsPostedOnceAndCounted)
{
    host.viewMode = kViewModeHistory;
    host.recent = {"/pictures/a.jpg"};
    easySearch("a");
    library.found("/pictures/a.jpg");
    // Paths arrive from the library as UTF-8 bytes; the accented letter shows that they are
    // decoded as such.
    library.found("/pictures/b\xC3\xA9.pdf");
    library.finished();

    EXPECT_EQ(notified.paths, (QStringList {"/pictures/a.jpg", QString::fromUtf8("/pictures/b\xC3\xA9.pdf")}));
    EXPECT_EQ(manager.resultCount(), 2);
    EXPECT_EQ(host.searchedModes, std::vector<int> {kViewModeHistory});
    EXPECT_FALSE(panel.isProgressSheetOpen());
}

TEST_F(SearchViewMgrTest, EmptyTextOrNoCriterionAlertsAndStartsNothing)
{
    easySearch("");
    manager.searchStartButton(DetailCriteria {});
    DetailCriteria backwards;
    backwards.modifiedOn = true;
    // First day after last day: this criterion is on but can't be met, so it gets a message of its
    // own.
    backwards.modFirst = QDate(2024, 5, 2);
    backwards.modLast = QDate(2024, 5, 1);
    manager.searchStartButton(backwards);

    const auto shown = home.alerts->shown();
    // Has to stop the test on failure, as the lines below index the list.
    ASSERT_EQ(shown.size(), 3u);
    const QString noCriterion = platform::LocalizedString("IDS_ORVEX_MSG_12");
    // If the text were missing from the table, comparing empty strings would prove nothing.
    ASSERT_FALSE(noCriterion.isEmpty());
    EXPECT_EQ(shown[0].message, noCriterion);
    EXPECT_EQ(shown[1].message, noCriterion);
    EXPECT_EQ(shown[2].message, platform::LocalizedString("IDS_ORVEX_MSG_13"));
    EXPECT_TRUE(library.starts.empty());
    EXPECT_TRUE(field.isEnabled());
}

// With neither content box ticked the keyword would be passed over unseen.
TEST_F(SearchViewMgrTest, AKeywordWithNoContentBoxTickedNamesTheBoxesAndStartsNothing)
{
    DetailCriteria criteria;
    criteria.fileNameKey = "beach";
    criteria.keyword = "harbour";
    manager.searchStartButton(criteria);
    const auto shown = home.alerts->shown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].message, platform::LocalizedString("IDS_SEARCH_KEYWORD_NEEDS_A_PLACE"));
    EXPECT_TRUE(library.starts.empty());
    // The same criteria with one content box ticked go through, so the missing box was the sole
    // obstacle.
    criteria.searchInPDF = true;
    manager.searchStartButton(criteria);
    EXPECT_EQ(library.starts.size(), 1u);
}

TEST_F(SearchViewMgrTest, OnlyTheShootingDateBoxOnIsEnoughForADetailSearch)
{
    DetailCriteria criteria;
    criteria.tokenOn = true;
    // Equal first and last days make a valid range of one day.
    criteria.tokenFirst = criteria.tokenLast = QDate(2024, 5, 1);
    criteria.placeIndex = kPlaceRecentFiles;
    manager.searchStartButton(criteria);

    ASSERT_EQ(library.starts.size(), 1u);
    EXPECT_FALSE(manager.isEasySeach());
    EXPECT_EQ(host.searchedModes, std::vector<int> {kViewModeHistory});
    EXPECT_TRUE(home.alerts->shown().empty());
}

TEST_F(SearchViewMgrTest, ARequestWhileTheFieldIsEditedDoesNothing)
{
    // The flag stops the request before anything is checked, so there is no alert either.
    manager.setEditingText(true);
    easySearch("sunset");
    EXPECT_TRUE(library.starts.empty());
    EXPECT_TRUE(home.alerts->shown().empty());
}

// The floating panel's Cancel reaches the pane as the sheet's does.
class PanelCancelTest : public SearchViewMgrTest, public ::testing::WithParamInterface<bool> { };

TEST_P(PanelCancelTest, StopsTheSearchAndRestartsNothing)
{
    // Declared before the window, which is given a reference to it, so that it is destroyed after
    // it.
    orvello::test::FixedMainWindowNeighbours neighbours;
    std::unique_ptr<core::MFPMainWindow> window;
    if (GetParam()) {
        window = std::make_unique<core::MFPMainWindow>(core::MFPMainWindow::Kind::Full, neighbours);
        window->show();
    }
    easySearch("sunset");
    // The panel becomes a sheet exactly when a main window is showing, so the parameter picks the
    // mode.
    ASSERT_EQ(panel.isSheetMode(), GetParam());
    clock.advanceTo(40);
    panel.buttonAction();
    EXPECT_EQ(library.cancelTimes, std::vector<long> {40});
    clock.advanceTo(100);
    library.finished();
    // Far beyond the end wait and several polls, so a restart still pending would have shown up by
    // now.
    clock.advanceTo(5000);

    EXPECT_EQ(library.starts.size(), 1u);
    EXPECT_FALSE(manager.isSearching());
    EXPECT_FALSE(panel.isProgressSheetOpen());
    easySearch("harbour"); // the pane is idle again
    EXPECT_EQ(library.starts.size(), 2u);
    panel.closeProgressSheet(); // before its window goes
}

INSTANTIATE_TEST_SUITE_P(BothModes, PanelCancelTest, ::testing::Bool(),
    [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Sheet" : "Floating"; });

TEST_F(SearchViewMgrTest, SetupFollowsTheBrowsersFolderViewMode)
{
    struct Case {
        int viewMode;
        int item;
        bool canSubFolder;
    };
    for (const Case& c :
        {Case {kViewModeFolder, kPlaceChosenFolder, true}, Case {kViewModeHistory, kPlaceRecentFiles, false},
            Case {kViewModeDefaultSaveFolder, kPlaceDefaultSaveFolder, false}}) {
        host.viewMode = c.viewMode;
        manager.setupSearchView();
        EXPECT_EQ(manager.placePopup().selectedIndex(), c.item) << c.viewMode;
        EXPECT_EQ(manager.placePopup().canSubFolder(), c.canSubFolder) << c.viewMode;
    }
    // The folder case ran first and set this path; the two later modes changed the selected item
    // but not the folder.
    EXPECT_EQ(manager.placePopup().searchFolderPath(), home.pictureFolder);
}

TEST_F(SearchViewMgrTest, TheFolderChooserOpensLaterAndACancelKeepsTheFolderWithItem3Selected)
{
    const QString before = manager.placePopup().searchFolderPath();
    int asked = 0;
    // An empty string returned by the chooser stands for a cancelled dialog.
    manager.setFolderChooser([&](const QString& start) {
        ++asked;
        EXPECT_EQ(start, before);
        return QString();
    });
    manager.popupSelected(kPlaceChooseFolder);
    // The choice only sets a timer; the chooser is asked once the clock moves on.
    EXPECT_EQ(asked, 0);
    clock.advanceTo(100);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(manager.placePopup().selectedIndex(), kPlaceChosenFolder);
    EXPECT_EQ(manager.placePopup().searchFolderPath(), before);
}

TEST(SearchPlacePopupTest, Item3StartsAtTheXdgPicturesFolderAndMakesIt)
{
    SearchHome home;
    const auto pictures = home.home.path() / "Fotos";
    // Comes after SearchHome has redirected HOME and the configuration folder, and before the
    // pop-up is built, because the pop-up reads this entry in its constructor.
    home.home.write(".config/user-dirs.dirs", "XDG_PICTURES_DIR=\"$HOME/Fotos\"\n");
    SearchPlacePopup popup;
    EXPECT_EQ(popup.searchFolderPath(), QString::fromStdString(pictures.string()));
    EXPECT_EQ(popup.itemTitles().value(kPlaceChosenFolder), "Fotos");
    // Neither SearchHome nor the test made this folder, so building the pop-up did.
    EXPECT_TRUE(std::filesystem::is_directory(pictures));
}

} // namespace
} // namespace browser::test
