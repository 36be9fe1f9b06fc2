/*
 * Checks what the program reports about SANE's test device: the device list, its sources, colour
 * modes and resolutions, and the option values it opens with. The fixture cases build a
 * SaneLibrary before they list, read or open anything. The last case needs a process in which SANE
 * has not started, so it hands its verdict back as an exit code.
 */
#include "ScannerFixture.h"

#include "platform/acquira/SaneDevice.h"
#include "platform/acquira/SaneLibrary.h"
#include "platform/acquira/ScannerCapabilities.h"

#include <algorithm>

namespace orvello::test {
namespace {

using namespace platform::acquira;

using CapabilitiesTest = ScannerTest;

TEST_F(CapabilitiesTest, ListsTheTestDeviceWithItsOptions)
{
    // Declared first, so it is destroyed last and outlives the listing and reading calls below.
    SaneLibrary library;
    ASSERT_TRUE(library.isReady());
    const auto devices = ListScanners();
    ASSERT_EQ(devices.size(), 1u);
    EXPECT_EQ(devices[0].name, "test:0");

    platform::OSErr error = platform::noErr;
    const auto caps = ReadCapabilities("test", &error);
    ASSERT_TRUE(caps) << error;
    // source() answers null for a kind the device lacks, as the Duplex check shows, so both
    // pointers are asserted before they are read.
    const ScannerSource* flatbed = caps->source(SourceKind::Flatbed);
    const ScannerSource* feeder = caps->source(SourceKind::Feeder);
    ASSERT_NE(flatbed, nullptr);
    ASSERT_NE(feeder, nullptr);
    EXPECT_EQ(feeder->name, "Automatic Document Feeder");
    EXPECT_EQ(caps->source(SourceKind::Duplex), nullptr);
    EXPECT_DOUBLE_EQ(flatbed->maxWidthMM, 300.0);
    EXPECT_DOUBLE_EQ(flatbed->maxHeightMM, 300.0);
    EXPECT_TRUE(caps->colour);
    EXPECT_TRUE(caps->grey);
    EXPECT_TRUE(caps->lineart) << "1-bit grey stands in for line art";
    EXPECT_EQ(caps->minResolution, 1);
    EXPECT_EQ(caps->maxResolution, 1200);
    // Only asks that these usual steps are among the resolutions; the list may hold others.
    for (int dpi : {75, 150, 300, 600, 1200})
        EXPECT_NE(std::find(caps->resolutions.begin(), caps->resolutions.end(), dpi), caps->resolutions.end()) << dpi;
}

TEST_F(CapabilitiesTest, UnknownDeviceAnswersAnError)
{
    SaneLibrary library;
    platform::OSErr error = platform::noErr;
    // The configuration yields one device, test:0, so this name matches nothing. The empty result
    // and the changed error code are both required.
    EXPECT_FALSE(ReadCapabilities("test:5", &error));
    EXPECT_NE(error, platform::noErr);
}

TEST_F(CapabilitiesTest, BuiltInScannerIsA4ColourAt300Dpi)
{
    SaneLibrary library;
    // dll.conf names the backends SANE loads, so this single line keeps real scanners out of the
    // tests.
    EXPECT_EQ(readFile(SaneLibrary::BuiltInConfigFolder() / "dll.conf"), "test\n");
    int result = -1;
    auto device = SaneDevice::open("test", &result);
    ASSERT_TRUE(device);
    EXPECT_EQ(device->getString("mode"), "Color");
    EXPECT_EQ(device->getNumber("resolution"), 300.0);
    EXPECT_EQ(device->getNumber("depth"), 8.0);
    EXPECT_EQ(device->getNumber("br-x"), 210.0);
    EXPECT_EQ(device->getNumber("br-y"), 297.0);
}

} // namespace
} // namespace orvello::test

namespace orvello::test {
namespace {

// Without SANE_CONFIG_DIR and without any device in the user's configuration,
// the program falls back to the built-in test scanner. Runs in a fresh copy of
// the test program, where SANE has not been started yet.
void startWithoutConfiguration()
{
    ::unsetenv("SANE_CONFIG_DIR");
    TempDir empty; // SANE also reads ./dll.conf
    std::filesystem::current_path(empty.path());
    platform::acquira::SaneLibrary library;
    // The variable was removed above, so a value found here was set while the library was being
    // built.
    const char* chosen = std::getenv("SANE_CONFIG_DIR");
    if (!chosen) {
        // This machine has a scanner of its own: nothing to fall back from.
        std::_Exit(library.isReady() ? 0 : 1);
    }
    const bool builtIn = std::filesystem::path(chosen) == platform::acquira::SaneLibrary::BuiltInConfigFolder();
    const auto devices = platform::acquira::ListScanners();
    std::_Exit(builtIn && devices.size() == 1 && devices[0].name == "test:0" ? 0 : 1);
}

TEST(BuiltInScannerDeathTest, TakenWhenNoScannerIsConfigured)
{
    // The threadsafe style starts the test program again for the child. A plain fork would inherit
    // a SANE already started by earlier tests.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(startWithoutConfiguration(), ::testing::ExitedWithCode(0), "");
}

} // namespace
} // namespace orvello::test
