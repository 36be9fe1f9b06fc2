/*
 * Checks, without any device, the functions that turn backend words, sheet codes and wished
 * numbers into scan settings. Source and mode names become kinds, sheet codes become areas in
 * millimetres, and a number is moved to one its constraint allows. ScanSettings is tested for
 * which of its members wins when several could decide the area or the colour.
 */
#include "platform/acquira/ScanSettings.h"
#include "platform/acquira/SaneDevice.h"
#include "platform/acquira/SheetSizes.h"

#include <gtest/gtest.h>

namespace platform::acquira {
namespace {

// "ADF Duplex" holds the words of two kinds, and duplex has to win over feeder. A name that
// matches nothing gives Unknown.
TEST(ClassifySourceTest, WordsBackendsUse)
{
    const struct {
        const char* name;
        SourceKind kind;
    } cases[] = {
        {"Flatbed", SourceKind::Flatbed},
        {"Normal", SourceKind::Flatbed},
        {"Automatic Document Feeder", SourceKind::Feeder},
        {"ADF Front", SourceKind::Feeder},
        {"ADF Duplex", SourceKind::Duplex},
        {"Transparency Unit", SourceKind::Film},
        {"TMA Slides", SourceKind::Film},
        {"Something else", SourceKind::Unknown},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ClassifySource(c.name), c.kind) << c.name;
}

TEST(ClassifyModeTest, WordsBackendsUse)
{
    EXPECT_EQ(ClassifyMode("Color"), ColourKind::Colour);
    EXPECT_EQ(ClassifyMode("Gray"), ColourKind::Grey);
    EXPECT_EQ(ClassifyMode("Lineart"), ColourKind::Lineart);
    EXPECT_EQ(ClassifyMode("Black & White"), ColourKind::Lineart);
    EXPECT_EQ(ClassifyMode("Halftone"), ColourKind::Lineart);
    // Unlike a source, a mode that is not recognised gives no value at all rather than a kind of
    // its own.
    EXPECT_EQ(ClassifyMode("Infrared"), std::nullopt);
}

TEST(SheetSizesTest, StitchSizesScanTheirHalf)
{
    // The stitch codes 18 to 21 stand for the halves 12, 9, 13 and 17, and the loop further down
    // leads from each half back to its stitch.
    EXPECT_EQ(SheetSizeArea(18), SheetSizeArea(12));
    EXPECT_EQ(SheetSizeArea(19), SheetSizeArea(9));
    EXPECT_EQ(SheetSizeArea(20), SheetSizeArea(13));
    EXPECT_EQ(SheetSizeArea(21), SheetSizeArea(17));
    EXPECT_EQ(SheetSizeArea(12), (AreaMM {0, 0, 210, 297}));
    for (int whole : {0, 1, 22, -1, 23})
        EXPECT_FALSE(SheetSizeArea(whole)) << whole;
    // The stitch-size pop-up lists halves under the title of their stitch.
    for (int stitch : {18, 19, 20, 21})
        EXPECT_EQ(StitchSizeOfHalf(StitchHalfSize(stitch)), stitch);
    // For a size that is not part of a stitch the two directions differ: one answers -1, the other
    // returns the code unchanged.
    EXPECT_EQ(StitchSizeOfHalf(10), -1);
    EXPECT_EQ(StitchHalfSize(10), 10);
}

TEST(ScanSettingsTest, CustomAreaComesFromTheRectangleOrTheCustomRect)
{
    ScanSettings settings;
    settings.sizeCode = kSheetSizeCustom;
    EXPECT_FALSE(settings.area()) << "no rectangle yet: the whole area";
    settings.customArea = AreaMM {0, 0, 100, 150};
    EXPECT_EQ(settings.area(), (AreaMM {0, 0, 100, 150}));
    // Once set, this rectangle wins over customArea. It is in tenths of a millimetre with the
    // vertical end before the horizontal one, so 2970 and 2100 become 297 high and 210 wide.
    settings.sizeRect = Rect {0, 0, 2970, 2100};
    EXPECT_EQ(settings.area(), (AreaMM {0, 0, 210, 297}));
    settings.sizeCode = 12;
    EXPECT_EQ(settings.area(), (AreaMM {0, 0, 210, 297}));
}

TEST(ScanSettingsTest, ColourModeOverridesTheDocumentType)
{
    ScanSettings settings;
    settings.documentType = 5;
    EXPECT_EQ(settings.colour(), ColourKind::Lineart);
    settings.documentType = 3;
    EXPECT_EQ(settings.colour(), ColourKind::Grey);
    settings.colourOverride = ColourKind::Colour;
    EXPECT_EQ(settings.colour(), ColourKind::Colour);
    // The override would hide the next check, so it goes first. The document type is still 3,
    // which gave grey above, yet film is scanned in colour.
    settings.colourOverride.reset();
    settings.scanType = ScanType::Film;
    EXPECT_EQ(settings.colour(), ColourKind::Colour);
}

TEST(NearestAllowedTest, RangesAndLists)
{
    // A constraint is lowest, highest and step, or else a list. Steps count from the lowest value:
    // 310 lies between 300 (50 + 10 * 25) and 325, and 300 is nearer. Values outside are clamped,
    // so 20 becomes 50. In the list, 500 is 100 away from 600 but 200 from 300.
    const struct {
        NumberConstraint constraint;
        double wanted;
        double expected;
    } cases[] = {
        {{1, 1200, 1, {}}, 301, 301},
        {{1, 1200, 0, {}}, 5000, 1200},
        {{50, 600, 25, {}}, 310, 300},
        {{50, 600, 25, {}}, 20, 50},
        {{0, 0, 0, {75, 150, 300, 600}}, 400, 300},
        {{0, 0, 0, {75, 150, 300, 600}}, 500, 600},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(NearestAllowed(c.constraint, c.wanted), c.expected) << c.wanted;
}

TEST(ExpectedImageBytesTest, AreaTimesDotsTimesBytesPerPixel)
{
    // One inch square, so the dots are the resolution squared: 90,000 at 300 dpi, hence 270,000
    // bytes in colour. Line art packs eight dots to a byte, 20,000 bytes at 400 dpi.
    const AreaMM inch {0, 0, 25.4, 25.4};
    EXPECT_DOUBLE_EQ(ExpectedImageBytes(ColourKind::Colour, inch, 300), 300.0 * 300.0 * 3.0);
    EXPECT_DOUBLE_EQ(ExpectedImageBytes(ColourKind::Grey, inch, 300), 300.0 * 300.0);
    EXPECT_DOUBLE_EQ(ExpectedImageBytes(ColourKind::Lineart, inch, 400), 400.0 * 400.0 / 8.0);
}

} // namespace
} // namespace platform::acquira
