/*
 * Feeds plain values to the free rule functions and compares the results with fixed tables, so
 * neither a window nor a started program is needed. Button codes are what ties the tests together:
 * the first test gets the lists of codes a printer is offered, the second maps the same codes to
 * task kinds, view modes and list names, and the panel-event test arrives at the one-click codes
 * again. The other tests cover frames, start values and help anchors. Results for unknown input
 * are part of the rules and are checked beside the regular ones.
 */
#include "app/MainMenuRules.h"

#include <gtest/gtest.h>

using namespace core;

TEST(MainMenuRules, ButtonsFollowThePrinter)
{
    // Both lists are compared as vectors, so the order of the codes counts as much as which codes
    // are there.
    struct Case {
        PrinterAbilities printer;
        std::vector<int> read;
        std::vector<int> oneClick;
        bool isSFS;
    };
    // The abilities are positional: flatbed, feeder, film, then two numbers. A fourth value of 1
    // or 2 adds code 13 to the first list; a last value of 7 or 8 gives the eight-code order,
    // while 2 gives the plain one.
    const Case cases[] = {
        // Feeder and film: film is not offered, nor the film task.
        {{true, true, true, 0, 2}, {11, 15}, {31, 32, 33, 35, 36}, false},
        // No feeder, film: the film button and the film task.
        {{true, false, true, 0, 2}, {11, 12}, {31, 32, 33, 34, 35, 36}, false},
        {{true, false, false, 2, 2}, {11, 13}, {31, 32, 33, 35, 36}, false},
        // Linkable panel buttons: the eight-button order, whatever the sources.
        {{true, true, false, 0, 7}, {11, 15}, {31, 41, 44, 33, 35, 42, 43, 32}, true},
        {{true, false, true, 1, 8}, {11, 12, 13}, {31, 41, 44, 33, 35, 42, 43, 32}, true},
    };
    for (const Case& c : cases) {
        const AvailableButtons buttons = AvailableMainWindowButtons(c.printer);
        EXPECT_EQ(buttons.readTabButtons, c.read);
        EXPECT_EQ(buttons.oneClickTabButtons, c.oneClick);
        EXPECT_EQ(buttons.isSFS, c.isSFS);
    }
}

TEST(MainMenuRules, ButtonCodesMapToTasksAndViews)
{
    // The kinds do not simply count up with the codes: 34 gives 4 and 35 gives 3, so the mapping
    // cannot be replaced by subtracting 31.
    const std::pair<int, int> kinds[] = {
        {31, 0}, {32, 1}, {33, 2}, {34, 4}, {35, 3}, {36, 5}, {41, 6}, {42, 7}, {43, 8}, {44, 9}};
    for (const auto& [code, kind] : kinds)
        EXPECT_EQ(OneClickKindForButton(code), kind) << code;
    // 37 lies between the two runs of task codes and 11 is a view code; neither may be taken for a
    // task.
    EXPECT_FALSE(OneClickKindForButton(37));
    EXPECT_FALSE(OneClickKindForButton(11));

    // Code 15 comes second here because its view mode is 1, ahead of 12 and 13.
    const std::pair<int, int> views[] = {{11, 0}, {15, 1}, {12, 2}, {13, 3}, {21, 4}, {22, 5}, {23, 6}};
    for (const auto& [code, view] : views)
        EXPECT_EQ(ViewModeForTaskButton(code), view) << code;
    // 14 is the gap between 13 and 15, and 24 is one past the last mapped code.
    EXPECT_FALSE(ViewModeForTaskButton(14));
    EXPECT_FALSE(ViewModeForTaskButton(24));

    // The flag picks the name for the same code, and 41 has a name only when it is set. An
    // unmatched pair gives an empty name.
    EXPECT_EQ(ButtonInfoName(31, false), "BInfo_Save");
    EXPECT_EQ(ButtonInfoName(31, true), "BInfo_MenuOneSave");
    EXPECT_EQ(ButtonInfoName(41, true), "BInfo_MenuOneCopy");
    EXPECT_TRUE(ButtonInfoName(41, false).isEmpty());
    EXPECT_TRUE(ButtonInfoName(24, false).isEmpty());
}

