/*
 * Checks two small option dialogs by calling the methods behind their buttons. The mail
 * application list keeps its none entry in the last row and tells Cancel apart from OK by
 * returning no list. The custom zoom closes only on a value from 25 to 400.
 */
#include "oneclick/settings/CustomZoomController.h"
#include "oneclick/settings/MailerSelectDlogDelegate.h"

#include "platform/foundation/AlertPresenter.h"

#include <gtest/gtest.h>

using namespace oneclick;
using namespace oneclick::settings;

TEST(MailerSelectTest, AnEmptyListShowsOnlyNone)
{
    MailerSelectDlogDelegate list;
    list.open({});
    ASSERT_EQ(list.rowCount(), 1);
    EXPECT_FALSE(list.isEnableToDeleteItem(0));
    EXPECT_TRUE(MailerSelectDlogDelegate::okEnabled(0));
    // Row -1 means that nothing is selected.
    EXPECT_FALSE(MailerSelectDlogDelegate::okEnabled(-1));
    const auto answer = list.ok(0);
    ASSERT_TRUE(answer.list);
    EXPECT_EQ(answer.list->size(), 1U);
    EXPECT_EQ(answer.row, 0);
    EXPECT_FALSE(MailerSelectDlogDelegate::cancel().list);
}

TEST(MailerSelectTest, AddedEntriesGoBeforeNoneAndOnlyThoseAreDeleted)
{
    MailerSelectDlogDelegate list;
    list.open({{QStringLiteral("/usr/share/applications/found.desktop"), false}});
    list.addApplication(QStringLiteral("/usr/share/applications/mine.desktop"));
    ASSERT_EQ(list.rowCount(), 3);
    EXPECT_EQ(list.entries()[1].path, QStringLiteral("/usr/share/applications/mine.desktop"));
    EXPECT_FALSE(list.entries()[2].deletable) << "none stays last";
    // Row 0 was opened as not deletable, row 2 is the none entry, and -1 and 3 lie outside the
    // list.
    const int notDeletable[] = {0, 2, -1, 3};
    for (int row : notDeletable)
        EXPECT_FALSE(list.removeItem(row)) << row;
    EXPECT_TRUE(list.removeItem(1));
    EXPECT_EQ(list.rowCount(), 2);
}

TEST(CustomZoomTest, OutOfRangeValuesTakeTheNearerLimitWithTheAlert)
{
    auto alerts = std::make_shared<platform::ScriptedAlertPresenter>(1);
    platform::SetAlertPresenter(alerts);
    struct Case {
        const char* typed;
        bool closes;
        const char* field;
    };
    // Both limits are accepted. A refused value is replaced in the field and the dialog stays
    // open, so 24 becomes 25 and needs another OK. An empty field is treated like a value that is
    // too low.
    const Case cases[] = {
        {"25", true, "25"}, {"400", true, "400"}, {"24", false, "25"}, {"401", false, "400"}, {"", false, "25"}};
    // The presenter collects alerts over all cases, so the expected count runs on.
    std::size_t expectedAlerts = 0;
    for (const Case& c : cases) {
        CustomZoomController zoom;
        zoom.setField(QString::fromLatin1(c.typed));
        EXPECT_EQ(zoom.ok(), c.closes) << c.typed;
        EXPECT_EQ(zoom.field(), QString::fromLatin1(c.field)) << c.typed;
        if (!c.closes) {
            ++expectedAlerts;
            ASSERT_EQ(alerts->shown().size(), expectedAlerts);
            EXPECT_TRUE(alerts->shown().back().message.contains(QStringLiteral("25")));
            EXPECT_TRUE(alerts->shown().back().message.contains(QStringLiteral("400")));
        }
    }
    platform::SetAlertPresenter(nullptr);
}
