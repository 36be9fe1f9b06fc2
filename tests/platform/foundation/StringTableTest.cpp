/*
 * Checks how texts are looked up by key in tables made of property-list files, and checks the
 * tables that ship with the program. The fixture builds two small tables in a temporary folder,
 * points an environment variable at it and resets the loaded tables, so lookups read the fixture's
 * texts. The tests at the end leave the fixture aside and read the shipped files directly, where
 * they look for unreadable files and keys defined twice.
 */
#include "platform/foundation/StringTable.h"
#include "platform/foundation/CountedString.h"

#include "platform/foundation/PropertyList.h"
#include "support/TempDir.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>

using namespace platform;

class StringTableTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The empty files bring the two table folders into being; the property lists then replace
        // them.
        m_dir.write("strings/Localizable/core.plist", "");
        m_dir.write("strings/GUI/browser.plist", "");
        // IDS_ORVEX_MSG_8 is in both tables with different texts, so a result shows which table
        // answered.
        plist::writeFile(m_dir / "strings/Localizable/core.plist",
            QVariantMap {{"IDS_ERROR9_MSG_1", "The file could not be written."}, {"IDS_ORVEX_MSG_8", "Default text"},
                {"IDS_COUNT_ONE", "%1 picture"}, {"IDS_COUNT_OTHER", "%1 pictures"}});
        plist::writeFile(m_dir / "strings/Localizable/more.plist", QVariantMap {{"IDS_SERIES1_MSG_2", "Second file"}});
        plist::writeFile(m_dir / "strings/GUI/browser.plist", QVariantMap {{"IDS_ORVEX_MSG_8", "Browser label"}});
        // A file that does not parse sits beside good ones, and the lookups must still find the
        // keys of the others.
        m_dir.write("strings/Localizable/broken.plist", "<plist><dict><key>");
        setenv("ORVELLO_RESOURCE_DIR", m_dir.path().c_str(), 1);
        // The reset has to come after the variable is set, or tables loaded earlier from another
        // folder could still answer.
        ResetStringTables();
    }
    void TearDown() override
    {
        unsetenv("ORVELLO_RESOURCE_DIR");
        // Resets again so that later tests do not get texts from the temporary folder.
        ResetStringTables();
    }
    orvello::test::TempDir m_dir;
};

TEST_F(StringTableTest, LooksUpKeysAcrossTheTableFiles)
{
    EXPECT_EQ(LocalizedString("IDS_ERROR9_MSG_1"), "The file could not be written.");
    EXPECT_EQ(LocalizedString("IDS_SERIES1_MSG_2"), "Second file");
    EXPECT_EQ(LocalizedString("IDS_ORVEX_MSG_8"), "Default text");
}

TEST_F(StringTableTest, BrowserLabelsPreferTheGuiTable)
{
    EXPECT_EQ(GuiString("IDS_ORVEX_MSG_8"), "Browser label");
    // This key is only in the default table, so GuiString must fall back to it.
    EXPECT_EQ(GuiString("IDS_SERIES1_MSG_2"), "Second file");
}

TEST_F(StringTableTest, MissingKeysGiveEmptyText)
{
    EXPECT_TRUE(LocalizedString("IDS_NOPE_MSG_1").isEmpty());
    // Asks a second time on purpose: a key that was missed once must still give empty text.
    EXPECT_TRUE(LocalizedString("IDS_NOPE_MSG_1").isEmpty());
    EXPECT_TRUE(GuiString("IDS_NOPE_MSG_2").isEmpty());
    // The key exists in the default table, but a lookup in an unknown named table does not fall
    // back to it.
    EXPECT_TRUE(LocalizedString("IDS_ERROR9_MSG_1", "NoSuchTable").isEmpty());
}

TEST_F(StringTableTest, CountsTakeTheSingularOnlyForOne)
{
    // 0 takes the plural, and so do 11 and 21, which a rule looking only at the last digit would
    // get wrong.
    const std::pair<int, const char*> cases[] = {
        {0, "0 pictures"}, {1, "1 picture"}, {2, "2 pictures"}, {11, "11 pictures"}, {21, "21 pictures"}};
    for (const auto& [count, text] : cases)
        EXPECT_EQ(CountedString(count, "IDS_COUNT_ONE", "IDS_COUNT_OTHER"), text) << count;
}

TEST(ShippedStrings, EveryTableFileParses)
{
    // ORVELLO_RESOURCE_DIR is a macro here, not the environment variable of the same name that the
    // fixture sets.
    const auto root = std::filesystem::path(ORVELLO_RESOURCE_DIR) / "strings";
    if (!std::filesystem::exists(root))
        GTEST_SKIP() << "no string tables shipped yet";
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        if (entry.path().extension() != ".plist")
            continue;
        const auto result = plist::readFile(entry.path());
        EXPECT_TRUE(result.ok()) << entry.path() << ": " << result.error.toStdString();
        // A property list may also hold an array or a single value at its top, which would parse
        // but could not serve as a table.
        EXPECT_EQ(result.value.typeId(), QMetaType::QVariantMap) << entry.path();
    }
}

// Tables are merged in no fixed order, so a key defined twice would show
// either text. Every shipped key lives in exactly one file.
TEST(ShippedStringTables, DefineEachKeyOnce)
{
    const std::filesystem::path root = std::filesystem::path(ORVELLO_RESOURCE_DIR) / "strings";
    for (const auto& table : std::filesystem::directory_iterator(root)) {
        // The map starts afresh for each table, so a key may appear in two tables, as when GUI
        // overrides the default text, but not in two files of one table.
        std::map<QString, std::string> owner;
        for (const auto& file : std::filesystem::directory_iterator(table.path())) {
            const plist::ReadResult read = plist::readFile(file.path());
            ASSERT_TRUE(read.ok()) << file.path();
            for (const QString& key : read.value.toMap().keys()) {
                // emplace keeps the first entry, so on a duplicate "where" still names the file
                // that had the key first.
                const auto [where, added] = owner.emplace(key, file.path().filename().string());
                EXPECT_TRUE(added) << key.toStdString() << " is in " << where->second << " and "
                                   << file.path().filename();
            }
        }
    }
}
