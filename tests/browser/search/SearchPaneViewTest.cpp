/*
 * Checks that the search pane's widgets and the manager behind them stay in step: tick boxes open
 * their views, Return in a text field starts a detail search, and a setup call moves the place
 * pop-up. The view sits on the fake library, clock and host, so a started search is merely
 * recorded.
 */
#include "SearchFakes.h"

#include "uikit/CalendarComboBox.h"
#include "browser/search/MFPProgressPanel.h"
#include "browser/search/MFPSearchTextField.h"
#include "browser/search/QECDiscViews.h"
#include "browser/search/SearchPaneView.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <gtest/gtest.h>

namespace browser::test {
namespace {

// Base classes are built before members and destroyed after them, so the manager outlives the view
// that refers to it.
class SearchPaneViewTest : public ::testing::Test, protected FakeSearchPane {
protected:
    SearchPaneView view {manager};
};

TEST_F(SearchPaneViewTest, OnlyThePlaceViewIsOpenAtFirst)
{
    EXPECT_EQ(view.folderSelection()->count(), 4);
    // The fake host is in folder mode, but the pop-up follows it only once setupSearchView is
    // called.
    EXPECT_EQ(view.folderSelection()->currentIndex(), kPlaceDefaultSaveFolder);
    EXPECT_FALSE(view.subFolderCheck()->isEnabled());
    EXPECT_FALSE(view.modifiedDateBox()->isOpened());
    EXPECT_EQ(view.modifiedDateBox()->frameHeight(), 22);

    view.modifiedCheck()->setChecked(true);
    EXPECT_TRUE(view.modifiedDateBox()->isOpened());
    EXPECT_TRUE(view.modifiedFirstDay()->isEnabled());
    view.modifiedCheck()->setChecked(false); // the view stays open
    EXPECT_TRUE(view.modifiedDateBox()->isOpened());
    EXPECT_FALSE(view.modifiedFirstDay()->isEnabled());
}

TEST_F(SearchPaneViewTest, ReturnInAFieldStartsADetailSearchWithThePanesControls)
{
    MFPSearchTextField* field = view.fileNameKeyField();
    field->setText("harbour");
    // Both halves of the keystroke are needed: the press ends editing and the release asks for the
    // search. The size check below shows that the pair starts one search, not two.
    for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
        QKeyEvent event(type, Qt::Key_Return, Qt::NoModifier, "\r");
        QApplication::sendEvent(field, &event);
    }
    ASSERT_EQ(library.starts.size(), 1u);
    EXPECT_EQ(library.starts[0].fileNameKey, "harbour");
    EXPECT_FALSE(manager.isEasySeach());
    EXPECT_EQ(manager.searchPredicate().isCheckSubFolder, 1); // item 0, box disabled and off
    EXPECT_EQ(host.searchedModes, std::vector<int> {kViewModeDefaultSaveFolder});
}

TEST_F(SearchPaneViewTest, SetupInFolderModeShowsTheFoldersItem)
{
    host.viewMode = kViewModeFolder;
    manager.setupSearchView();
    EXPECT_EQ(view.folderSelection()->currentIndex(), kPlaceChosenFolder);
    // The item is titled with the last part of the folder's path, here the one SearchHome made.
    EXPECT_EQ(view.folderSelection()->itemText(kPlaceChosenFolder), "Shown");
    EXPECT_TRUE(view.subFolderCheck()->isEnabled());
}

} // namespace
} // namespace browser::test
