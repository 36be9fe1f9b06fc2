// Window places as a user meets them on a desktop whose window manager
// frames the windows (and on the offscreen platform, where nothing frames
// them): the browser stays where the user put it across scans and when it is
// closed and shown again, and every place the program stores comes back
// exactly at the next start.
#include "DesktopTestMain.h"
#include "JourneySupport.h"

#include "app/AppDelegate.h"
#include "browser/BrowserController.h"
#include "browser/ScanViewMgr.h"
#include "browser/imagelist/ImageListView.h"
#include "dialogs/mfpSavePCDlog.h"
#include "pictureview/mfpPicView.h"
#include "uikit/ImageCustomButton.h"
#include "uikit/MMButton.h"

#include <QRect>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>

QT_BEGIN_NAMESPACE
inline void PrintTo(const QRect& rect, std::ostream* out)
{
    *out << rect.x() << "," << rect.y() << " " << rect.width() << "x" << rect.height();
}
QT_END_NAMESPACE

namespace journey {
namespace {

// Where a window is: its frame, as the user sees it, and the window inside.
struct Place {
    QRect frame;
    QRect window;
    bool operator==(const Place&) const = default;
};

void PrintTo(const Place& place, std::ostream* out)
{
    *out << "frame ";
    PrintTo(place.frame, out);
    *out << ", window ";
    PrintTo(place.window, out);
}

Place placeOf(const QWidget* window)
{
    return {window->frameGeometry(), window->geometry()};
}

class WindowPlaces : public Journey {
protected:
    void SetUp() override
    {
        if (!orvello::test::NoWindowManagerReason().empty())
            GTEST_SKIP() << orvello::test::NoWindowManagerReason();
        Journey::SetUp();
        m_alerts = showAlertsAsWindows();
        // The save dialog: Save into the folder it offers; "scan more?": No.
        answerModals([this](QWidget* window) {
            if (auto* save = dialogs::mfpSavePCDlog::shared(); save && window == save->panel()) {
                m_saveFolder = save->mGetDestPath();
                return pressDefaultButton(window);
            }
            return answersUnsavedPagesQuestion(window);
        });
    }

    QString m_saveFolder;

private:
    std::shared_ptr<void> m_alerts;
};

core::MainMenuWindow* mainMenu()
{
    return core::AppDelegate::sharedAppDelegate()->window();
}

// The user drags `window` by its title bar until its frame's top left is at `to`.
Place userMoves(QWidget* window, QPoint to)
{
    window->move(to);
    EXPECT_TRUE(waitUntil([&] { return window->frameGeometry().topLeft() == to; }, 5000))
        << "the window goes to " << to.x() << "," << to.y();
    settle(300);
    return placeOf(window);
}

// One more page, checked, through the browser's Scan button.
void scanAnotherPage()
{
    auto& browser = browser::BrowserController::sharedBrowserController();
    browser::ImageListView* strip = browser::ImageListView::sharedImageListView();
    const int before = strip->imageCount();
    userClick(browser.scanViewMgr()->scanButton());
    EXPECT_TRUE(waitUntil(
        [&] { return strip->imageCount() == before + 1 && browser.scanViewMgr()->scanButton()->isEnabled(); }, 60000))
        << "the page arrives";
    settle(300);
}

// The browser closed with its close box and shown again from the main menu's first scan button.
void closeAndShowAgain()
{
    QWidget* browser = browserWindow();
    browser->close();
    ASSERT_TRUE(waitUntil([&] { return !browser->isVisible() && mainMenu()->isVisible(); }, 5000));
    settle(300);
    userClick(mainMenu()->oScanButtons[0]);
    ASSERT_TRUE(waitUntil([&] { return browser->isVisible(); }, 5000));
    settle(500);
}

TEST_F(WindowPlaces, TheBrowserStaysWhereTheUserPutItAcrossScansAndWhenShownAgain)
{
    run([&] {
        ASSERT_NE(scanOneCheckedFlatbedPage(), nullptr);
        const Place put = userMoves(browserWindow(), {60, 90});
        for (int scan = 1; scan <= 3; ++scan) {
            scanAnotherPage();
            EXPECT_EQ(placeOf(browserWindow()), put) << "after scan " << scan;
        }
        // A save run takes the title bar's buttons away while it writes.
        EXPECT_FALSE(saveCheckedAsJpeg(*shownGrid(), m_saveFolder).isEmpty());
        settle(500);
        EXPECT_EQ(placeOf(browserWindow()), put) << "after saving";
        for (int shown = 1; shown <= 3; ++shown) {
            closeAndShowAgain();
            EXPECT_EQ(placeOf(browserWindow()), put) << "shown again " << shown << " times";
        }
        userQuit();
    });
}

TEST_F(WindowPlaces, TheMainMenuAndTheBrowserComeBackWhereTheyWereAtTheNextStart)
{
    Place menuPut;
    Place browserPut;
    run([&] {
        menuPut = userMoves(mainMenu(), {80, 40});
        ASSERT_NE(scanOneCheckedFlatbedPage(), nullptr);
        browserPut = userMoves(browserWindow(), {200, 210});
        userQuit();
    });
    run([&] {
        settle(500);
        EXPECT_EQ(placeOf(mainMenu()), menuPut) << "the main-menu window";
        userClick(mainMenu()->oScanButtons[0]);
        ASSERT_TRUE(waitUntil([] { return browserWindow()->isVisible(); }, 5000));
        settle(500);
        EXPECT_EQ(placeOf(browserWindow()), browserPut) << "the browser";
        userQuit();
    });
}

} // namespace
} // namespace journey
