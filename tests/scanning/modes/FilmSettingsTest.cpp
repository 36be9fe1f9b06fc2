/*
 * Checks which scanner settings the film mode sends, and in what order, by passing a prepared
 * preference record to the sending functions. A recording scanner takes the place of a device and
 * keeps each call's name and arguments. filmPref builds the record, each test changes its counts
 * or its sheet type, and the recorded calls are compared with the expected list. Set-up and
 * choosing a type are separate paths: set-up leaves out settings whose count is -1, while choosing
 * a type still sends size and resolution.
 */
#include "scanning/action/ScanActionScanner.h"
#include "scanning/modes/FilmScanSettings.h"

#include <gtest/gtest.h>

namespace {

using scanning::action::RecordingScanActionScanner;
using namespace scanning::modes;

// Fills in just the record of the given sheet type and leaves the others at their defaults. The
// type indexes the table directly, so it must be a valid index here; a test that wants a bad type
// changes pref.sheetType afterwards.
core::ScanPref filmPref(int sheetType)
{
    core::ScanPref pref;
    pref.sheetType = sheetType;
    core::ScanTypeInfo& type = pref.typeInfo[std::size_t(sheetType)];
    type.enable = 1;
    type.sheetSize = 3;
    type.resolution = 1200;
    type.sharpness = 1;
    return pref;
}

TEST(FilmScanSettings, SetUpOrderAndShowThroughOnlyWithPreventionOff)
{
    struct Case {
        const char* name;
        std::int32_t numPrevents;
        bool prevent;
        std::vector<QString> expected;
    };
    const std::vector<QString> head = {"SetDriverName", "SetScanType", "SetManuscriptType", "SetSize", "SetResolution",
        "SetMoire", "SetOutline", "SetPreview"};
    const std::vector<QString> tail = {"SetBrightness", "SetThreshold", "SetCalibration"};
    // Puts the settings that depend on a case between the fixed head and tail, so the comparison
    // also proves their position: after SetPreview and before SetBrightness.
    auto with = [&](std::vector<QString> middle) {
        std::vector<QString> all = head;
        all.insert(all.end(), middle.begin(), middle.end());
        all.insert(all.end(), tail.begin(), tail.end());
        return all;
    };
    // A count of 0 still means supported and -1 means unsupported, so gamma and STAD are expected
    // in the first case alone. Having prevent false is not enough, as the third case shows.
    const std::vector<Case> cases = {
        {"prevention off", 0, false, with({"SetCustomGamma", "SetSTAD"})},
        {"prevention on", 2, true, with({})},
        {"prevention unsupported", -1, false, with({})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        core::ScanPref pref = filmPref(1);
        pref.typeInfo[1].numPrevents = c.numPrevents;
        pref.typeInfo[1].prevent = c.prevent;
        RecordingScanActionScanner scanner;
        SendFilmSetUpSettings(scanner, pref, "film");
        EXPECT_EQ(scanner.names(), c.expected);
        // Head and tail make 11 names. The first case alone has 13, so it is the one whose gamma
        // and STAD arguments exist to be compared.
        if (c.expected.size() > head.size() + tail.size()) {
            EXPECT_EQ(scanner.argsOf("SetCustomGamma"), (std::vector<std::vector<double>> {{0}}));
            EXPECT_EQ(scanner.argsOf("SetSTAD"), (std::vector<std::vector<double>> {{3}}));
        }
    }
}

TEST(FilmScanSettings, SetUpSkipsUnsupportedSettingsAndSendsNoRectangle)
{
    core::ScanPref pref = filmPref(0);
    // A reference into pref, so the later change of numSizes reaches the second send without
    // building a new record.
    core::ScanTypeInfo& type = pref.typeInfo[0];
    type.numSizes = -1;
    type.numMoires = -1;
    type.numPreviews = -1;
    type.numPrevents = -1;
    type.numShadows = 2;
    RecordingScanActionScanner scanner;
    SendFilmSetUpSettings(scanner, pref, "film");
    EXPECT_EQ(scanner.names(),
        (std::vector<QString> {"SetDriverName", "SetScanType", "SetManuscriptType", "SetResolution", "SetOutline",
            "SetBrightness", "SetThreshold", "SetCalibration"}));
    EXPECT_EQ(scanner.argsOf("SetScanType"), (std::vector<std::vector<double>> {{2}}));
    EXPECT_EQ(scanner.argsOf("SetThreshold"), (std::vector<std::vector<double>> {{72}}));

    // With the size supported it goes without a rectangle.
    type.numSizes = 1;
    // Drops the calls of the first send, so the next comparison sees one SetSize and not a mix of
    // both runs.
    scanner.clear();
    SendFilmSetUpSettings(scanner, pref, "film");
    EXPECT_EQ(scanner.argsOf("SetSize"), (std::vector<std::vector<double>> {{3, 0}}));
}

TEST(FilmScanSettings, TypeOutsideTheTableSendsNothing)
{
    core::ScanPref pref = filmPref(0);
    // One index below the table and two past its end; neither sending function may make a single
    // call, not even SetDriverName.
    for (int sheetType : {-1, 9, 12}) {
        pref.sheetType = sheetType;
        RecordingScanActionScanner setUp, typeChoice;
        SendFilmSetUpSettings(setUp, pref, "film");
        SendFilmTypeSettings(typeChoice, pref, "film");
        EXPECT_TRUE(setUp.calls().empty()) << sheetType;
        EXPECT_TRUE(typeChoice.calls().empty()) << sheetType;
    }
}

TEST(FilmScanSettings, ChoosingATypeSendsItsSettingsWhateverTheCounts)
{
    core::ScanPref pref = filmPref(2);
    // In set-up a size count of -1 suppresses SetSize; here SetSize and SetResolution are expected
    // all the same.
    pref.typeInfo[2].numResolusions = -1;
    pref.typeInfo[2].numSizes = -1;
    RecordingScanActionScanner scanner;
    SendFilmTypeSettings(scanner, pref, "film");
    EXPECT_EQ(scanner.names(),
        (std::vector<QString> {"SetDriverName", "SetScanType", "SetManuscriptType", "SetSize", "SetResolution",
            "SetOutline", "SetPreview"}));
    EXPECT_EQ(scanner.argsOf("SetManuscriptType"), (std::vector<std::vector<double>> {{2}}));
}

TEST(FilmScanSettings, SizeTextsOfTheFiveFilmTypes)
{
    // Types 0 to 4 have a text of their own, and the keys do not rise with the type. Numbers
    // outside that range, negative ones included, give an empty key.
    const std::vector<std::pair<int, QString>> cases = {{0, "IDS_FILM1_MSG_4"}, {1, "IDS_FILM1_MSG_5"},
        {2, "IDS_FILM1_MSG_51"}, {3, "IDS_FILM1_MSG_50"}, {4, "IDS_FILM1_MSG_52"}, {5, ""}, {8, ""}, {-1, ""}};
    for (const auto& [type, key] : cases)
        EXPECT_EQ(FilmSizeKey(type), key) << type;
}

} // namespace
