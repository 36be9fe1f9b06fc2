// The preferences file as the running program writes it: what one user
// action stores reaches the file in one replacement.
#include "JourneySupport.h"

#include "oneclick/settings/TaskSettingsWindow.h"
#include "support/RenameCounter.h"

#include <QComboBox>
#include <QPushButton>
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

// Apply in the task settings window stores the task, its recent names and,
// for Mail, the mail programs: one write.
TEST_F(Journey, ApplyingTaskSettingsStoresThemInOneWrite)
{
    const struct {
        const char* task;
        int button;
    } cases[] = {{"Save", 0}, {"Mail", 3}};
    const fs::path settings = home() / ".config/orvello";
    run([&] {
        fs::create_directories(settings);
        orvello::test::RenameCounter renames(settings, "Preferences.plist");
        ASSERT_TRUE(renames.watching());
        for (const auto& c : cases) {
            SCOPED_TRACE(c.task);
            oneclick::settings::TaskSettingsWindow* window = openTaskSettings(c.button);
            ASSERT_NE(window, nullptr);
            QComboBox* resolutions = window->resolutionPopup();
            ASSERT_GT(resolutions->count(), 1);
            userChoose(resolutions, resolutions->currentIndex() == 0 ? 1 : 0);
            renames.take();
            userClick(window->applyButton());
            EXPECT_EQ(renames.take(), 1);
            userClick(window->cancelButton());
            ASSERT_TRUE(waitUntil([window] { return !window->isVisible(); }, 2000));
        }
    });
}

} // namespace
} // namespace journey
