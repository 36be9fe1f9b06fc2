/*
 * Checks which settings the set-up and pop-up senders pass to a scanner, using one that records
 * calls in place of a device. Each test builds a preference, adjusts it, sends it, then compares
 * the recorded names or arguments with fixed expectations. The pop-up sender also writes into the
 * preference it is given, so one test reads the result from there.
 */
#include "scanning/action/ScanActionScanner.h"
#include "scanning/modes/BookScanSettings.h"

#include <gtest/gtest.h>

namespace {

using scanning::action::RecordingScanActionScanner;
using namespace scanning::modes;

// An out-of-range type is stored as given but fills no table entry, so callers may index typeInfo
// by it only when it is in range.
core::ScanPref prefOfType(int sheetType)
{
    core::ScanPref pref;
    pref.sheetType = sheetType;
    if (sheetType >= 0 && sheetType < core::kNumSheetTypes) {
        core::ScanTypeInfo& type = pref.typeInfo[std::size_t(sheetType)];
        type.enable = 1;
        type.sheetSize = 1;
        type.resolution = 300;
    }
    return pref;
}

// Keeps one value per SetSTAD call, so comparing with a one-element list also proves the call was
// made exactly once.
std::vector<double> stadOf(const RecordingScanActionScanner& scanner)
{
    std::vector<double> values;
    for (const auto& args : scanner.argsOf(QStringLiteral("SetSTAD")))
        values.push_back(args.at(0));
    return values;
}

TEST(BookScanSettings, ShowThroughBySetUpAndPopUp)
{
    struct Case {
        int sheetType;
        bool prevent;
        std::vector<double> setUp, popUp;
    };
    // Only type 5 without prevent differs between the two senders, 4 against 1; with prevent set,
    // both send 2.
    const std::vector<Case> cases = {
        {5, false, {4}, {1}},
        {1, false, {3}, {3}},
        {3, false, {3}, {3}},
        {0, false, {1}, {1}},
        {7, false, {1}, {1}},
        {5, true, {2}, {2}},
    };
    for (const Case& c : cases) {
        core::ScanPref pref = prefOfType(c.sheetType);
        pref.typeInfo[std::size_t(c.sheetType)].prevent = c.prevent;
        RecordingScanActionScanner setUp, popUp;
        SendSetUpSettings(setUp, pref, 0, "test");
        SendPopUpSettings(popUp, pref, 0, "test");
        EXPECT_EQ(stadOf(setUp), c.setUp) << "type " << c.sheetType;
        EXPECT_EQ(stadOf(popUp), c.popUp) << "type " << c.sheetType;
    }
}

TEST(BookScanSettings, FeederSetUpOrderAndSkippedCapabilities)
{
    core::ScanPref pref = prefOfType(6);
    core::ScanTypeInfo& type = pref.typeInfo[6];
    // With both counts at -1, the expected list holds no SetSTAD.
    type.numPrevents = -1;
    type.numMoires = -1;
    type.feederDirection = 1;
    RecordingScanActionScanner scanner;
    SendSetUpSettings(scanner, pref, 1, "test");
    const std::vector<QString> expected = {"SetDriverName", "SetScanType", "SetManuscriptType", "SetSize",
        "SetCustomRect", "SetDuplex", "SetOrientation", "SetRotateRearImage", "SetResolution", "SetOutline",
        "SetPreview", "SetCUBS", "SetBrightness", "SetThreshold", "SetCalibration"};
    EXPECT_EQ(scanner.names(), expected);
    // A feederDirection of 1 arrives as orientation 3.
    EXPECT_EQ(scanner.argsOf(QStringLiteral("SetOrientation")).at(0).at(0), 3);
}

TEST(BookScanSettings, RecordWithTypeOutsideTheTableSendsNothing)
{
    for (int sheetType : {-1, 9, 1000}) {
        // Entry 0 is filled and enabled first, so the bad index alone accounts for the silence.
        core::ScanPref pref = prefOfType(0);
        pref.sheetType = sheetType;
        RecordingScanActionScanner setUp, popUp;
        SendSetUpSettings(setUp, pref, 0, "test");
        SendPopUpSettings(popUp, pref, 0, "test");
        EXPECT_TRUE(setUp.calls().empty()) << sheetType;
        EXPECT_TRUE(popUp.calls().empty()) << sheetType;
        EXPECT_EQ(CurrentScanType(pref), nullptr);
    }
}

TEST(BookScanSettings, StitchSizeFromThePopUpMakesAStitchType)
{
    // 17 and 22 sit just outside the stitch range, 18 and 21 on its edges.
    for (int size : {17, 18, 21, 22}) {
        core::ScanPref pref = prefOfType(2);
        pref.typeInfo[2].sheetSize = size;
        RecordingScanActionScanner scanner;
        SendPopUpSettings(scanner, pref, 0, "test");
        EXPECT_EQ(pref.typeInfo[2].nowMerge != 0, size >= 18 && size <= 21) << size;
    }
}

} // namespace
