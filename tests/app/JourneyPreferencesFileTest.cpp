// The preferences file as the running program writes it: what one user
// action stores reaches the file in one replacement.
#include "JourneySupport.h"

#include "support/RenameCounter.h"

#include <gtest/gtest.h>
#include <memory>

namespace journey {
namespace {

// Quitting from the main menu stores the places of the windows, the main
// menu's tab and the state record: one write.
TEST_F(Journey, QuittingStoresTheWindowPlacesAndStateInOneWrite)
{
    const fs::path settings = home() / ".config/orvello";
    std::unique_ptr<orvello::test::RenameCounter> renames;
    run([&] {
        settle(500);
        fs::create_directories(settings);
        renames = std::make_unique<orvello::test::RenameCounter>(settings, "Preferences.plist");
        ASSERT_TRUE(renames->watching());
    });
    ASSERT_NE(renames, nullptr);
    EXPECT_EQ(renames->take(), 1);
}

} // namespace
} // namespace journey
