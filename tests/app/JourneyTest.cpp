// The program as a user meets it: each journey starts the real program on
// Qt's offscreen platform with SANE's test scanner in a fresh home, and
// drives it only through its windows with mouse clicks, checking what the
// user would see on screen and find on disk.
#include "JourneySupport.h"

#include "app/AppDelegate.h"
#include "app/mfpMain.h"
#include "browser/BrowserBars.h"
#include "browser/BrowserController.h"
#include "browser/BrowserWindow.h"
#include "browser/ScanViewMgr.h"
#include "browser/imagelist/ImageListAreaMgr.h"
#include "browser/imagelist/ImageListView.h"
#include "browser/imagelist/MFPFileBrowserTabButton.h"
#include "browser/search/MFPArrowButton.h"
#include "browser/search/MFPSearchTextField.h"
#include "browser/search/QECDiscViews.h"
#include "browser/search/SearchPaneView.h"
#include "browser/taskpanel/TaskButtonArea.h"
#include "core/settings/MFPGlobal.h"
#include "dialogs/mfpSavePCDlog.h"
#include "pictureview/PicGridModel.h"
#include "pictureview/mfpPicView.h"
#include "pictureview/mfpPicViewManage.h"
#include "platform/foundation/StringTable.h"
#include "platform/inspekta/mfpInspektaDelegate.h"
#include "platform/setora/HistoryManager.h"
#include "scanning/modes/BookPanes.h"
#include "scanning/modes/mfpPicViewControl_BOOK.h"
#include "support/CameraPictures.h"
#include "support/TempDir.h"
#include "uikit/AnimButton.h"
#include "uikit/ImageCustomButton.h"
#include "uikit/MMButton.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonDocument>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <exiv2/exiv2.hpp>
#include <filesystem>
#include <gtest/gtest.h>

