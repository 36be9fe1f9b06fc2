/*
 * Checks a row of buttons that mirrors the pages of a tab view. A button click selects a page, and
 * the toggled button marks the page chosen through the strip. A callback counts how often search
 * results are announced.
 */
#include "browser/imagelist/MFPFileBrowserTabButton.h"
#include "uikit/FramedTabView.h"
#include "uikit/ImageCustomButton.h"

#include <QLabel>
#include <gtest/gtest.h>

namespace {

using browser::MFPFileBrowserTabButton;

class TabStrip : public ::testing::Test {
protected:
    TabStrip()
    {
        // The pages must exist before the strip is given the tab view, and the buttons are
        // initialised last.
        for (const char* label : {"By Date", "Folders", "History", "Search"})
            tabs.addTabViewItem(new QLabel, QString::fromLatin1(label));
        strip.setTabView(&tabs);
        strip.setSearchResultNotifier([this] { ++searchResults; });
        strip.initTabBtn();
    }
    std::vector<bool> toggled() const
    {
        std::vector<bool> states;
        for (int i = 0; i < MFPFileBrowserTabButton::kButtons; ++i)
            states.push_back(strip.button(i)->isToggled());
        return states;
    }

    uikit::FramedTabView tabs;
    // Declared after the tab view it points to, so it is destroyed first.
    MFPFileBrowserTabButton strip;
    int searchResults = 0;
};

TEST_F(TabStrip, TheSelectedPagesButtonIsTheOnlyToggledOne)
{
    EXPECT_EQ(strip.button(1)->text(), "Folders");
    EXPECT_EQ(toggled(), (std::vector<bool> {true, false, false, false}));
    strip.tabButtonAct(strip.button(2));
    EXPECT_EQ(tabs.currentIndex(), 2);
    EXPECT_EQ(toggled(), (std::vector<bool> {false, false, true, false}));
    // Changing the page behind the strip's back leaves button 2 toggled, so the click on it is
    // ignored and page 1 stays.
    tabs.selectTabViewItemAtIndex(1);
    strip.tabButtonAct(strip.button(2));
    EXPECT_EQ(tabs.currentIndex(), 1) << "a toggled button is ignored";
}

TEST_F(TabStrip, TitlesAndTipsAreSetOnlyForPagesThatExist)
{
    strip.setBtnTitleAndTipAtIndex("Dates", QString(), 0);
    // A null title leaves the old text in place while the tip is still set. With four pages, 4 and
    // -1 are both out of range and change nothing.
    strip.setBtnTitleAndTipAtIndex(QString(), "Find pictures", 3);
    strip.setBtnTitleAndTipAtIndex("Nothing", "Nothing", 4);
    strip.setBtnTitleAndTipAtIndex("Nothing", "Nothing", -1);
    EXPECT_EQ(strip.button(0)->text(), "Dates");
    EXPECT_TRUE(strip.button(0)->toolTip().isEmpty());
    EXPECT_EQ(strip.button(3)->text(), "Search");
    EXPECT_EQ(strip.button(3)->toolTip(), "Find pictures");
}

TEST_F(TabStrip, ShowingSearchResultsTellsTheSidePaneAndSelectsThePage)
{
    strip.showSearchedTabViewAtIndex(3);
    EXPECT_EQ(searchResults, 1);
    EXPECT_EQ(tabs.currentIndex(), 3);
    EXPECT_EQ(toggled(), (std::vector<bool> {false, false, false, true}));
    // Announces the results again without going through a page change.
    strip.setEnabledSearchResult();
    EXPECT_EQ(searchResults, 2);
}

TEST_F(TabStrip, DisablingTheStripDisablesEveryButton)
{
    strip.setEnable(false);
    for (int i = 0; i < MFPFileBrowserTabButton::kButtons; ++i)
        EXPECT_FALSE(strip.button(i)->isEnabled()) << i;
    strip.setEnable(true);
    EXPECT_TRUE(strip.button(3)->isEnabled());
}

} // namespace
