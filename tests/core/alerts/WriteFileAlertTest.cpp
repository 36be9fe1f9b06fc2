/*
 * Checks the mapping from a file-writing result code to an alert, made of a level and a message
 * key. Several codes share one message, zero gives no alert, and a single code needs the caller's
 * free-space callback to choose its message.
 */
#include "core/alerts/WriteFileAlert.h"

#include <gtest/gtest.h>

using core::WriteFileAlert;
using core::WriteFileAlertFor;

TEST(WriteFileAlert, EachResultCodeHasItsMessageAndLevel)
{
    struct Case {
        platform::OSErr code;
        int level;
        const char* key;
    };
    const Case cases[] = {
        {-34, 2, "IDS_ERROR4_MSG_7"},
        {-1003, 2, "IDS_ERROR4_MSG_7"},
        {-37, 2, "IDS_ERROR4_MSG_11"},
        {-48, 2, "IDS_ERROR4_MSG_11"},
        {-41, 2, "IDS_ERROR1_MSG_2"},
        {-108, 2, "IDS_ERROR1_MSG_2"},
        {-116, 2, "IDS_ERROR1_MSG_2"},
        {-1002, 2, "IDS_ERROR1_MSG_2"},
        {-43, 0, "IDS_ERROR8_MSG_1"},
        {-44, 2, "IDS_ERROR4_MSG_8"},
        {-46, 2, "IDS_ERROR4_MSG_8"},
        {-49, 2, "IDS_ERROR4_MSG_3"},
        {-54, 2, "IDS_ERROR4_MSG_3"},
        {-5000, 2, "IDS_ERROR4_MSG_3"},
        {-36, 0, "IDS_ERROR1_MSG_4"},
        {-45, 0, "IDS_ERROR1_MSG_4"},
        {-128, 0, "IDS_ERROR1_MSG_4"},
        {1, 0, "IDS_ERROR1_MSG_4"},
    };
    // Counts the callback's calls: a lookup that needs no free-space answer must not ask for one.
    int asked = 0;
    const auto freeSpace = [&] {
        ++asked;
        return true;
    };
    for (const Case& c : cases) {
        const auto alert = WriteFileAlertFor(c.code, freeSpace);
        ASSERT_TRUE(alert.has_value()) << c.code;
        EXPECT_EQ(*alert, (WriteFileAlert {c.level, c.key})) << c.code;
    }
    EXPECT_EQ(asked, 0) << "only -8966 depends on the free space";
}

TEST(WriteFileAlert, NoErrorHasNoMessage)
{
    EXPECT_FALSE(WriteFileAlertFor(0, [] { return true; }).has_value());
}

TEST(WriteFileAlert, TheUnnamedCodeReportsAFullDiskOnlyWhenSpaceIsShort)
{
    // The level stays 0 either way and only the key changes. The full-disk key is the one -34
    // gives, but there with level 2.
    EXPECT_EQ(WriteFileAlertFor(-8966, [] { return true; }), (WriteFileAlert {0, "IDS_ERROR1_MSG_4"}));
    EXPECT_EQ(WriteFileAlertFor(-8966, [] { return false; }), (WriteFileAlert {0, "IDS_ERROR4_MSG_7"}));
}
