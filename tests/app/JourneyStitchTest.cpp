// A document larger than the platen: the user makes the photo type a stitch
// type in the scan settings, chooses it in the scan panel, and the stitch
// window scans two halves, which are put in place, cropped and merged into
// one page; saved as JPEG it is one file as wide as the two halves less
// their overlap.
#include "JourneySupport.h"

#include "app/AppDelegate.h"
#include "browser/BrowserController.h"
#include "browser/BrowserWindow.h"
#include "browser/ScanViewMgr.h"
#include "browser/imagelist/ImageListView.h"
#include "browser/taskpanel/TaskButtonArea.h"
#include "core/settings/MFPGlobal.h"
#include "dialogs/mfpSavePCDlog.h"
#include "pictureview/PicGridModel.h"
#include "pictureview/mfpPicView.h"
#include "pictureview/mfpPicViewManage.h"
#include "platform/foundation/StringTable.h"
#include "platform/ingesta/NSImageImporter.h"
#include "scanning/ScanDlog.h"
#include "scanning/merge/MergeWindow.h"
#include "scanning/merge/mfpMergeImageViews.h"
#include "scanning/merge/mfpMergeTrimmingView.h"
#include "scanning/merge/mfpMergeWindowController.h"
#include "scanning/merge/mfpMergeWorkingView.h"
#include "scanning/modes/mfpPicViewControl_BOOK.h"
#include "uikit/ImageCustomButton.h"
#include "uikit/MFPTabButton.h"
#include "uikit/MMButton.h"

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QPushButton>
#include <QTest>

