/*
 * Pins down the text and number rules behind scan size, resolution, date and region labels. The
 * functions are called directly with literal inputs and need no fixture, and locales are passed in
 * explicitly, so results do not depend on the machine's language. One test compares the size
 * titles with a separate table of paper sheets and with the areas actually scanned.
 */
#include "core/settings/Titles.h"

#include "platform/acquira/SheetSizes.h"
#include "support/PaperSheets.h"

#include <gtest/gtest.h>

using namespace core;

// Mode 0 keeps one decimal and mode 1 keeps two, cutting off the rest. The float nearest 2.3 lies
// slightly below it, so the text is 2.29; likewise 8.07f gives 8.06, while 8.071f is far enough
// above to give 8.07.
TEST(Titles, ScanSizeNumbersTruncateEveryStep)
{
    struct Case {
        float value;
        int mode;
        const char* text;
    };
    const Case cases[] = {
        {210.01f, 0, "210.0"},
        {8.5f, 1, "8.50"},
        {8.071f, 1, "8.07"},
        {8.07f, 1, "8.06"},
        {2.3f, 1, "2.29"},
        {297.01f, 0, "297.0"},
        {11.691f, 1, "11.69"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(mfp_Util_FloatValue2StringForScanSize(c.value, c.mode).toStdString(), c.text) << c.value;
}

TEST(Titles, RoundingGoesHalfAwayFromZero)
{
    EXPECT_EQ(mFToI(2.5f), 3);
    EXPECT_EQ(mFToI(-2.5f), -3);
    EXPECT_EQ(mFToI(2.49f), 2);
    EXPECT_EQ(mFToI(-0.4f), 0);
}

TEST(Titles, CustomSizesInMillimetresAndInches)
{
    // The rectangle is in tenths of a millimetre with the height before the width: 2100 becomes
    // 210.0 mm. In inches 210 / 25.4 is 8.2677, expected as 8.27 and not the 8.26 that cutting off
    // would give.
    const platform::Rect a4 {0, 0, 2970, 2100};
    EXPECT_EQ(mfp_Util_MakeCustomScanSizeTitle(a4, 0), QStringLiteral("Custom: 210.0 x 297.0 mm"));
    EXPECT_EQ(mfp_Util_MakeCustomScanSizeTitle(a4, 1), QStringLiteral("Custom: 8.27 x 11.69 in"));
    // Code 22 is the custom size and takes its title from the rectangle; 23 and -1 lie outside the
    // codes and give a null string.
    EXPECT_EQ(mfp_Util_MakeScanSizeTitle(22, a4, 0), mfp_Util_MakeCustomScanSizeTitle(a4, 0));
    EXPECT_TRUE(mfp_Util_MakeScanSizeTitle(23, a4, 0).isNull());
    EXPECT_TRUE(mfp_Util_MakeScanSizeTitle(-1, a4, 0).isNull());
    EXPECT_EQ(mfp_Util_MakeResolutionTitle(300), QStringLiteral("300 dpi"));
}

// The title a size shows names the sheet that is scanned for it.
TEST(Titles, EverySizeTitleNamesTheAreaScanned)
{
    for (const auto& [code, sheet] : orvello::test::PaperSheets()) {
        EXPECT_EQ(mfp_Util_MakeScanSizeTitle(code, {}, 0), QString::fromUtf8(sheet.title)) << code;
        const auto area = platform::acquira::SheetSizeArea(code);
        // A width of 0 marks a sheet without fixed dimensions, for which no area may be returned.
        if (sheet.widthMM == 0) {
            EXPECT_FALSE(area) << code << " scans the whole area";
            continue;
        }
        // Must stop the test on failure, because the next lines dereference the optional.
        ASSERT_TRUE(area) << code;
        EXPECT_NEAR(area->width(), sheet.widthMM, 0.05) << code;
        EXPECT_NEAR(area->height(), sheet.heightMM, 0.05) << code;
    }
    // The loop visits only the sheets in the test's table, so an extra entry on the program's side
    // would show up only in this count.
    EXPECT_EQ(platform::acquira::SheetSizeTable().size(), orvello::test::PaperSheets().size());
}

TEST(Titles, LargeSizesAreRefusedAtHighResolutions)
{
    struct Case {
        int size;
        int resolution;
        bool allowed;
    };
    // The limit itself is refused: size 19 passes at 299 and fails at 300, size 0 passes at 599
    // and fails at 600. Size 2 is still allowed at 1200, so the limit depends on the size.
    const Case cases[] = {{19, 299, true}, {19, 300, false}, {0, 599, true}, {0, 600, false}, {2, 1200, true},
        {22, 600, false}, {18, 150, true}};
    for (const Case& c : cases)
        EXPECT_EQ(mfp_Util_AvailableToSelectPictWithScan(c.size, c.resolution), c.allowed)
            << c.size << "@" << c.resolution;
}

TEST(Titles, DateLabelsFollowTheUsersConventions)
{
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    const QLocale japanese(QLocale::Japanese, QLocale::Japan);
    const QLocale german(QLocale::German, QLocale::Germany);
    EXPECT_EQ(mfp_Util_MakeDateString(QStringLiteral("2024"), QString(), QString(), english), QStringLiteral("2024"));
    // The appended character is the Japanese sign for year.
    EXPECT_EQ(mfp_Util_MakeDateString(QStringLiteral("2024"), QString(), QString(), japanese),
        QStringLiteral("2024") + QChar(0x5E74));
    // A month without a year, or a day without a month, gives an empty label instead of a partial
    // date.
    EXPECT_TRUE(mfp_Util_MakeDateString(QString(), QStringLiteral("3"), QString(), english).isEmpty());
    EXPECT_TRUE(mfp_Util_MakeDateString(QStringLiteral("2024"), QString(), QStringLiteral("3"), english).isEmpty());
    // Month before year where the user's order puts it first.
    EXPECT_EQ(mfp_Util_MakeDateString(QStringLiteral("2024"), QStringLiteral("3"), QString(), english),
        QStringLiteral("March 2024"));
    EXPECT_EQ(mfp_Util_MakeDateString(QStringLiteral("2024"), QStringLiteral("3"), QString(), german),
        QStringLiteral("März 2024"));
    EXPECT_TRUE(mfp_Util_MakeDateString(QStringLiteral("2024"), QStringLiteral("3"), QString(), japanese)
                    .startsWith(QStringLiteral("2024")));
    EXPECT_EQ(mfp_Util_MakeDateString(QStringLiteral("2024"), QStringLiteral("3"), QStringLiteral("7"), english),
        QStringLiteral("3/7/2024"));
    // Month 13 makes no valid date, so the result is empty.
    EXPECT_TRUE(
        mfp_Util_MakeDateString(QStringLiteral("2024"), QStringLiteral("13"), QStringLiteral("7"), english).isEmpty());
}

TEST(Titles, RegionCodesAndMenuPositions)
{
    // The two directions are not inverses: code 91 leads to position 1, but position 1 leads back
    // to code 1. An unlisted code such as 2 falls to position 0, and positions outside the menu, 9
    // and -1, give code 0.
    EXPECT_EQ(mfp_Util_GetRegCodeIndexFromRegionCode(91, 0), 1);
    EXPECT_EQ(mfp_Util_GetRegionCodeFromRegCodeIndex(1, 0), 1);
    EXPECT_EQ(mfp_Util_GetRegCodeIndexFromRegionCode(2, 0), 0);
    EXPECT_EQ(mfp_Util_GetRegCodeIndexFromRegionCode(86, 0), 4);
    EXPECT_EQ(mfp_Util_GetRegionCodeFromRegCodeIndex(8, 0), 49);
    EXPECT_EQ(mfp_Util_GetRegionCodeFromRegCodeIndex(9, 0), 0);
    EXPECT_EQ(mfp_Util_GetRegionCodeFromRegCodeIndex(-1, 0), 0);
    // Where the system's region is 14 the menu has two positions.
    EXPECT_EQ(mfp_Util_GetRegCodeIndexFromRegionCode(14, 14), 0);
    // With system region 14, position 0 stands for 14 and position 1 for code 0, where code 1 also
    // lands.
    EXPECT_EQ(mfp_Util_GetRegCodeIndexFromRegionCode(1, 14), 1);
    EXPECT_EQ(mfp_Util_GetRegionCodeFromRegCodeIndex(0, 14), 14);
    EXPECT_EQ(mfp_Util_GetRegionCodeFromRegCodeIndex(1, 14), 0);
}
