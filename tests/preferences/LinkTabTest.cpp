/*
 * Drives the link tab through the controller, as a user would with its pop-ups and the OK and
 * Cancel buttons. Opening the dialog gives the session working links, a pop-up action changes
 * those, and ok() writes them to the state record while cancel() leaves the record alone. An item
 * index doubles as the link's task number, except for the last item, "no link", which is stored as
 * 8 whatever its index. The tests compare devices with four buttons and with seven, which differ
 * in whether the PDF link takes part.
 */
#include "PrefsFixture.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/StringTable.h"

using namespace preferences;
using platform::LocalizedString;

namespace {

class LinkTabTest : public PrefsFixture {
protected:
    // Starts with the first listed printer current, then switches to the one asked for before the
    // dialog is initialised. The checks are EXPECT because a fatal gtest assertion cannot be used
    // in a function that returns a value.
    LinkTab& open(const char* printer)
    {
        openPrinters(threeScanners());
        makeCurrent(printer);
        EXPECT_TRUE(controller().mInitDialog());
        EXPECT_TRUE(controller().showsLinkTab());
        return controller().linkTab();
    }
};

} // namespace

TEST_F(LinkTabTest, ADuplicateLinkIsRefusedAndThePreviousItemComesBack)
{
    LinkTab& tab = open("Tamix FL-330");
    EXPECT_FALSE(tab.sevenButtons());
    ASSERT_EQ(tab.popups[0].selected, 1);
    EXPECT_FALSE(tab.mAct_SFSPop(0, 3)) << "mail has task 3";
    EXPECT_EQ(takeAlerts(), std::vector<QString> {LocalizedString(QStringLiteral("IDS_ORVEX_MSG_3"))});
    EXPECT_EQ(tab.popups[0].selected, 1);
    EXPECT_EQ(controller().session().links[0], 1);
    EXPECT_FALSE(tab.mAct_SFSPop(0, 7)) << "on four-button devices the PDF link counts";

    // Several links may all be "no link".
    const int none = tab.popups[0].count() - 1;
    // The eight offered codes take items 0 to 7, so "no link" is item 8.
    EXPECT_EQ(none, 8);
    for (int link = 0; link < 4; ++link)
        EXPECT_TRUE(tab.mAct_SFSPop(link, none)) << link;
    EXPECT_EQ(controller().session().links, (std::array<int, 4> {8, 8, 8, 8}));
    ASSERT_TRUE(controller().ok());
    EXPECT_EQ(global.linkSetting, (std::array<int, 4> {8, 8, 8, 8}));
    // The button reported is the stored value plus one (8 gives 9), paired with link types 1 to 4.
    EXPECT_EQ(linkButtons, (std::vector<std::pair<int, int>> {{9, 1}, {9, 2}, {9, 3}, {9, 4}}));
}

TEST_F(LinkTabTest, SevenButtonDevicesHaveNoPdfLink)
{
    // Set before open(), since the working links are taken from the record when the dialog is
    // initialised.
    global.linkSetting = {8, 3, 5, 2};
    LinkTab& tab = open("Tamix MX-720");
    EXPECT_TRUE(tab.sevenButtons());
    EXPECT_FALSE(tab.popups[3].visible);
    // Seven codes remain of the eight offered, plus "no link" at index 7.
    EXPECT_EQ(tab.popups[0].count(), 8) << "code 32 is left out";
    EXPECT_EQ(tab.popups[0].selected, 7) << "a stored 8 shows the no-link item";
    // Task 2 is also the stored task of link 3; on a four-button device this would be a duplicate.
    EXPECT_TRUE(tab.mAct_SFSPop(1, 2)) << "the hidden PDF link's task is not compared";
    EXPECT_TRUE(tab.mAct_SFSPop(0, 7));
    EXPECT_EQ(controller().session().links[0], 8);
    // OK keeps the stored PDF link even when the working one changed meanwhile.
    controller().session().links[3] = 6;
    ASSERT_TRUE(controller().ok());
    // Link 1 has its new task 2, and link 3 has the stored 2 rather than the working 6.
    EXPECT_EQ(global.linkSetting, (std::array<int, 4> {8, 2, 5, 2}));
}

TEST_F(LinkTabTest, FourButtonDevicesOfferEveryCode)
{
    LinkTab& tab = open("Tamix FL-330");
    EXPECT_EQ(tab.popups[0].count(), 9);
    EXPECT_TRUE(tab.popups[3].visible);
    // The program object refers to this vector, so the existing controller sees the change, but
    // the pop-ups are filled again only after cancel() and a new mInitDialog(). Codes 31 and 32
    // plus "no link" make three items; 99 has no title.
    offeredButtons = {31, 99, 32};
    controller().cancel();
    ASSERT_TRUE(controller().mInitDialog());
    EXPECT_EQ(controller().linkTab().popups[0].count(), 3) << "codes without a title get no item";
}

TEST_F(LinkTabTest, DefaultsAreStoredOnlyByOk)
{
    global.linkSetting = {0, 2, 4, 6};
    LinkTab& tab = open("Tamix FL-330");
    tab.closeMainCheck.checked = true;
    tab.mAct_SFSSetDefault();
    EXPECT_EQ(controller().session().links, (std::array<int, 4> {1, 3, 5, 7}));
    EXPECT_EQ(tab.popups[2].selected, 5);
    EXPECT_FALSE(tab.closeMainCheck.checked);
    EXPECT_EQ(global.linkSetting, (std::array<int, 4> {0, 2, 4, 6}));
    controller().cancel();
    EXPECT_EQ(global.linkSetting, (std::array<int, 4> {0, 2, 4, 6}));

    ASSERT_TRUE(controller().mInitDialog());
    controller().linkTab().mAct_SFSSetDefault();
    // Ticked after the defaults are set, because setting them clears this box.
    controller().linkTab().closeMainCheck.checked = true;
    int updates = 0;
    const auto observer = platform::NotificationCenter::defaultCenter().addObserver(nullptr,
        QStringLiteral("MFPPushButtonTabNeedUpdate"), nullptr, [&](const platform::Notification&) { ++updates; });
    ASSERT_TRUE(controller().ok());
    platform::NotificationCenter::defaultCenter().removeObserver(observer);
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(global.linkSetting, (std::array<int, 4> {1, 3, 5, 7}));
    EXPECT_EQ(prefs->prefObjectForKey(LinkTab::closeMainKey()).toInt(), 1);
}