namespace journey {
namespace {

constexpr int kColourDocument = 0;
constexpr int kPhoto = 1;
constexpr int kStitchA3 = 18; // two A4 halves
constexpr int kLowResolution = 75;

// The dialog's pop-up that shows `popup`'s items.
QComboBox* comboShowing(QWidget* window, const uikit::PopupState& popup)
{
    const QStringList titles = popup.titles();
    for (QComboBox* combo : window->findChildren<QComboBox*>()) {
        QStringList items;
        for (int i = 0; i < combo->count(); ++i)
            items << combo->itemText(i);
        if (combo->isVisible() && items == titles)
            return combo;
    }
    return nullptr;
}

// In the flatbed settings: the photo type on the A3 stitch size at a low
// resolution, then back to the colour document type, and OK.
void makePhotoAStitchType(scanning::mfpScanDlogDelegate& dialog, QWidget* window)
{
    userChoose(comboShowing(window, dialog.mScanSheetKindPop), dialog.mScanSheetKindPop.indexOf(kPhoto));
    ASSERT_EQ(dialog.mScanSheetKindPop.selectedCode(-1), kPhoto);
    if (const int low = dialog.mScanRezPop.indexOf(kLowResolution); low >= 0)
        userChoose(comboShowing(window, dialog.mScanRezPop), low);
    const int stitch = dialog.mScanSizePop.indexOf(kStitchA3);
    ASSERT_GE(stitch, 0) << "the flatbed offers the A3 stitch size";
    userChoose(comboShowing(window, dialog.mScanSizePop), stitch);
    EXPECT_TRUE(dialog.mMergeCB.on) << "the stitch switch follows the size";
    userChoose(comboShowing(window, dialog.mScanSheetKindPop), dialog.mScanSheetKindPop.indexOf(kColourDocument));
    pressDefaultButton(window);
}

// Next, and the half it scans shown on the next step.
void scanHalf(scanning::merge::mfpMergeWindowController& stitch)
{
    const int step = stitch.currentStep();
    QPushButton* next = stitch.window()->nextButton;
    userClick(next);
    ASSERT_TRUE(waitUntil([&] { return stitch.currentStep() == step + 1 && next->isEnabled(); }, 60000))
        << "the half of step " << step << " never arrived";
}

TEST_F(Journey, ADocumentScannedInTwoHalvesIsMergedIntoOneSavedPage)
{
    QString saveFolder;
    bool stitchTypeMade = false;
    answerModals([&](QWidget* window) {
        auto* flatbed = qobject_cast<scanning::mfpScanDlogDelegate*>(core::gMFPGlobal.sharedScanDlog);
        if (flatbed && window == flatbed->window()) {
            makePhotoAStitchType(*flatbed, window);
            stitchTypeMade = !::testing::Test::HasFailure();
            return stitchTypeMade; // else closed unchanged
        }
        if (auto* save = dialogs::mfpSavePCDlog::shared(); save && window == save->panel()) {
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
        auto* book = dynamic_cast<scanning::modes::mfpPicViewControl_BOOK*>(
            pictureview::mfpPicViewManage::shared().mGetViewController(1));
        ASSERT_NE(book, nullptr);

        userClick(panel->setupButton());
        ASSERT_TRUE(waitUntil([&] { return stitchTypeMade; }, 20000)) << "the settings made the photo type a stitch";
        ASSERT_EQ(book->mGetScanPrefPtr()->sheetType, kColourDocument);
        int photoEntry = -1;
        for (int i = 0; i < panel->menuPopup()->count(); ++i)
            if (book->popUpTypeOf(i) == kPhoto)
                photoEntry = i;
        userChoose(panel->menuPopup(), photoEntry);
        ASSERT_EQ(book->mGetScanPrefPtr()->sheetType, kPhoto);
        ASSERT_EQ(book->mGetScanPrefPtr()->typeInfo[kPhoto].nowMerge, 1) << "the photo type is a stitch type";

        userClick(panel->scanButton());
        scanning::merge::mfpMergeWindowController* stitch = scanning::merge::mfpMergeWindowController::sharedInstance();
        ASSERT_NE(stitch, nullptr);
        scanning::merge::MergeWindow* window = stitch->window();
        ASSERT_TRUE(waitUntil([window] { return window->isVisible(); }, 5000)) << "Scan opens the stitch window";
        EXPECT_EQ(book->gridItemCount(), 0) << "and scans nothing itself";

        // While the stitch runs the browser and the main menu take no clicks;
        // a click into the browser brings the stitch window forward.
        EXPECT_FALSE(mainMenuItemsEnabled());
        EXPECT_FALSE(browser.window()->acceptsLeftMouseEvent());
        browser.window()->activateWindow();
        ASSERT_TRUE(waitUntil([&browser] { return QApplication::activeWindow() == browser.window(); }, 3000));
        const int shownMode = browser.viewMode();
        userClick(browser.modeSelectTab()->button2(), QPointF(5, 5)); // to the browse side
        EXPECT_EQ(browser.viewMode(), shownMode) << "the click is dropped";
        EXPECT_TRUE(waitUntil([window] { return QApplication::activeWindow() == window; }, 3000))
            << "the stitch window comes forward";
        ASSERT_NO_FATAL_FAILURE(scanHalf(*stitch));
        QImage half;
        ASSERT_EQ(platform::NSImageImporter::getNSImagePhotoFromFSSpec(stitch->stitch().fixedPage().spec, half), 0);
        ASSERT_NO_FATAL_FAILURE(scanHalf(*stitch));

        // The second half dragged 50 points into the first.
        // The half moves under the pointer, so each point is where the pointer is on screen.
        auto* movable = window->movableImageView;
        const QRectF placed = stitch->movableFrame();
        QPoint pointer = movable->mapToGlobal(movable->rect().center());
        QTest::mousePress(movable, Qt::LeftButton, {}, movable->mapFromGlobal(pointer));
        for (int i = 0; i < 5; ++i) {
            pointer += QPoint(-10, 0);
            QTest::mouseMove(movable, movable->mapFromGlobal(pointer));
        }
        QTest::mouseRelease(movable, Qt::LeftButton, {}, movable->mapFromGlobal(pointer));
        deliverPendingEvents();
        EXPECT_EQ(stitch->movableFrame(), placed.translated(-50, 0));

        // The crop frame's right edge dragged 20 points in.
        userClick(window->nextButton);
        auto* trimming = window->trimmingView;
        ASSERT_TRUE(waitUntil([trimming] { return trimming->isVisible(); }, 3000)) << "the crop step";
        const QRectF whole = trimming->trimmingResultRect();
        const QRectF frame = trimming->testFrame();
        QPoint handle(int(frame.right() - 4), int(trimming->height() - frame.center().y()));
        QTest::mousePress(trimming, Qt::LeftButton, {}, handle);
        handle += QPoint(-20, 0);
        QTest::mouseMove(trimming, handle);
        QTest::mouseRelease(trimming, Qt::LeftButton, {}, handle);
        EXPECT_EQ(trimming->trimmingResultRect(), whole.adjusted(0, 0, -20, 0));

        userClick(window->nextButton); // step "4": merge
        browser::ImageListView* strip = browser::ImageListView::sharedImageListView();
        ASSERT_NE(strip, nullptr);
        ASSERT_TRUE(waitUntil([&] { return strip->imageCount() == 1 && panel->scanButton()->isEnabled(); }, 20000))
            << "the merged page arrives in the strip";
        EXPECT_FALSE(window->isVisible());
        EXPECT_EQ(core::gMFPGlobal.scanBusy, 0);
        EXPECT_TRUE(mainMenuItemsEnabled()) << "the main menu and the browser take clicks again";
        EXPECT_TRUE(browser.window()->acceptsLeftMouseEvent());
        EXPECT_EQ(book->gridItemCount(), 1) << "one page, not two halves";
        EXPECT_FALSE(browser.taskButtonArea()->isDisabled());

        pictureview::mfpPicView* grid = book->mGetContentView();
        ASSERT_NE(grid, nullptr);
        const QImage saved(saveCheckedAsJpeg(*grid, saveFolder));
        ASSERT_FALSE(saved.isNull());
        EXPECT_GT(saved.width(), half.width() * 3 / 2) << "two halves side by side";
        EXPECT_LT(saved.width(), 2 * half.width()) << "less their overlap and the crop";
        EXPECT_NEAR(saved.height(), half.height(), 2);
    });
    ASSERT_FALSE(m_modals.isEmpty());
    EXPECT_TRUE(m_modals.filter(platform::LocalizedString("IDS_SERIES1_MSG_2")).size() == 1)
        << "one offer to scan more, after the merged page: " << m_modals.join('\n').toStdString();
}

} // namespace
} // namespace journey