TEST(MainMenuRules, OneClickFramesByCount)
{
    // Asked for five buttons, the list still has an entry at index 5, left at the origin. With six
    // buttons that same entry gets a real place.
    EXPECT_EQ(OneClickButtonFrames(false, 5)[3], QRect(132, 51, 171, 130));
    EXPECT_EQ(OneClickButtonFrames(false, 5)[5], QRect(0, 0, 171, 130));
    EXPECT_EQ(OneClickButtonFrames(false, 4)[3], QRect(447, 119, 131, 130));
    EXPECT_EQ(OneClickButtonFrames(false, 6)[5], QRect(399, 51, 171, 130));
    // With the flag set the count of 7 is not followed: eight frames come back.
    const auto link = OneClickButtonFrames(true, 7);
    ASSERT_EQ(link.size(), 8u);
    EXPECT_EQ(link[4], QRect(49, 30, 120, 92));
}

TEST(MainMenuRules, FirstTabAndBrowserViewAtStart)
{
    // The event 48 wins over the second argument, which alone would give tab 1. Without an event 1
    // and 2 are taken as they are, and 5 falls back to 0.
    EXPECT_EQ(FirstMainMenuTab(48, 1), 2) << "a waiting panel event opens the one-click tab";
    EXPECT_EQ(FirstMainMenuTab(0, 1), 1);
    EXPECT_EQ(FirstMainMenuTab(0, 2), 2);
    EXPECT_EQ(FirstMainMenuTab(0, 5), 0);

    const PrinterAbilities flatbedOnly {true, false, false, 0, 2};
    const PrinterAbilities withFeederAndFilm {true, true, true, 0, 2};
    // A stored 1 needs the feeder and a stored 2 the film unit, or the view falls back to 0. 5 and
    // 6 need neither, and a missing or unknown value gives 0.
    const std::tuple<std::optional<int>, PrinterAbilities, int> cases[] = {
        {std::nullopt, withFeederAndFilm, 0},
        {3, withFeederAndFilm, 0},
        {1, flatbedOnly, 0},
        {1, withFeederAndFilm, 1},
        {2, flatbedOnly, 0},
        {2, withFeederAndFilm, 2},
        {6, flatbedOnly, 6},
        {5, flatbedOnly, 5},
        {42, flatbedOnly, 0},
        {-1, flatbedOnly, 0},
    };
    // The -100 appears only in the failure text, where it tells a missing value from the stored
    // -1.
    for (const auto& [stored, printer, expected] : cases)
        EXPECT_EQ(BrowserViewModeAtStart(stored, printer), expected) << stored.value_or(-100);
}

TEST(MainMenuRules, PanelEventsPickLinkTypesAndTasks)
{
    // Link type 4 alone does not bring a tab: event 3 has that type and no tab, while 64, 96 and
    // 112 hand their own value on. The unlisted event 99 is treated like 1.
    const std::tuple<int, int, std::optional<int>> events[] = {
        {2, 3, std::nullopt},
        {32, 3, std::nullopt},
        {4, 2, std::nullopt},
        {48, 2, std::nullopt},
        {3, 4, std::nullopt},
        {64, 4, 64},
        {96, 4, 96},
        {112, 4, 112},
        {1, 1, std::nullopt},
        {99, 1, std::nullopt},
    };
    for (const auto& [event, linkType, tab] : events) {
        const PanelEventLink link = LinkTypeForPanelEvent(event);
        EXPECT_EQ(link.linkType, linkType) << event;
        EXPECT_EQ(link.pdfTabSelection, tab) << event;
    }
    // The button type -1 gets the same task as type 1, code 31.
    const std::pair<int, int> tasks[] = {
        {2, 41}, {3, 44}, {4, 33}, {5, 35}, {6, 42}, {7, 43}, {8, 32}, {1, 31}, {-1, 31}};
    for (const auto& [buttonType, code] : tasks)
        EXPECT_EQ(TaskCodeForLinkButtonType(buttonType), code) << buttonType;
}

TEST(MainMenuRules, HelpAnchorsFollowWhatIsOnScreen)
{
    // With the first argument set, the second picks the anchor. Without it the last two do: the
    // calls for RX_CLICK and RX_MAIN3 differ in the third argument alone.
    EXPECT_EQ(HelpAnchor(true, 1, true, 0), "RX_ADF");
    EXPECT_EQ(HelpAnchor(true, 3, false, 0), "RX_MCS");
    EXPECT_EQ(HelpAnchor(true, 6, false, 0), "RX_VIEW");
    EXPECT_EQ(HelpAnchor(false, 0, true, 2), "RX_CLICK");
    EXPECT_EQ(HelpAnchor(false, 0, false, 2), "RX_MAIN3");
    EXPECT_TRUE(HelpAnchor(false, 0, false, 5).isEmpty());
}
