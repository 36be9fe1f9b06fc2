/*
 * Checks the scan rules as plain functions of their arguments, with no device and no dialog. The
 * rule tests walk tables of sizes, types and resolutions and put their rows on both sides of each
 * limit. The narrowing tests build scanner capabilities by hand and expect a list of offers to
 * lose just the entries the device cannot do. The last test asks for a model list without a
 * database.
 */
#include "scanning/ScanRules.h"
#include "platform/setora/ModelDescription.h"
#include "scanning/DeviceNarrowing.h"
#include "scanning/ModelLists.h"

#include <algorithm>

#include <gtest/gtest.h>

using namespace scanning;

TEST(ScanRules, ShowThroughCodeByDocumentType)
{
    struct Case {
        int type;
        bool prevent;
        int stad;
    };
    // The flag matters for types 3 and 8 here: it moves type 3 from 3 to 2 and type 8 from 4 to 2.
    // Types outside the known range, 9 and -1, give -1 whatever the flag says.
    for (const Case& c : {Case {0, false, 1}, {2, false, 1}, {4, false, 1}, {1, false, 3}, {3, false, 3}, {5, false, 4},
             {8, false, 4}, {3, true, 2}, {8, true, 2}, {9, false, -1}, {-1, true, -1}})
        EXPECT_EQ(FlatbedSTAD(c.type, c.prevent), c.stad) << "type " << c.type << " prevent " << c.prevent;
}

TEST(ScanRules, PictureFileLimits)
{
    struct Case {
        int size;
        int dpi;
        bool allowed;
    };
    // The limits are exclusive: size 18 passes at 299 dpi and fails at 300, size 0 passes at 599
    // and fails at 600. Sizes 2 and 10 still pass where those others are refused.
    for (const Case& c : {Case {18, 299, true}, {18, 300, false}, {21, 300, false}, {0, 599, true}, {0, 600, false},
             {1, 600, false}, {6, 600, false}, {9, 1200, false}, {11, 600, false}, {13, 600, false}, {16, 600, false},
             {17, 600, false}, {22, 600, false}, {2, 1200, true}, {10, 600, true}})
        EXPECT_EQ(PictAllows(c.size, c.dpi), c.allowed) << "size " << c.size << " at " << c.dpi;
    EXPECT_TRUE(FilmPictAllows(4799));
    EXPECT_FALSE(FilmPictAllows(4800));
}

TEST(ScanRules, StitchSizeTurnsCorrectionsOff)
{
    // The record is made anew for each size, so nothing carries over. The three corrections start
    // at 1, so their sum is 3 when left alone and 0 when the rule has cleared them all.
    for (int size = 0; size <= 22; ++size) {
        core::ScanTypeInfo info;
        info.directionDetection = info.tiltCorrection = info.shadow = 1;
        ApplyStitchRule(info, size);
        const bool stitch = size >= 18 && size <= 21;
        EXPECT_EQ(info.nowMerge, stitch ? 1 : 0) << size;
        EXPECT_EQ(info.directionDetection + info.tiltCorrection + info.shadow, stitch ? 0 : 3) << size;
    }
    EXPECT_FALSE(ShadowOffered(0));
    EXPECT_FALSE(ShadowOffered(1));
    EXPECT_TRUE(ShadowOffered(2));
    EXPECT_EQ(FeederOrientation(1), 3);
    EXPECT_EQ(RearImageRotation(true, 0), 2);
    EXPECT_EQ(RearImageRotation(true, 1), 0);
    EXPECT_EQ(RearImageRotation(false, 0), 0);
}

TEST(DeviceNarrowing, OffersOnlyWhatTheDeviceScans)
{
    platform::acquira::ScannerCapabilities caps;
    caps.resolutions = {75, 150, 300, 600};
    platform::acquira::ScannerSource flatbed;
    flatbed.kind = platform::acquira::SourceKind::Flatbed;
    flatbed.maxWidthMM = 215.9;
    flatbed.maxHeightMM = 297.0;
    caps.sources.push_back(flatbed);

    EXPECT_EQ(NarrowResolutions({75, 100, 300, 1200}, caps), (std::vector<int> {75, 300}));
    // A range without a list of values: the range decides.
    caps.resolutions.clear();
    // Both ends of the range count as supported: 100 stays although it equals the minimum, while
    // 75 and 1200 fall outside.
    caps.minResolution = 100;
    caps.maxResolution = 600;
    EXPECT_EQ(NarrowResolutions({75, 100, 300, 1200}, caps), (std::vector<int> {100, 300}));
    // Sizes 0, 1 and 22 have no fixed area; Legal (16) is longer than the glass.
    const std::vector<int> sizes {0, 1, 12, 16, 22};
    EXPECT_EQ(NarrowSizes(sizes, 0, caps), (std::vector<int> {0, 1, 12, 22}));
    // Without capabilities, or without the scan type's source, everything stays.
    EXPECT_EQ(NarrowResolutions({75, 100}, std::nullopt), (std::vector<int> {75, 100}));
    EXPECT_EQ(NarrowSizes(sizes, 2, caps), sizes);
}

TEST(ModelLists, WithoutDatabaseEveryListIsUnsupported)
{
    const ListAnswer answer = AskList(nullptr, ListKind::Sizes, 0, platform::kContextBrowser, 0);
    EXPECT_LT(answer.count, 0);
    EXPECT_TRUE(answer.items.empty());
}
