// The size a user picks is the size scanned: A5 chosen in the flatbed's scan
// settings is what the scan panel shows, and the page scanned and saved is
// an A5 sheet at the resolution chosen.
#include "JourneySupport.h"

#include "app/AppDelegate.h"
#include "browser/BrowserController.h"
#include "browser/ScanViewMgr.h"
#include "browser/imagelist/ImageListView.h"
#include "core/settings/MFPGlobal.h"
#include "core/settings/Titles.h"
#include "dialogs/mfpSavePCDlog.h"
#include "pictureview/mfpPicView.h"
#include "pictureview/mfpPicViewManage.h"
#include "scanning/ScanDlog.h"
#include "scanning/modes/mfpPicViewControl_BOOK.h"
#include "uikit/ImageCustomButton.h"
#include "uikit/MMButton.h"

#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <cmath>

namespace journey {
namespace {

// The expected pixels follow from these: 148 mm * 75 / 25.4 is about 437 across, and 210 mm * 75 /
// 25.4 about 620 down.
constexpr int kDpi = 75;
constexpr double kMMPerInch = 25.4;
constexpr double kA5WidthMM = 148;
constexpr double kA5HeightMM = 210;

// The dialog's visible pop-up that offers the item `text`.
QComboBox* comboOffering(QWidget* window, const QString& text)
{
    // Hidden pop-ups are passed over, since a user couldn't open them; of several that match, the
    // first found is answered.
    for (QComboBox* combo : window->findChildren<QComboBox*>())
        if (combo->isVisible() && combo->findText(text) >= 0)
            return combo;
    return nullptr;
}

// In the flatbed settings: "A5" from the size pop-up, the low resolution, OK.
void chooseA5(QWidget* window)
{
    QComboBox* sizes = comboOffering(window, QStringLiteral("A5"));
    ASSERT_NE(sizes, nullptr) << "the flatbed offers A5";
    userChoose(sizes, sizes->findText(QStringLiteral("A5")));
    // The title is built by the program's own function, so it matches the entry in whatever form
    // the pop-up shows it. The pop-up is looked up after the size has been chosen, as the dialog
    // then stands.
    const QString low = core::mfp_Util_MakeResolutionTitle(kDpi);
    QComboBox* resolutions = comboOffering(window, low);
    ASSERT_NE(resolutions, nullptr);
    userChoose(resolutions, resolutions->findText(low));
    pressDefaultButton(window);
}

TEST_F(Journey, A5ChosenInTheScanSettingsIsScannedAndSavedAsAnA5Page)
{
    QString saveFolder;
    bool chosen = false;
    // Runs from a timer while the journey waits, once for a modal window that comes up, and tells
    // the dialogs apart by comparing window pointers.
    answerModals([&](QWidget* window) {
        auto* flatbed = qobject_cast<scanning::mfpScanDlogDelegate*>(core::gMFPGlobal.sharedScanDlog);
        if (flatbed && window == flatbed->window()) {
            chooseA5(window);
            // A failed ASSERT leaves only chooseA5 and returns nothing, so the failure state of
            // the test tells whether it got through. An earlier failure counts as well and leaves
            // the dialog to be closed.
            chosen = !::testing::Test::HasFailure();
            return chosen; // else closed unchanged
        }
        if (auto* save = dialogs::mfpSavePCDlog::shared(); save && window == save->panel()) {
            // Read before the button is pressed; saveCheckedAsJpeg holds a reference to this
            // string and waits for it to be filled.
            saveFolder = save->mGetDestPath();
            return pressDefaultButton(window);
        }
        return false; // "scan more?": No
    });
    run([&] {
        core::MainMenuWindow* menu = core::AppDelegate::sharedAppDelegate()->window();
        ASSERT_TRUE(menu && menu->isVisible());
        userClick(menu->oScanButtons[0]);
        auto& browser = browser::BrowserController::sharedBrowserController();
        ASSERT_TRUE(waitUntil([&browser] { return browser.isVisible(); }, 5000));
        browser::ScanViewMgr* panel = browser.scanViewMgr();
        ASSERT_NE(panel, nullptr);

        userClick(panel->setupButton());
        // The flag is set by the modal handler above, so this wait ends when the settings have
        // been answered.
        ASSERT_TRUE(waitUntil([&] { return chosen; }, 20000)) << "A5 chosen in the scan settings";
        EXPECT_TRUE(waitUntil([&] { return panel->sizeString()->text() == QStringLiteral("A5"); }, 3000))
            << "the scan panel shows " << panel->sizeString()->text().toStdString();

        browser::ImageListView* strip = browser::ImageListView::sharedImageListView();
        ASSERT_NE(strip, nullptr);
        // The arrival is measured against this count, so the strip need not be empty at the start.
        const int before = strip->imageCount();
        userClick(panel->scanButton());
        ASSERT_TRUE(
            waitUntil([&] { return strip->imageCount() == before + 1 && panel->scanButton()->isEnabled(); }, 60000))
            << "the page arrives in the strip";
        auto* book = dynamic_cast<scanning::modes::mfpPicViewControl_BOOK*>(
            pictureview::mfpPicViewManage::shared().mGetViewController(1));
        ASSERT_NE(book, nullptr);
        ASSERT_NE(book->mGetContentView(), nullptr);

        const QImage saved(saveCheckedAsJpeg(*book->mGetContentView(), saveFolder));
        ASSERT_FALSE(saved.isNull());
        EXPECT_NEAR(saved.width(), kA5WidthMM * kDpi / kMMPerInch, 1.0);
        EXPECT_NEAR(saved.height(), kA5HeightMM * kDpi / kMMPerInch, 1.0);
        // Stops here on zero, because the next lines divide by it.
        ASSERT_GT(saved.dotsPerMeterX(), 0) << "the file says its resolution";
        // At 75 dpi a metre holds about 2953 dots, so 437 pixels come to 437000 / 2953, about
        // 148.0 mm; one pixel is about 0.34 mm, inside the tolerance of 0.5.
        EXPECT_NEAR(saved.width() * 1000.0 / saved.dotsPerMeterX(), kA5WidthMM, 0.5) << "it prints as an A5 sheet";
        EXPECT_NEAR(saved.height() * 1000.0 / saved.dotsPerMeterY(), kA5HeightMM, 0.5);
    });
}

} // namespace
} // namespace journey
