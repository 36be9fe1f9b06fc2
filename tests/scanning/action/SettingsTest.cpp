/*
 * Checks which setter calls a scan record and its PassSettings turn into, using a recording
 * scanner that keeps the name and arguments of each call. Send follows the order of a pass:
 * SendScanTypeOfSheet goes first and its answer becomes the feeder type that SendPassSettings
 * works with. Tables hold the rules that depend on document type, crop mode or save kind, and
 * single tests cover call order, size, colour, calibration and a type out of range. Expected
 * values are lists of first arguments, where an empty list means that the setter must not be
 * called at all.
 */
#include "scanning/action/ScanActionKinds.h"
#include "scanning/action/ScanActionScanner.h"
#include "scanning/action/ScanActionSettings.h"

#include "platform/classic/FourCharCode.h"

#include <gtest/gtest.h>

namespace orvello::test {

using namespace scanning::action;

namespace {

// Fills the entry of each document type alike, so a test can pick any type and change just the
// field it is about. Brightness 40 and threshold 128 differ from the fixed 0 and 72 that some
// types send, which shows where a sent value came from.
core::ScanActionInfo Record(int sheetType)
{
    core::ScanActionInfo info;
    info.scanInfo.sheetType = sheetType;
    for (auto& type : info.scanInfo.typeInfo) {
        type.sheetSize = 12;
        type.resolution = 300;
        type.brightness = 40;
        type.threshold = 128;
        type.sharpness = 1;
        type.shadow = 1;
        type.color = 1;
    }
    return info;
}

// The first argument of each call named `name`.
std::vector<double> Firsts(const RecordingScanActionScanner& scanner, const char* name)
{
    std::vector<double> values;
    // A call without arguments still adds a 0, so the length of the list equals the number of
    // calls.
    for (const auto& args : scanner.argsOf(QString::fromLatin1(name)))
        values.push_back(args.empty() ? 0 : args.front());
    return values;
}

// Runs the scan-type hook and the setter sequence as a pass does.
RecordingScanActionScanner Send(const core::ScanActionInfo& info, PassSettings pass)
{
    RecordingScanActionScanner scanner;
    // The pass is a copy, so replacing its feeder type leaves the caller's settings as they were
    // for the next Send.
    pass.feederType = SendScanTypeOfSheet(scanner, info.scanInfo.sheetType, pass.operationID, pass.feederType);
    SendPassSettings(scanner, info, pass);
    return scanner;
}

} // namespace

// The feeder type is the expected answer of SendScanTypeOfSheet; the three lists are the first
// arguments expected for each setter.
struct ScanTypeCase {
    int sheetType;
    int operationID;
    int feederType;
    std::vector<double> scanType;
    std::vector<double> manuscript;
    std::vector<double> autoMode;
};

class ScanTypeTest : public ::testing::TestWithParam<ScanTypeCase> { };

TEST_P(ScanTypeTest, DocumentTypeMapsToScanType)
{
    const ScanTypeCase c = GetParam();
    RecordingScanActionScanner scanner;
    // 99 is a marker that no known type answers with. Types 9 and -1 hand it back unchanged and
    // send nothing, which shows that an unknown type keeps the caller's feeder type.
    EXPECT_EQ(SendScanTypeOfSheet(scanner, c.sheetType, c.operationID, 99), c.feederType);
    EXPECT_EQ(Firsts(scanner, "SetScanType"), c.scanType);
    EXPECT_EQ(Firsts(scanner, "SetManuscriptType"), c.manuscript);
    EXPECT_EQ(Firsts(scanner, "SetAutoMode"), c.autoMode);
}

// Type 8 is the one that depends on the operation: 6 sends automatic mode 2 and 0 sends 1. It is
// also the only known type that sends no manuscript type.
INSTANTIATE_TEST_SUITE_P(Table, ScanTypeTest,
    ::testing::Values(ScanTypeCase {0, 0, 0, {0}, {0}, {0}}, ScanTypeCase {1, 0, 0, {0}, {1}, {0}},
        ScanTypeCase {2, 0, 2, {2}, {1}, {0}}, ScanTypeCase {3, 0, 2, {2}, {2}, {0}},
        ScanTypeCase {4, 0, 2, {2}, {0}, {0}}, ScanTypeCase {5, 0, 0, {0}, {4}, {0}},
        ScanTypeCase {6, 0, 1, {1}, {0}, {0}}, ScanTypeCase {7, 0, 1, {1}, {6}, {0}},
        ScanTypeCase {8, 6, 3, {3}, {}, {2}}, ScanTypeCase {8, 0, 3, {3}, {}, {1}}, ScanTypeCase {9, 0, 99, {}, {}, {}},
        ScanTypeCase {-1, 0, 99, {}, {}, {}}));

TEST(ScanActionSettings, SettersFollowInTheirFixedOrder)
{
    auto info = Record(6);
    PassSettings pass;
    pass.calledOneClick = true;
    const auto scanner = Send(info, pass);
    const std::vector<QString> expected {"SetScanType", "SetManuscriptType", "SetAutoMode", "SetSize", "SetCustomRect",
        "SetDuplex", "SetOrientation", "SetRotateRearImage", "SetResolution", "SetMoire", "SetOutline", "SetPreview",
        "SetPullPush", "SetColorMode", "SetBrightness", "SetThreshold", "SetCalibration", "SetCUBS", "SetCustomGamma",
        "SetSTAD"};
    // Compares the whole sequence, so an added, missing or moved setter fails here. SetJpegQuality
    // is absent because high-speed crop is off.
    EXPECT_EQ(scanner.names(), expected);
}

struct PassCase {
    const char* name;
    int sheetType;
    int operationID;
    bool highSpeedCrop;
    bool calledOneClick;
    bool prevent;
    std::vector<double> brightness;
    std::vector<double> threshold;
    std::vector<double> gamma;
    std::vector<double> stad;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// PassCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const PassCase& c, std::ostream* out)
{
    *out << c.name;
}

class PassSettingsTest : public ::testing::TestWithParam<PassCase> { };

TEST_P(PassSettingsTest, BrightnessThresholdGammaAndShowThrough)
{
    const PassCase c = GetParam();
    auto info = Record(c.sheetType);
    // Only the tested type's entry is changed, so the document type must be a valid index here.
    info.scanInfo.typeInfo[static_cast<std::size_t>(c.sheetType)].prevent = c.prevent;
    PassSettings pass;
    pass.operationID = c.operationID;
    pass.highSpeedCrop = c.highSpeedCrop;
    pass.calledOneClick = c.calledOneClick;
    const auto scanner = Send(info, pass);
    EXPECT_EQ(Firsts(scanner, "SetBrightness"), c.brightness);
    EXPECT_EQ(Firsts(scanner, "SetThreshold"), c.threshold);
    EXPECT_EQ(Firsts(scanner, "SetCustomGamma"), c.gamma);
    EXPECT_EQ(Firsts(scanner, "SetSTAD"), c.stad);
}

// Types 2, 3 and 8 send 0 and 72 in place of the record's 40 and 128. Type 8 sets the gamma twice,
// ending in 1 only for a one-click run with operation 6 and otherwise in 0. Prevent turns the
// show-through value of a document from 1 to 2, but a photo in high-speed crop keeps 3. Type 5 in
// high-speed crop sends no SetSTAD.
INSTANTIATE_TEST_SUITE_P(Table, PassSettingsTest,
    ::testing::Values(PassCase {"automatic copy", 8, 6, false, true, false, {0}, {72}, {1, 1}, {1}},
        PassCase {"automatic save", 8, 0, false, true, false, {0}, {72}, {1, 0}, {0}},
        PassCase {"automatic push scan with the copy number", 8, 6, false, false, false, {0}, {72}, {1, 0}, {0}},
        PassCase {"film", 3, 0, false, true, false, {0}, {72}, {0}, {3}},
        PassCase {"film in high-speed crop", 2, 0, true, false, false, {0}, {72}, {0}, {3}},
        PassCase {"prevent", 0, 0, false, true, true, {40}, {128}, {1}, {2}},
        PassCase {"document", 0, 0, false, true, false, {40}, {128}, {1}, {1}},
        PassCase {"photo", 1, 0, false, true, false, {40}, {128}, {1}, {3}},
        PassCase {"feeder", 6, 0, false, true, false, {40}, {128}, {1}, {1}},
        PassCase {"high-speed crop document", 0, 0, true, false, false, {40}, {128}, {0}, {1}},
        PassCase {"high-speed crop photo", 1, 0, true, false, true, {40}, {128}, {1}, {3}},
        PassCase {"high-speed crop text", 5, 0, true, false, false, {40}, {128}, {0}, {}}));

TEST(ScanActionSettings, HighSpeedCropFixesOutlineAndShadow)
{
    auto info = Record(6);
    PassSettings pass;
    pass.highSpeedCrop = true;
    auto scanner = Send(info, pass);
    EXPECT_EQ(Firsts(scanner, "SetOutline"), std::vector<double> {1});
    // The record asks for shadow 1, so the 0 shows that high-speed crop overrides it.
    EXPECT_EQ(Firsts(scanner, "SetCUBS"), std::vector<double> {0});
    EXPECT_EQ(Firsts(scanner, "SetPullPush"), std::vector<double> {1});

    // With high-speed crop off the record decides: sharpness 0 and shadow 1 are sent as they
    // stand, the reverse of the fixed pair above.
    pass.highSpeedCrop = false;
    info.scanInfo.typeInfo[6].sharpness = 0;
    info.scanInfo.typeInfo[6].shadow = 1;
    scanner = Send(info, pass);
    EXPECT_EQ(Firsts(scanner, "SetOutline"), std::vector<double> {0});
    EXPECT_EQ(Firsts(scanner, "SetCUBS"), std::vector<double> {1});
    EXPECT_TRUE(Firsts(scanner, "SetJpegQuality").empty()) << "quality is sent in high-speed crop only";
}

struct JpegCase {
    bool autoSave;
    int saveKind;
    int jpegQuality;
    double sent;
};

class JpegQualityTest : public ::testing::TestWithParam<JpegCase> { };

TEST_P(JpegQualityTest, HighSpeedCropQuality)
{
    const JpegCase c = GetParam();
    auto info = Record(6);
    info.autoSave = c.autoSave;
    info.jpegQuality = static_cast<std::int16_t>(c.jpegQuality);
    PassSettings pass;
    pass.highSpeedCrop = true;
    pass.currentSaveKind = c.saveKind;
    EXPECT_EQ(Firsts(Send(info, pass), "SetJpegQuality"), std::vector<double> {c.sent});
}

// For automatic JPEG saving the scale runs backwards: record values 0, 1 and 2 are sent as 3, 2
// and 1, and an unknown 7 as 0. For PDF or without automatic saving 1 is sent; those rows use
// quality 0, which would otherwise give 3.
INSTANTIATE_TEST_SUITE_P(Table, JpegQualityTest,
    ::testing::Values(JpegCase {true, kKindJPEG, 0, 3}, JpegCase {true, kKindJPEG, 1, 2},
        JpegCase {true, kKindJPEG, 2, 1}, JpegCase {true, kKindJPEG, 7, 0}, JpegCase {true, kKindPDF, 0, 1},
        JpegCase {false, kKindJPEG, 0, 1}));

TEST(ScanActionSettings, SizeFollowsStitchAutomaticFeedingAndTheSizeCount)
{
    auto info = Record(0);
    info.scanInfo.typeInfo[0].nowMerge = 1;
    info.scanInfo.typeInfo[0].sheetSize_Merge = 9;
    auto scanner = Send(info, {});
    // The stitch size 9 replaces the plain sheet size 12 while nowMerge is set, and no custom
    // rectangle follows it.
    EXPECT_EQ(scanner.argsOf("SetSize"), (std::vector<std::vector<double>> {{9, 0}}));
    EXPECT_TRUE(scanner.argsOf("SetCustomRect").empty());

    info = Record(6);
    info.scanInfo.typeInfo[6].nowADFAuto = 1;
    info.scanInfo.typeInfo[6].sheetSize_ADFAuto = 4;
    // A size count of -1 means that sizes are not supported, so size 4 must not be sent even
    // though automatic feeding selects it.
    info.scanInfo.typeInfo[6].numSizes_ADFAuto = -1;
    scanner = Send(info, {});
    EXPECT_TRUE(scanner.argsOf("SetSize").empty()) << "the size is not supported";
    EXPECT_EQ(Firsts(scanner, "SetDuplex"), std::vector<double> {1});
    EXPECT_EQ(Firsts(scanner, "SetRotateRearImage"), std::vector<double> {2});

    info = Record(0);
    info.scanInfo.typeInfo[0].numSizes = -1;
    scanner = Send(info, {});
    EXPECT_TRUE(scanner.argsOf("SetSize").empty());
    EXPECT_TRUE(scanner.argsOf("SetCustomRect").empty());
    EXPECT_EQ(Firsts(scanner, "SetResolution"), std::vector<double> {300}) << "the other setters are still sent";

    info = Record(0);
    info.scanInfo.typeInfo[0].sheetSizeCustom = platform::Rect {20, 10, 2970, 2100};
    scanner = Send(info, {});
    // Has to be an ASSERT, as front() on an empty list below would be undefined.
    ASSERT_EQ(scanner.argsOf("SetCustomRect").size(), 1u);
    const auto rect = scanner.argsOf("SetCustomRect").front();
    // The record's rectangle is given as top, left, bottom, right in tenths, while the setter
    // takes left, top, right, bottom in whole units: {20, 10, 2970, 2100} becomes 1, 2, 210, 297.
    EXPECT_FLOAT_EQ(rect[0], 1.0f);
    EXPECT_FLOAT_EQ(rect[1], 2.0f);
    EXPECT_FLOAT_EQ(rect[2], 210.0f);
    EXPECT_FLOAT_EQ(rect[3], 297.0f);
}

TEST(ScanActionSettings, PushScanColourComesFromTheRequest)
{
    auto info = Record(0);
    info.scanInfo.typeInfo[0].color = 2;
    PassSettings pass;
    pass.calledOneClick = false;
    pass.pushScanColorMode = 0;
    EXPECT_EQ(Firsts(Send(info, pass), "SetColorMode"), std::vector<double> {0});
    // A request of 3 is sent as 1, not passed through. The record's colour 2 appears only once
    // calledOneClick is set, and the request is then ignored.
    pass.pushScanColorMode = 3;
    EXPECT_EQ(Firsts(Send(info, pass), "SetColorMode"), std::vector<double> {1});
    pass.calledOneClick = true;
    EXPECT_EQ(Firsts(Send(info, pass), "SetColorMode"), std::vector<double> {2});
}

TEST(ScanActionSettings, CalibrationByOperation)
{
    const auto info = Record(0);
    // Operations 6 and 9 have calibration values of their own, 1 and 2; 0 and 1 stand for the
    // remaining operations, which send 0.
    for (const auto& [operation, sent] : std::vector<std::pair<int, double>> {{6, 1}, {9, 2}, {0, 0}, {1, 0}}) {
        PassSettings pass;
        pass.operationID = operation;
        EXPECT_EQ(Firsts(Send(info, pass), "SetCalibration"), std::vector<double> {sent}) << operation;
    }
}

TEST(ScanActionSettings, OutOfRangeDocumentTypeUsesTheFirstType)
{
    auto info = Record(0);
    // The other entries keep 300, so a sent 150 can only come from the first one.
    info.scanInfo.typeInfo[0].resolution = 150;
    info.scanInfo.sheetType = 42;
    const auto scanner = Send(info, {});
    EXPECT_EQ(Firsts(scanner, "SetResolution"), std::vector<double> {150});
}

} // namespace orvello::test
