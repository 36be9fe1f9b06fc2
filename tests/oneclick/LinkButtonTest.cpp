/*
 * Checks how the main menu's link buttons hold, show and pass on their link types. The fixture
 * builds eight buttons and records each MFPLinkButtonChanged notification as a pair of link type
 * and button type. The tests that look at reports first set up their links, clear the record, and
 * then act, so that the record holds only what the action under test has sent.
 */
#include "oneclick/MFPSFSLinkButton.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/StringTable.h"

#include <QPushButton>
#include <gtest/gtest.h>
#include <memory>

using oneclick::MFPSFSLinkButton;

namespace {

// The eight link buttons of the main menu, and what the preferences are told.
class LinkButtons : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (int i = 0; i < 8; ++i)
            buttons.push_back(std::make_unique<MFPSFSLinkButton>(i + 1));
        observer = platform::NotificationCenter::defaultCenter().addObserver(
            this, QStringLiteral("MFPLinkButtonChanged"), nullptr, [this](const platform::Notification& n) {
                reports.push_back({n.userInfo.value("linkType").toInt(), n.userInfo.value("buttonType").toInt()});
            });
    }
    // The callback captures the fixture, so it has to be unregistered before the fixture is
    // destroyed.
    void TearDown() override { platform::NotificationCenter::defaultCenter().removeObserver(observer); }
    // Button types count from 1 and the vector from 0, so at(4) is buttons[3]. The index isn't
    // checked.
    MFPSFSLinkButton& at(int buttonType) { return *buttons[std::size_t(buttonType - 1)]; }

    std::vector<std::unique_ptr<MFPSFSLinkButton>> buttons;
    std::vector<std::pair<int, int>> reports;
    platform::NotificationCenter::ObserverId observer = 0;
};

} // namespace

TEST_F(LinkButtons, PictureAndToolTipByLinkType)
{
    struct Case {
        int linkType;
        bool picture;
    };
    // One button runs through all the rows, so the step from 4 to 5 also shows that an earlier
    // picture and tool tip are taken away again.
    for (const Case c : {Case {0, false}, Case {1, true}, Case {2, true}, Case {3, true}, Case {4, true},
             Case {5, false}, Case {-1, false}}) {
        at(1).setPushButtonEvent(c.linkType);
        EXPECT_EQ(at(1).linkType(), c.linkType);
        EXPECT_EQ(at(1).hasLinkImage(), c.picture) << c.linkType;
        EXPECT_EQ(at(1).toolTip(), c.picture ? platform::LocalizedString("IDS_ORVEX_MSG_24") : QString());
    }
    EXPECT_EQ(oneclick::LinkImageName(1), "ScannerButton_Copy");
}

TEST_F(LinkButtons, AMoveLeavesTheSourceBareAndIsStoredWithoutATwin)
{
    at(2).setPushButtonEvent(1); // Copy on the Copy position
    reports.clear();
    ASSERT_TRUE(at(4).performDrop(&at(2))); // onto the empty Mail position
    EXPECT_EQ(at(2).linkType(), 0);
    EXPECT_FALSE(at(2).hasLinkImage());
    EXPECT_TRUE(at(2).toolTip().isEmpty());
    EXPECT_EQ(at(4).linkType(), 1);
    EXPECT_EQ(at(4).toolTip(), platform::LocalizedString("IDS_ORVEX_MSG_24"));
    // A single report, for the target. Clearing the source to 0 is not in the list.
    EXPECT_EQ(reports, (std::vector<std::pair<int, int>> {{1, 4}}));
}

TEST_F(LinkButtons, LinkedTargetsTheOwnButtonAndOtherSourcesAreRefused)
{
    at(2).setPushButtonEvent(1);
    at(3).setPushButtonEvent(2);
    reports.clear();
    EXPECT_FALSE(at(3).performDrop(&at(2))); // the target has a link
    EXPECT_FALSE(at(2).performDrop(&at(2))); // onto itself
    EXPECT_FALSE(at(2).performDrop(&at(5))); // nothing to move
    EXPECT_FALSE(at(5).performDrop(&at(6))); // from an empty button
    QPushButton stranger;
    EXPECT_FALSE(at(5).acceptsDragFrom(&stranger));
    EXPECT_FALSE(at(5).acceptsDragFrom(nullptr));
    EXPECT_EQ(at(2).linkType(), 1);
    EXPECT_EQ(at(3).linkType(), 2);
    EXPECT_TRUE(reports.empty());
}

TEST_F(LinkButtons, TwinsFollowEachOtherWithoutALoop)
{
    // The same task position shown in a second place.
    MFPSFSLinkButton twin(4);
    at(2).setPushButtonEvent(3);
    reports.clear();
    ASSERT_TRUE(at(4).performDrop(&at(2)));
    EXPECT_EQ(twin.linkType(), 3);
    at(4).setPushButtonEvent(0);
    EXPECT_EQ(twin.linkType(), 0);
    twin.setPushButtonEvent(2);
    EXPECT_EQ(at(4).linkType(), 2);
    // The follower reports every change; the move itself is reported too.
    EXPECT_EQ(reports, (std::vector<std::pair<int, int>> {{3, 4}, {3, 4}, {0, 4}, {2, 4}}));
}
