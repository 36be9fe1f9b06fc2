// The desktop session ends while a scanned page is unsaved: the program asks
// the quit question when the session manager lets it, and Cancel keeps the
// session (and the page).
#include "JourneySupport.h"

#include "app/AppController.h"
#include "app/AppDelegate.h"
#include "app/AppDelegateBridge.h"
#include "app/SessionEnd.h"
#include "browser/BrowserController.h"
#include "browser/ScanViewMgr.h"
#include "browser/imagelist/ImageListView.h"
#include "core/settings/MFPGlobal.h"
#include "platform/foundation/AlertPresenter.h"
#include "platform/foundation/StringTable.h"
#include "uikit/ImageCustomButton.h"
#include "uikit/MMButton.h"

#include <QAbstractButton>

namespace journey {
namespace {

// Plays the session manager's part with a fixed answer: allowsInteraction returns what the
// constructor was given, and cancel leaves its mark in m_cancelled. Nothing sets that flag back,
// so a test that ends the session twice needs a fresh object for the second time.
class TestSessionEnd : public core::SessionEndRequest {
public:
    explicit TestSessionEnd(bool interaction)
        : m_interaction(interaction)
    {
    }
    bool allowsInteraction() override
    {
        ++m_asked;
        return m_interaction;
    }
    void cancel() override { m_cancelled = true; }

    bool m_interaction;
    int m_asked = 0;
    bool m_cancelled = false;
};

// Collects the regular files below the scan folder at any depth. With the error_code a folder that
// can't be opened gives an empty list instead of an exception, which is why the tests assert that
// the list is not empty before they rely on it.
std::vector<fs::path> pageFiles()
{
    std::vector<fs::path> pages;
    std::error_code ec;
    const fs::path folder = fs::path(core::gMFPGlobal.scanTempDir.pathNSStr.toStdString()) / "SCN_MFP";
    for (const auto& entry : fs::recursive_directory_iterator(folder, ec)) {
        if (entry.is_regular_file())
            pages.push_back(entry.path());
    }
    return pages;
}

// A flatbed page scanned from the main menu's Scan button, left unsaved; answers its page files.
std::vector<fs::path> scanAPageFromTheMainMenu()
{
    core::MainMenuWindow* menu = core::AppDelegate::sharedAppDelegate()->window();
    userClick(menu->oScanButtons[0]);
    auto& browser = browser::BrowserController::sharedBrowserController();
    EXPECT_TRUE(waitUntil([&browser] { return browser.isVisible(); }, 10000));
    browser::ScanViewMgr* panel = browser.scanViewMgr();
    if (!panel)
        return {};
    userClick(panel->scanButton());
    browser::ImageListView* strip = browser::ImageListView::sharedImageListView();
    // The count must be exactly 1, so this works only from an empty strip; the button being
    // enabled again shows that the run has ended, not just that a page has come in.
    EXPECT_TRUE(
        waitUntil([&] { return strip && strip->imageCount() == 1 && panel->scanButton()->isEnabled(); }, 60000));
    return pageFiles();
}

} // namespace

TEST_F(Journey, TheSessionsEndAsksAboutAnUnsavedPageAndCancelKeepsIt)
{
    // The quit question is answered Cancel, then OK.
    auto alerts = std::make_shared<platform::ScriptedAlertPresenter>(0);
    alerts->queueAnswer(0);
    alerts->queueAnswer(1);
    platform::SetAlertPresenter(alerts);
    // Counts by message text, so other alerts shown meanwhile don't disturb the totals.
    const auto questions = [&alerts] {
        int asked = 0;
        for (const platform::AlertRequest& alert : alerts->shown())
            asked += alert.message == platform::LocalizedString("IDS_ERROR2_MSG_5") ? 1 : 0;
        return asked;
    };
    // Returning false makes the modal handler reject the dialog.
    answerModals([](QWidget*) { return false; }); // "scan more?": No
    run([&] {
        // The paths are taken before the session ends; once the files are removed there would be
        // nothing left to list, and the checks below need the names.
        const std::vector<fs::path> pages = scanAPageFromTheMainMenu();
        ASSERT_FALSE(pages.empty());
        core::mfpAppDelegate& controller = core::AppDelegateBridge::sharedAppDelegateBridge().controller();

        TestSessionEnd cancelled(true);
        core::CommitDataAtSessionEnd(controller, cancelled);
        EXPECT_EQ(questions(), 1) << "the quit question is asked";
        EXPECT_TRUE(cancelled.m_cancelled) << "Cancel keeps the session";
        for (const fs::path& page : pages)
            EXPECT_TRUE(fs::exists(page)) << page;

        // A second object, because m_cancelled of the first is already true.
        TestSessionEnd accepted(true);
        core::CommitDataAtSessionEnd(controller, accepted);
        EXPECT_EQ(questions(), 2);
        EXPECT_FALSE(accepted.m_cancelled);
        for (const fs::path& page : pages)
            EXPECT_FALSE(fs::exists(page)) << page << " is given up as Quit's OK gives it up";
        // The count was 1 after Cancel and 2 after OK; still 2 after this call means that the
        // answer already given covers the quit.
        EXPECT_TRUE(controller.mApplCanQuit()) << "the quit that follows does not ask again";
        EXPECT_EQ(questions(), 2);
    });
    // The presenter is global to the process, so the scripted one is taken out before another test
    // starts.
    platform::SetAlertPresenter(nullptr);
}

// Without leave to ask, the page is given up as the quit question's OK gives it up.
TEST_F(Journey, ASessionEndThatAllowsNoQuestionGivesThePageUp)
{
    auto alerts = std::make_shared<platform::ScriptedAlertPresenter>(0);
    platform::SetAlertPresenter(alerts);
    answerModals([](QWidget*) { return false; });
    run([&] {
        const std::vector<fs::path> pages = scanAPageFromTheMainMenu();
        ASSERT_FALSE(pages.empty());
        TestSessionEnd silent(false);
        core::CommitDataAtSessionEnd(core::AppDelegateBridge::sharedAppDelegateBridge().controller(), silent);
        EXPECT_FALSE(silent.m_cancelled);
        for (const fs::path& page : pages)
            EXPECT_FALSE(fs::exists(page)) << page;
    });
    // Looked at after run has returned, so alerts raised while the program was quitting are
    // covered too; the shared pointer held here keeps their record.
    for (const platform::AlertRequest& alert : alerts->shown())
        EXPECT_NE(alert.message, platform::LocalizedString("IDS_ERROR2_MSG_5"))
            << "no quit question, at the session's end nor at the quit after it";
    platform::SetAlertPresenter(nullptr);
}

} // namespace journey
