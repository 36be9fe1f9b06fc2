/*
 * Checks how the command line decides the start mode. Evaluating the arguments yields a normal
 * start, a push scan or a start with a folder, along with the values decoded from `name:value`
 * arguments. A separate step comes before it: a pending push-scan request is turned into just such
 * arguments, unless the user named a folder.
 */
#include "core/launch/LaunchArguments.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

using namespace core;

TEST(LaunchArguments, EvaluatesPushScanAndDeviceButtonStarts)
{
    orvello::test::TempDir dir;
    const std::string request = dir.write("ORPS.20261216093015.plist", "x").string();
    struct Case {
        std::vector<std::string> arguments;
        int launchMode;
        int deviceButtonTaskEvent;
        int colorMode;
        int docType;
        int operationID;
    };
    // Builds a complete push-scan vector, so that each case below varies only the three numbers.
    const auto push = [&](std::string scanType, std::string event, std::string documentType) {
        return std::vector<std::string> {"driver:test", "scantype:" + scanType, "eventtype:" + event,
            "documenttype:" + documentType, "orps:" + request};
    };
    // Events 1 to 4 give operations 0 to 3, so event 4 gives 3. Document types 1 to 5 give 0, 1,
    // 3, 4 and 2: the last three do not follow the number. Scan type 0 is no push scan; its event
    // goes to the device-button field and the rest stays at 0.
    const Case cases[] = {
        {{"/usr/bin/orvello"}, kLaunchNormal, 0, 0, 0, 0},
        {push("0", "7", "1"), kLaunchNormal, 7, 0, 0, 0}, // a device-button task for the one-click mode
        {push("1", "2", "1"), kLaunchPushScan, 0, 0, 0, 1},
        {push("2", "1", "2"), kLaunchPushScan, 0, 1, 1, 0}, // scan type 2: colour
        {push("1", "4", "3"), kLaunchPushScan, 0, 0, 3, 3}, {push("1", "3", "4"), kLaunchPushScan, 0, 0, 4, 2},
        {push("1", "1", "5"), kLaunchPushScan, 0, 0, 2, 0},
        {push("1", "9", "5"), kLaunchPushScan, 0, 0, 2, 0}, // another event leaves the operation
        {push("1", "3", "0"), kLaunchPushScan, 0, 0, 0, 0}, // document types outside 1–5 keep both at 0
        {push("1", "3", "6"), kLaunchPushScan, 0, 0, 0, 0},
        {push("12", "12", "1"), kLaunchPushScan, 0, 0, 0, 0}, // "scantype:12" is scan type 1, event 12
        {push("x", "3", "1"), kLaunchNormal, 0, 0, 0, 0}, // no digit: not a push scan
        {{"scantype:1", "eventtype:1"}, kLaunchNormal, 0, 0, 0, 0}, // no driver
    };
    for (const Case& c : cases) {
        const LaunchFields fields = EvaluateLaunchArguments(c.arguments);
        std::string label;
        for (const std::string& argument : c.arguments)
            label += argument + " ";
        EXPECT_EQ(fields.launchMode, c.launchMode) << label;
        EXPECT_EQ(fields.deviceButtonTaskEvent, c.deviceButtonTaskEvent) << label;
        EXPECT_EQ(fields.pushScanColorMode, c.colorMode) << label;
        EXPECT_EQ(fields.pushScanDocType, c.docType) << label;
        EXPECT_EQ(fields.pushScanOperationID, c.operationID) << label;
        // The request path is checked only for push scans.
        if (c.launchMode == kLaunchPushScan) {
            EXPECT_EQ(fields.pushScanRequestSpec.path(), request) << label;
        }
    }
}

TEST(LaunchArguments, DriverNameKeepsAtMost99Bytes)
{
    // 150 bytes go in and the first 99 are kept; the rest is dropped without an error.
    const LaunchFields fields =
        EvaluateLaunchArguments({"driver:" + std::string(150, 'd'), "scantype:1", "eventtype:1"});
    EXPECT_EQ(fields.driverName, std::string(99, 'd'));
    EXPECT_TRUE(EvaluateLaunchArguments({}).driverName.empty());
}

TEST(LaunchArguments, FolderArgumentShowsAnExistingFolder)
{
    orvello::test::TempDir dir;
    std::filesystem::create_directory(dir / "Scans");
    const std::string folder = (dir / "Scans").string();

    const LaunchFields shown = EvaluateLaunchArguments({"/usr/bin/orvello", "orvfolder:" + folder});
    EXPECT_EQ(shown.launchMode, kLaunchWithFolder);
    EXPECT_EQ(shown.folderArgPath.toStdString(), folder);

    // A folder that does not exist, or an empty name, counts as no folder argument, and the start
    // stays normal.
    EXPECT_EQ(EvaluateLaunchArguments({"orvfolder:" + (dir / "missing").string()}).launchMode, kLaunchNormal);
    EXPECT_EQ(EvaluateLaunchArguments({"orvfolder:"}).launchMode, kLaunchNormal);
    // A push-scan request wins over a folder argument in the same vector.
    EXPECT_EQ(EvaluateLaunchArguments({"driver:test", "scantype:1", "eventtype:1", "orvfolder:" + folder}).launchMode,
        kLaunchPushScan);
}

TEST(LaunchArguments, RequestReplacesTheArgumentsUnlessAFolderIsGiven)
{
    // The values are the request file, the driver name, the scan type, the event and the document
    // type, as the expected arguments show.
    const PushScanRequest request {"/run/user/1/orvello/ORPS.20261216093015.plist", "test", 1, 2, 3};
    const std::vector<std::string> expected {"driver:test", "scantype:1", "eventtype:2", "documenttype:3",
        "orps:/run/user/1/orvello/ORPS.20261216093015.plist"};
    // The request replaces the whole vector, the program's own path included. Code that reads the
    // result must not expect a program name in front.
    EXPECT_EQ(ArgumentsForLaunch({"/usr/bin/orvello"}, request), expected);
    EXPECT_EQ(ArgumentsForLaunch({"/usr/bin/orvello", "orvfolder:"}, request), expected)
        << "an empty folder argument does not cancel the request";
    const std::vector<std::string> withFolder {"/usr/bin/orvello", "orvfolder:/home/u/Pictures"};
    // A named folder wins here, before evaluation, and the arguments pass through unchanged.
    // Within a single vector it is the other way round: there the push scan wins.
    EXPECT_EQ(ArgumentsForLaunch(withFolder, request), withFolder);
    EXPECT_EQ(ArgumentsForLaunch(withFolder, std::nullopt), withFolder);
}
