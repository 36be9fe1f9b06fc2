/*
 * Checks the string helpers used for file names and dates, and the mapping from a locale to a
 * region code and on to an OCR language. File names are split into stem, number and extension, or
 * joined from a name and a tail within the 255 bytes of a Str255. The region tests use a temporary
 * folder as the OCR data folder.
 */
#include "platform/fundora/Strings.h"
#include "platform/fundora/Region.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

using namespace platform;

TEST(FundoraStrings, SplitScanFileNameGivesStemNumberAndExtension)
{
    struct Case {
        const char* name;
        const char* stem;
        const char* number;
        const char* extension;
    };
    // The extension starts at the last dot, so "my.file_3.pdf" keeps its first dot in the stem,
    // and a leading dot alone starts no extension. The number is the run of digits that ends the
    // stem, kept as text so that "0012" does not lose its zeros.
    const Case cases[] = {
        {"IMG_0012.jpg", "IMG_", "0012", ".jpg"},
        {"IMG.jpg", "IMG", "", ".jpg"},
        {"scan2024", "scan", "2024", ""},
        {"my.file_3.pdf", "my.file_", "3", ".pdf"},
        {".hidden", ".hidden", "", ""},
    };
    for (const Case& c : cases) {
        Str255 stem, number, extension;
        mfp_Str_SplitScanFileName(Str255(c.name), stem, number, extension);
        EXPECT_EQ(stem.utf8(), c.stem) << c.name;
        EXPECT_EQ(number.utf8(), c.number) << c.name;
        EXPECT_EQ(extension.utf8(), c.extension) << c.name;
    }
}

TEST(FundoraStrings, NameAndTailKeepTheTailWhenTooLong)
{
    Str255 name;
    mfp_Str_NSStr2Path(QString(300, QLatin1Char('a')), QStringLiteral("_0001.jpg"), name);
    // 300 letters and a tail of 9 make 309, so the letters are cut to 246 and the tail stays
    // whole.
    EXPECT_EQ(name.length(), 255u);
    EXPECT_TRUE(QString::fromStdString(name.utf8()).endsWith(QStringLiteral("_0001.jpg")));
    mfp_Str_NSStr2Path(QStringLiteral("IMG"), QStringLiteral(".jpg"), name);
    EXPECT_EQ(name.utf8(), "IMG.jpg");
}

TEST(FundoraStrings, PascalStringHelpersStayWithinTheirLimits)
{
    Str255 a("abc");
    mfp_Str_PStrMerge(a, Str255("def"));
    EXPECT_EQ(a.utf8(), "abcdef");
    EXPECT_TRUE(mfp_Str_PStrEqual(a, Str255("abcdef"), 1));
    EXPECT_FALSE(mfp_Str_PStrEqual(a, Str255("ABCDEF"), 1));
    char buffer[4];
    // Four bytes hold three characters and the terminating zero, so "abcdef" is cut to "abc".
    mfp_Str_PStrCopy2CStr(a, buffer, sizeof buffer);
    EXPECT_STREQ(buffer, "abc");
    EXPECT_EQ(mfp_Str_DateTimeRecToShortStr(QDate(2024, 3, 7)), QStringLiteral("2024/03/07"));
}

TEST(FundoraRegion, LocalesMapToTheRegionCodesOfTheOcrTables)
{
    EXPECT_EQ(RegionCodeForLocale(QLocale(QLocale::English, QLocale::UnitedStates)), 0);
    EXPECT_EQ(RegionCodeForLocale(QLocale(QLocale::French, QLocale::France)), 1);
    EXPECT_EQ(RegionCodeForLocale(QLocale(QLocale::French, QLocale::Canada)), 11);
    EXPECT_EQ(RegionCodeForLocale(QLocale(QLocale::Japanese, QLocale::Japan)), kRegionJapan);
    // A language without a region of its own gets code 0, the same as US English.
    EXPECT_EQ(RegionCodeForLocale(QLocale(QLocale::Swahili)), 0);
    EXPECT_EQ(OcrLanguageForRegion(19), QStringLiteral("deu"));

    orvello::test::TempDir tessdata;
    // An empty file is enough, because the answer depends on its presence under the right name.
    // Regions 1 and 18 both accept the French file, while region 3 does not.
    tessdata.write("fra.traineddata", "");
    const QString folder = QString::fromStdString(tessdata.path().string());
    EXPECT_TRUE(IsOcrLanguageInstalled(1, folder));
    EXPECT_TRUE(IsOcrLanguageInstalled(18, folder));
    EXPECT_FALSE(IsOcrLanguageInstalled(3, folder));
}