namespace journey {
namespace {

// My Box of camera pictures from two days: the thumbnails fill in while the
// grid is shown, one group a day, a picture the camera took upright shows
// upright, and a double click opens the detail window on it.
TEST_F(Journey, MyBoxOfCameraPicturesFillsInGroupsByDayAndOpensTheDetailWindow)
{
    const fs::path myBox = home() / "Pictures/Orvello";
    // A and B share 1 May and C is from 2 June, which gives the two groups expected below. B alone
    // carries 6 instead of 1, the EXIF orientation for a quarter turn, so its 320 x 240 pixels
    // have to come out taller than wide.
    orvello::test::writeCameraPicture(myBox / "A.jpg", QDateTime(QDate(2024, 5, 1), QTime(9, 0)), 1, {320, 240});
    orvello::test::writeCameraPicture(myBox / "B.jpg", QDateTime(QDate(2024, 5, 1), QTime(10, 0)), 6, {320, 240});
    orvello::test::writeCameraPicture(myBox / "C.jpg", QDateTime(QDate(2024, 6, 2), QTime(11, 0)), 1, {320, 240});
    run([&] {
        openBrowseButton(0);
        // The 3 matches the three files written above. The loop below indexes three records
        // without asking the model for its count, so it relies on this wait having succeeded.
        pictureview::mfpPicView* grid = waitForDrawnGrid(3);
        ASSERT_NE(grid, nullptr) << "the three thumbnails are drawn";
        EXPECT_EQ(grid->model().mGetDateList().size(), 2u) << "one group a shooting day";

        const platform::PicData* records = grid->model().mGetListora()->getPicDataH();
        // The record is looked up by its file name, so the test does not depend on the order of
        // the grid. The index stays -1 if no path matches, and the ASSERT after the loop stops
        // that value from being used as an index.
        int upright = -1;
        for (int i = 0; i < 3; ++i)
            if (records[i].pathNSStr.endsWith(QStringLiteral("B.jpg")))
                upright = i;
        ASSERT_GE(upright, 0);
        const QImage turned = records[upright].thumbImage;
        ASSERT_FALSE(turned.isNull());
        EXPECT_GT(turned.height(), turned.width()) << "the camera's orientation turns the thumbnail";

        QRectF cell, picture, checkBox;
        grid->model().mGetItemRectInfo(upright, nullptr, false, cell, picture, checkBox);
        // The model's rectangles count y upwards from the bottom edge, while Qt's mouse positions
        // count downwards from the top. In a grid 600 high, a picture centred at y = 500 is
        // therefore clicked at 600 - 500 = 100.
        const QPoint at(int(picture.center().x()), int(grid->height() - picture.center().y()));
        userDoubleClick(grid, at);
        auto* detail = pictureview::mfpPicViewManage::shared().inspektaDelegate();
        ASSERT_NE(detail, nullptr);
        EXPECT_TRUE(waitUntil([detail] { return detail->isWindowVisible(); }, 5000)) << "the detail window opens";
        detail->ending();
        // Lets events still queued after ending() run while the program is up, before the lambda
        // returns.
        deliverPendingEvents();
    });
}

// A folder of broken pictures: truncated JPEGs and text named .jpg stay in
// the grid as invalid entries, and the program goes on.
TEST_F(Journey, BrokenPicturesShowAsInvalidEntries)
{
    const fs::path myBox = home() / "Pictures/Orvello";
    writePictures(myBox, 1);
    {
        // The files live in a block of their own because QFile flushes and closes when it is
        // destroyed. Without the block, the program could start while the written bytes are still
        // in a buffer.
        QFile good(QString::fromStdString((myBox / "Trip_0.jpg").string()));
        ASSERT_TRUE(good.open(QIODevice::ReadOnly));
        const QByteArray bytes = good.readAll();
        QFile truncated(QString::fromStdString((myBox / "Truncated.jpg").string()));
        ASSERT_TRUE(truncated.open(QIODevice::WriteOnly));
        // Keeps the first third, rounded down: of 10000 bytes, 3333 remain. The file still begins
        // as a JPEG but breaks off within its data.
        truncated.write(bytes.left(bytes.size() / 3));
        QFile text(QString::fromStdString((myBox / "Notes.jpg").string()));
        ASSERT_TRUE(text.open(QIODevice::WriteOnly));
        text.write("not a picture\n");
        QFile empty(QString::fromStdString((myBox / "Empty.jpg").string()));
        // Opening for writing is enough to create the file with zero bytes, so nothing is written
        // to it.
        ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
    }
    run([&] {
        openBrowseButton(0);
        // Four entries are expected: the intact Trip_0.jpg and the truncated, text and empty
        // files. Broken pictures count too, so a grid that dropped them would fail here.
        pictureview::mfpPicView* grid = waitForDrawnGrid(4);
        ASSERT_NE(grid, nullptr) << "every entry ends drawn, broken or not";
        const platform::PicData* records = grid->model().mGetListora()->getPicDataH();
        int invalid = 0;
        for (int i = 0; i < 4; ++i)
            invalid += records[i].isValid() ? 0 : 1;
        // The bound is 2 and not 3 because the truncated file may count either way: this check
        // leaves open whether a partly readable JPEG is valid.
        EXPECT_GE(invalid, 2) << "the text file and the empty file are no pictures";
        EXPECT_TRUE(browserWindow()->isVisible());

        // Clicking a broken picture says why it shows a cross, in its tool tip and the status bar.
        const struct {
            // Each row pairs a file with the string table key of its reason, so the expected
            // wording comes from the table and is not repeated here.
            const char* name;
            const char* reasonKey;
        } broken[] = {{"Notes.jpg", "IDS_PICTURE_DAMAGED"}, {"Empty.jpg", "IDS_PICTURE_EMPTY"}};
        for (const auto& c : broken) {
            SCOPED_TRACE(c.name);
            int index = -1;
            for (int i = 0; i < 4; ++i)
                if (records[i].pathNSStr.endsWith(QLatin1String(c.name)))
                    index = i;
            ASSERT_GE(index, 0);
            ASSERT_FALSE(records[index].isValid());
            const QString reason = platform::LocalizedString(c.reasonKey);
            QRectF cell, picture, checkBox;
            grid->model().mGetItemRectInfo(index, nullptr, false, cell, picture, checkBox);
            // The same flip of y as for the double click in the journey above: the model measures
            // from the bottom, the widget from the top.
            userClick(grid, QPointF(picture.center().x(), grid->height() - picture.center().y()));
            browser::StatusArea* status = browser::BrowserController::sharedBrowserController().statusArea();
            ASSERT_NE(status, nullptr);
            // Only the first 30 characters have to lead the status text, so a longer reason may be
            // cut or followed by more. A reason shorter than 30 is compared whole, as left() then
            // returns all of it.
            EXPECT_TRUE(waitUntil([&] { return status->pathField()->text().startsWith(reason.left(30)); }, 3000))
                << status->pathField()->text().toStdString();
            // The tip is read back from the record's toolTipText, so this call has to come before
            // the check. Unlike the status bar, the tip must contain the whole reason.
            grid->model().mGetToolTip(grid->model().mGetListora()->getPicDataH(), index);
            EXPECT_TRUE(records[index].toolTipText.contains(reason)) << records[index].toolTipText.toStdString();
        }
    });
}

// First start: the main menu; its first scan button opens the browser in
// document mode; a flatbed page scanned with the browser's Scan button shows
// in grid and strip; saved as JPEG through the task panel and the save
// dialog it lands in the save folder, and the history lists it.
TEST_F(Journey, AFlatbedPageScannedFromTheBrowserIsSavedAsJpegAndListedInTheHistory)
{
    // Declared outside the run because the modal callback holds it by reference and fills it only
    // when the save dialog comes up.
    QString saveFolder;
    // Registered before the run starts, so that the answer is in place when the first modal window
    // appears.
    answerModals([&saveFolder](QWidget* window) {
        if (auto* save = dialogs::mfpSavePCDlog::shared(); save && window == save->panel()) {
            // The folder is read before the button is pressed, while the dialog is still open.
            saveFolder = save->mGetDestPath();
            return pressDefaultButton(window);
        }
        return false; // "scan more?" and anything else: No
    });
    run([&] {
        core::AppDelegate* delegate = core::AppDelegate::sharedAppDelegate();
        ASSERT_NE(delegate, nullptr);
        core::MainMenuWindow* menu = delegate->window();
        ASSERT_TRUE(menu && menu->isVisible()) << "the main-menu window comes first";
        userClick(menu->oScanButtons[0]);
        auto& browser = browser::BrowserController::sharedBrowserController();
        ASSERT_TRUE(waitUntil([&browser] { return browser.isVisible(); }, 5000));
        browser::ScanViewMgr* panel = browser.scanViewMgr();
        ASSERT_NE(panel, nullptr);
        ASSERT_GT(panel->menuPopup()->count(), 0) << "the flatbed's document types";
        EXPECT_FALSE(panel->menuPopup()->currentText().isEmpty());
        // childAt() answers the topmost visible child at a point, so a sibling covering the middle
        // of the pop-up would be returned in its place.
        EXPECT_EQ(panel->childAt(panel->menuPopup()->geometry().center()), panel->menuPopup())
            << "nothing lies over the pop-up";
        // The cast gives null if controller 1 is of another type, which the ASSERT below turns
        // into a failure.
        auto* book = dynamic_cast<scanning::modes::mfpPicViewControl_BOOK*>(
            pictureview::mfpPicViewManage::shared().mGetViewController(1));
        ASSERT_NE(book, nullptr);
        ASSERT_TRUE(book->showsGuidance());
        for (int i = 0; i < 3; ++i)
            EXPECT_FALSE(book->guidancePane()->messages[std::size_t(i)]->text().isEmpty()) << "guidance " << i;
        const QLabel* guide = browser::TitleArea::sharedTitleArea()->guideField();
        EXPECT_EQ(guide->text(), platform::LocalizedString("IDS_SCAN1_MSG_2")) << "the title area guides the scan";
        userClick(panel->scanButton());
        browser::ImageListView* strip = browser::ImageListView::sharedImageListView();
        ASSERT_NE(strip, nullptr);
        // Both conditions are needed: the page may be in the strip while the scan is still
        // finishing, and the checks below expect the state after the scan, which the enabled
        // button signals.
        ASSERT_TRUE(waitUntil([&] { return strip->imageCount() == 1 && panel->scanButton()->isEnabled(); }, 60000))
            << "the page arrives in the strip";
        EXPECT_EQ(book->gridItemCount(), 1) << "and in the grid";
        EXPECT_TRUE(book->showsResults());
        // There is just one page, so a value above 1 cannot come from the number of items.
        EXPECT_GT(book->mGetContentView()->model().numOfListHori(), 1) << "rows as wide as the shown grid";
        EXPECT_FALSE(browser.taskButtonArea()->isDisabled()) << "the task panel is enabled";
        EXPECT_TRUE(browser.imageListArea()->isVisible()) << "the strip shows the page";
        EXPECT_EQ(guide->text(), platform::LocalizedString("IDS_SCAN1_MSG_15")) << "and the results' guide text";
        EXPECT_TRUE(browser.window()->acceptsLeftMouseEvent()) << "the browser takes clicks again";
        EXPECT_TRUE(browser.isVisible()) << "the browser stays on screen";
        pictureview::mfpPicView* grid = book->mGetContentView();
        ASSERT_NE(grid, nullptr);
        // The save dialog appears during this call, and the callback registered above then fills
        // saveFolder. The image is null if no readable picture results.
        const QImage saved(saveCheckedAsJpeg(*grid, saveFolder));
        EXPECT_FALSE(saved.isNull());
        EXPECT_GT(saved.width(), 100);
        const QVariantMap history = platform::HistoryManager::historyManager()->historyContainer();
        // The history is searched as JSON text, so the check does not depend on how deeply the
        // container nests its entries.
        EXPECT_TRUE(QString::fromUtf8(QJsonDocument::fromVariant(history).toJson()).contains(QStringLiteral(".jpg")))
            << "the history lists the saved page";
    });
    // A failed ASSERT inside the lambda leaves only the lambda, so this line is reached even then.
    // It also keeps front() from being called on an empty list.
    ASSERT_FALSE(m_modals.isEmpty());
    // The first modal recorded has to be the question after the scan, which comes before the save
    // dialog.
    EXPECT_TRUE(m_modals.front().contains(platform::LocalizedString("IDS_SERIES1_MSG_2"))) << "scan more? Finish";
}

// The search pane over My Box: a name search shows its finds in the grid, and
// a search for a word of the pictures' EXIF description replaces them.
TEST_F(Journey, ANameSearchAndAnExifSearchShowTheirFindsInTheGrid)
{
    const fs::path myBox = home() / "Pictures/Orvello";
    for (const char* name : {"beach_1.jpg", "beach_2.jpg", "city.jpg"})
        orvello::test::writeCameraPicture(myBox / "2024-05-01" / name, QDateTime(QDate(2024, 5, 1), QTime(9, 0)));
    {
        // The metadata is read first because setExifData() replaces the whole set: without the
        // read, the tags already in the file would be lost on writing. exifData() is copied and
        // changed, and reaches the disk only with writeMetadata().
        auto file = Exiv2::ImageFactory::open((myBox / "2024-05-01" / "city.jpg").string());
        file->readMetadata();
        Exiv2::ExifData exif = file->exifData();
        // Only city.jpg gets the word, and its name lacks "beach", so the two searches have no
        // find in common.
        exif["Exif.Image.ImageDescription"] = "harbour at dawn";
        file->setExifData(exif);
        file->writeMetadata();
    }
    run([&] {
        openBrowseButton(0);
        auto* strip = browserWindow()->findChild<browser::MFPFileBrowserTabButton*>();
        ASSERT_NE(strip, nullptr);
        userClick(strip->button(3));
        auto* pane = browserWindow()->findChild<browser::SearchPaneView*>();
        ASSERT_NE(pane, nullptr);
        ASSERT_TRUE(waitUntil([pane] { return pane->isVisible(); }, 5000)) << "the search pane shows";

        const auto search = [&](browser::MFPSearchTextField* field, const QString& words) {
            // Both fields are emptied each time; otherwise "beach" would still be in the name
            // field during the keyword search.
            pane->fileNameKeyField()->clear();
            pane->keywordField()->clear();
            userClick(field, QRectF(field->rect()).center());
            // Typed as key events after a click into the field, so the text takes the way a user's
            // input takes.
            QTest::keyClicks(field, words);
            userClick(pane->searchButton());
        };
        const auto shownNames = [] {
            QStringList names;
            if (pictureview::mfpPicView* grid = shownGrid()) {
                const platform::Listora* list = grid->model().mGetListora();
                // A missing grid or list yields an empty result instead of a crash, which matters
                // because this runs repeatedly while the grid is changing.
                for (int i = 0; list && i < list->numOfItems(); ++i)
                    names << QFileInfo(list->path(i)).fileName();
            }
            // Sorted so that the comparison does not depend on the grid's order.
            names.sort();
            return names;
        };
        search(pane->fileNameKeyField(), QStringLiteral("beach"));
        EXPECT_TRUE(waitUntil(
            [&] {
                // The lists must be equal, so a leftover city.jpg fails as surely as a missing
                // beach picture.
                return shownNames() == QStringList {"beach_1.jpg", "beach_2.jpg"};
            },
            20000))
            << shownNames().join(' ').toStdString();
        // The content options: open them and look into the pictures' EXIF.
        if (!pane->searchExifCheck()->isVisible())
            userClick(pane->detailsBox()->discButton());
        // The disclosure button is clicked only if the options are hidden, as a click on open ones
        // would close them. The check box has to be visible before it can be clicked.
        ASSERT_TRUE(waitUntil([pane] { return pane->searchExifCheck()->isVisible(); }, 3000));
        if (!pane->searchExifCheck()->isChecked())
            userClick(pane->searchExifCheck());
        search(pane->keywordField(), QStringLiteral("harbour"));
        EXPECT_TRUE(waitUntil([&] { return shownNames() == QStringList {"city.jpg"}; }, 20000))
            << "the second search replaces the first: " << shownNames().join(' ').toStdString();
    });
}

// The side pane marks the view the main menu opened: its Folder and History
// buttons opened the browser with no tab shown as chosen.
TEST_F(Journey, TheSidePaneMarksTheViewTheMainMenuOpened)
{
    run([&] {
        // Starting with 1 means that a mark stuck on the first button fails in the first round.
        for (int index : {1, 2, 0}) {
            SCOPED_TRACE(index);
            openBrowseButton(index);
            // Looked up again in each round, since the browser was closed at the end of the one
            // before.
            auto* strip = browserWindow()->findChild<browser::MFPFileBrowserTabButton*>();
            ASSERT_NE(strip, nullptr);
            // The wait for the expected mark comes first, so the other buttons are checked once
            // the change has arrived.
            EXPECT_TRUE(waitUntil([strip, index] { return strip->button(index)->isToggled(); }, 2000));
            // Covers all four buttons, including the search button at 3, which no round opens.
            for (int other = 0; other < 4; ++other)
                if (other != index) {
                    EXPECT_FALSE(strip->button(other)->isToggled()) << other;
                }
            browserWindow()->close();
            core::MainMenuWindow* menu = core::AppDelegate::sharedAppDelegate()->window();
            // The next round clicks a button of the main menu, so the menu has to be on screen
            // before the loop goes on.
            ASSERT_TRUE(waitUntil([menu] { return menu->isVisible(); }, 5000)) << "closing the browser shows the menu";
        }
    });
}

} // namespace
} // namespace journey
