/*
 * Drives HistoryManager through real files in a temporary folder. Items are added by one manager,
 * then looked up through a second manager opened on the same path. The container is a nest of
 * maps: item type, then source for read items, then a date key, then the file path. Another test
 * checks that the date keys sort by date when compared as plain text.
 */
#include "platform/setora/HistoryManager.h"

#include "support/TempDir.h"

#include <QDateTime>
#include <gtest/gtest.h>

using namespace platform;

TEST(HistoryManager, EntriesLandUnderTypeSourceAndDateAndSurviveAReload)
{
    orvello::test::TempDir dir;
    const QDateTime when(QDate(2024, 5, 9), QTime(10, 0));
    {
        HistoryManager history(dir / "History.plist");
        ASSERT_EQ(history.addItem(
                      QStringLiteral("/p/a.jpg"), HistoryManager::readHistoryKey, HistoryManager::scanHistoryKey, when),
            noErr);
        ASSERT_EQ(history.addItem(QStringLiteral("/p/b.jpg"), HistoryManager::mailHistoryKey, QString(), when), noErr);
        // A read item without a source is refused, although the mail item above is accepted
        // without one.
        EXPECT_EQ(
            history.addItem(QStringLiteral("/p/c.jpg"), HistoryManager::readHistoryKey, QString(), when), paramErr);
        EXPECT_EQ(
            history.addItem(QStringLiteral("relative.jpg"), HistoryManager::mailHistoryKey, QString(), when), paramErr);
    }
    // The first manager is already destroyed, so whatever this one finds came from the file.
    HistoryManager history(dir / "History.plist");
    history.loadHistory();
    const QVariantMap container = history.historyContainer();
    const QVariantMap scanned = container.value(HistoryManager::readHistoryKey)
                                    .toMap()
                                    .value(HistoryManager::scanHistoryKey)
                                    .toMap()
                                    .value(QStringLiteral("2024/05/09"))
                                    .toMap();
    EXPECT_TRUE(scanned.contains(QStringLiteral("/p/a.jpg")));
    const QVariantMap mailed =
        container.value(HistoryManager::mailHistoryKey).toMap().value(QStringLiteral("2024/05/09")).toMap();
    EXPECT_TRUE(mailed.contains(QStringLiteral("/p/b.jpg")));
    EXPECT_EQ(container.size(), 2);
}

TEST(HistoryManager, DateKeysSortChronologicallyAsText)
{
    EXPECT_LT(HistoryManager::dateKey(QDate(2023, 12, 31)), HistoryManager::dateKey(QDate(2024, 1, 2)));
    // Zero padding decides this case: unpadded, "2024/2/9" would sort after "2024/10/1".
    EXPECT_LT(HistoryManager::dateKey(QDate(2024, 2, 9)), HistoryManager::dateKey(QDate(2024, 10, 1)));
}
