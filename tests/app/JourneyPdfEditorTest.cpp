// Folder mode's "Save as PDF": the checked files open in the PDF editor's
// page list, where the user reorders and turns pages and saves them as a new
// PDF that takes their place in the tray.
#include "JourneySupport.h"
#include "RewrittenModels.h"

#include "app/AppDelegate.h"
#include "browser/BrowserBars.h"
#include "browser/imagelist/ImageListView.h"
#include "pdfedit/grid/QECImagePage.h"
#include "pdfedit/grid/QECImagePageCell.h"
#include "pdfedit/grid/QECImagePageTableWidget.h"
#include "pictureview/PicGridModel.h"
#include "pictureview/mfpPicView.h"
#include "platform/foliamend/FoliaUtility.h"
#include "platform/foundation/StringTable.h"
#include "uikit/AnimButton.h"
#include "uikit/Color.h"
#include "uikit/ImageCustomButton.h"

#include <QApplication>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <gtest/gtest.h>

namespace journey {
namespace {

// Finds the editor by object name among the visible top-level windows. The tests poll it both
// ways: a non-null result means the editor has opened, and nullptr means it has closed, so a
// window that is merely hidden counts as closed too.
QWidget* editorWindow()
{
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->objectName() == "MFPPDFEditWindow" && window->isVisible())
            return window;
    return nullptr;
}

// "1 2 3 -1": the page numbers in the grid's order (-1 a picture file).
std::string pageNumbers(pdfedit::QECImagePageTableView& grid)
{
    std::string numbers;
    // The separator is chosen from the string as it stands before each append, so the first number
    // gets no leading space: "3", then "3 1", then "3 1 2 -1".
    for (const auto& page : grid.imagePages())
        numbers += (numbers.empty() ? "" : " ") + std::to_string(page->pageNo());
    return numbers;
}

// Drives a real mouse drag on the grid of a three-page PDF plus one photo, checking the insertion
// mark midway and the page order after the drop. It then closes the editor with the new order
// unsaved, which needs the question answered.
TEST_F(Journey, SaveAsPdfInFolderModeOpensThePagesForReordering)
{
    const fs::path folder = home() / "Elsewhere" / "Letters";
    fs::create_directories(folder);
    QVariantList pages;
    // The three scans lie directly under home(), outside the browsed folder, so only the PDF made
    // from them and the photo count as its files. Hues 0, 100 and 200 make the pages differ.
    for (int i = 0; i < 3; ++i) {
        QImage page(300, 420, QImage::Format_RGB32);
        page.fill(QColor::fromHsv(i * 100, 160, 230));
        const QString path = QString::fromStdString((home() / ("scan" + std::to_string(i) + ".jpg")).string());
        ASSERT_TRUE(page.save(path, "JPEG"));
        pages.push_back(QVariantMap {{"path", path}, {"page", -1}, {"rotate", 0}});
    }
    ASSERT_TRUE(platform::FoliaUtility::SavePDF(
        QString::fromStdString((folder / "Letter.pdf").string()), pages, 0, 0, false, 0));
    QImage photo(40, 20, QImage::Format_RGB32);
    photo.fill(Qt::darkGreen);
    ASSERT_TRUE(photo.save(QString::fromStdString((folder / "Photo.jpg").string()), "JPEG"));

    run(
        [&] {
            // Two items are expected: the PDF counts as one file here, and its three pages appear
            // separately only in the editor.
            pictureview::mfpPicView* list = waitForDrawnGrid(2);
            ASSERT_NE(list, nullptr) << "the folder's PDF and picture are shown";
            checkAll(*list);
            chooseTask(QStringLiteral("TaskSave"), 2);
            ASSERT_TRUE(waitUntil([] { return editorWindow() != nullptr; }, 10000)) << "the editor opens";
            auto* widget = editorWindow()->findChild<pdfedit::QECImagePageTableWidget*>("oThumbnailPageView");
            ASSERT_NE(widget, nullptr);
            pdfedit::QECImagePageTableView& grid = widget->grid();
            EXPECT_EQ(pageNumbers(grid), "1 2 3 -1");
            EXPECT_TRUE(grid.imagePages().back()->path().endsWith("Photo.jpg"));
            ASSERT_TRUE(waitUntil(
                [&] {
                    for (const auto& page : grid.imagePages())
                        if (!page->hasThumbnail())
                            return false;
                    return true;
                },
                15000))
                << "every page's thumbnail arrives";

            // Page 3 dragged before page 1.
            auto middle = [&](int index, qreal dx) {
                // Goes from page index to grid cell, to the cell's frame, to the card inside it,
                // and last to viewport coordinates, which the mouse events need. It is worked out
                // anew on each call, so it follows the grid's present layout. A negative dx aims
                // left of the card's centre.
                const QRectF card = pdfedit::QECImagePageCell::frameArea(grid.cellFrameAtCell(grid.index2cell(index)));
                return widget->toViewport(card.center() + QPointF(dx, 0)).toPoint();
            };
            QWidget* surface = widget->viewport();
            // A click on page 3 makes it the only page selected, then the drag.
            QTest::mouseClick(surface, Qt::LeftButton, {}, middle(2, 0));
            QTest::mousePress(surface, Qt::LeftButton, {}, middle(2, 0));
            // The pointer travels in steps with the button held: 80 down from where it was
            // pressed, over page 2, then 20 left of page 1's centre, the side on which a drop
            // lands before that page.
            QTest::mouseMove(surface, middle(2, 0) + QPoint(0, 80));
            QTest::mouseMove(surface, middle(1, 0));
            QTest::mouseMove(surface, middle(0, -20));
            EXPECT_TRUE(widget->isDragging());
            EXPECT_EQ(grid.dropDest(), 0) << "the insertion mark shows before page 1";
            // The picture has to be taken before the release, since the drop destination goes back
            // to -1 afterwards and there is no mark left to look for.
            const QImage whileDragging = surface->grab().toImage();
            const QRectF mark = grid.dropDestRect(0, 2);
            const QPoint onMark = widget->toViewport(mark.center()).toPoint();
            // The grabbed image is measured in device pixels but the point in logical ones, so the
            // point is scaled: at a ratio of 2, (50, 100) is looked up at (100, 200).
            EXPECT_EQ(
                whileDragging.pixelColor(onMark * surface->devicePixelRatioF()).rgb(), uikit::pdfInsertColor().rgb());
            QTest::mouseRelease(surface, Qt::LeftButton, {}, middle(0, -20));
            // Only the dragged page changes place; pages 1 and 2 and the photo keep their order
            // behind it.
            EXPECT_EQ(pageNumbers(grid), "3 1 2 -1");
            EXPECT_EQ(grid.dropDest(), -1);

            QTest::keyClick(widget, Qt::Key_A, Qt::ControlModifier);
            // Three PDF pages and the photo make four; the selection left by the drag is widened
            // to everything.
            EXPECT_EQ(grid.selectedImagePages().size(), 4u);
            // The moved pages are not saved: the question, answered "close without saving".
            answerModals([](QWidget* window) {
                // A window without this button is reported as not answered, by returning false,
                // instead of being clicked blindly.
                auto* close = widgetWithText<QPushButton>(window, platform::LocalizedString("IDS_ORVEX_MSG_18"));
                if (close)
                    close->click();
                return close != nullptr;
            });
            // Kept in a local so that it is still in force when close() below raises the question.
            const auto alerts = showAlertsAsWindows();
            editorWindow()->close();
            EXPECT_TRUE(waitUntil([] { return editorWindow() == nullptr; }, 5000));
        },
        {"orvello", "orvfolder:" + folder.string()});
}

// Pictures of different shapes, so that the saved pages show their order.
void writePicture(const fs::path& path, int width, int height, QColor color)
{
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(color);
    // ASSERT_TRUE requires a void function and leaves only this one on failure; the calling test
    // carries on and fails later for want of the picture.
    ASSERT_TRUE(picture.save(QString::fromStdString(path.string()), "JPEG"));
}

// "rot: 270" per page, as pdfinfo reads the saved PDF.
std::vector<int> rotationsOf(const QString& pdf)
{
    // Runs the external pdfinfo tool and picks the rotations out of its text. If the tool is
    // absent or prints nothing the list is empty, so a comparison with the expected angles fails
    // rather than passing unnoticed.
    QProcess info;
    // The page range makes pdfinfo report page by page; pages after the 99th would not be read.
    info.start(QStringLiteral("pdfinfo"),
        {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("99"), pdf});
    info.waitForFinished(30000);
    std::vector<int> rotations;
    // A line such as "Page    1 rot:   270" yields 270; the page's size lines lack "rot:" and are
    // passed over.
    const QRegularExpression line(QStringLiteral("Page +\\d+ rot: +(\\d+)"));
    auto it = line.globalMatch(QString::fromUtf8(info.readAllStandardOutput()));
    while (it.hasNext())
        rotations.push_back(it.next().captured(1).toInt());
    return rotations;
}

// Two pictures and the second page of a PDF of ours: the page moved to the
// front and turned (a turn undone and made again), then all saved under a
// typed name; the new PDF sits beside the first page, its pages as on screen,
// and replaces the files in the tray. A further turn makes the close box ask.
TEST_F(Journey, TheEditorSavesReorderedTurnedPagesAsANewPdf)
{
    const fs::path folder = home() / "Elsewhere" / "Trip";
    fs::create_directories(folder);
    writePicture(folder / "A.jpg", 300, 200, Qt::darkCyan);
    writePicture(folder / "B.jpg", 200, 300, Qt::darkYellow);
    QVariantList letterPages;
    // The letter's source pictures stay out of the browsed folder, which must hold exactly three
    // files: A.jpg, B.jpg and Letter.pdf.
    for (int i = 0; i < 2; ++i) {
        const fs::path page = home() / ("letter" + std::to_string(i) + ".jpg");
        writePicture(page, 250, 350, QColor::fromHsv(i * 120, 150, 220));
        letterPages.push_back(
            QVariantMap {{"path", QString::fromStdString(page.string())}, {"page", -1}, {"rotate", 0}});
    }
    const QString letter = QString::fromStdString((folder / "Letter.pdf").string());
    ASSERT_TRUE(platform::FoliaUtility::SavePDF(letter, letterPages, 0, 0, false, 0));
    const QString a = QString::fromStdString((folder / "A.jpg").string());
    const QString b = QString::fromStdString((folder / "B.jpg").string());

    QStringList questions;
    // One handler serves the whole run and tells the windows apart in turn: progress sheets are
    // left alone, the save dialog gets the name "Album", the close question is recorded and
    // answered, and whatever remains goes to the general unsaved-pages answer. The list is held by
    // reference so that the test can check it at the end.
    answerModals([&questions](QWidget* window) {
        if (isProgressSheet(window))
            return true;
        // The editor's save dialog.
        if (window->objectName() == QLatin1String("MFPPDFSaveControl")) {
            userTypeName(window, QStringLiteral("Album"));
            return pressDefaultButton(window);
        }
        if (auto* box = qobject_cast<QMessageBox*>(window);
            box && box->text() == platform::LocalizedString("IDS_ORVEX_MSG_16")) {
            // Recorded before the click, so that the list shows how often the question came up,
            // even if its button is not found.
            questions << box->text();
            auto* close = widgetWithText<QPushButton>(window, platform::LocalizedString("IDS_ORVEX_MSG_18"));
            if (close)
                close->click();
            return close != nullptr;
        }
        return answersUnsavedPagesQuestion(window);
    });
    const auto alerts = showAlertsAsWindows();

    run(
        [&] {
            pictureview::mfpPicView* list = waitForDrawnGrid(3);
            ASSERT_NE(list, nullptr) << "the folder's pictures and PDF are shown: "
                                     << (shownGrid() ? shownGrid()->model().mGetNumOfItem() : -1) << "; modals "
                                     << m_modals.join(QStringLiteral("\n")).toStdString();
            checkAll(*list);
            browser::ImageListView* tray = browser::ImageListView::sharedImageListView();
            ASSERT_NE(tray, nullptr);
            EXPECT_GE(tray->indexAtPath(a), 0) << "the checked files are in the tray";
            chooseTask(QStringLiteral("TaskSave"), 2);
            ASSERT_TRUE(waitUntil([] { return editorWindow() != nullptr; }, 10000)) << "the editor opens";
            QWidget* editor = editorWindow();
            EXPECT_FALSE(mainMenuItemsEnabled()) << "the main menu is off while the editor is open";
            auto* widget = editor->findChild<pdfedit::QECImagePageTableWidget*>("oThumbnailPageView");
            ASSERT_NE(widget, nullptr);
            pdfedit::QECImagePageTableView& grid = widget->grid();
            // The two pictures come first as -1 each, followed by the PDF's pages 1 and 2, which
            // puts the page to be moved at index 3.
            EXPECT_EQ(pageNumbers(grid), "-1 -1 1 2");
            auto button = [editor](const char* name) {
                return editor->findChild<uikit::ImageCustomButton*>(QString::fromLatin1(name));
            };
            // Waits until no page lacks its thumbnail before any page is clicked, moved or turned.
            ASSERT_TRUE(waitUntil(
                [&] {
                    for (const auto& page : grid.imagePages())
                        if (!page->hasThumbnail())
                            return false;
                    return true;
                },
                15000));

            // The PDF's second page to the front, turned left.
            const QRectF card = pdfedit::QECImagePageCell::frameArea(grid.cellFrameAtCell(grid.index2cell(3)));
            QTest::mouseClick(widget->viewport(), Qt::LeftButton, {}, widget->toViewport(card.center()).toPoint());
            // The move and turn buttons that follow are meant for this page alone, so the test
            // stops here if the click selected anything else.
            ASSERT_EQ(grid.selectedImagePages().size(), 1u);
            userClick(button("oMoveToFirstBtn"));
            // Page 2 goes from index 3 to index 0 and the other three shift back by one in their
            // old order.
            EXPECT_EQ(pageNumbers(grid), "2 -1 -1 1");
            userClick(button("oLeftRotateBtn"));
            EXPECT_EQ(grid.imagePages().front()->angle(), 90.f);
            // Undo takes back only the latest step, the turn; the earlier move must survive it,
            // which the page order confirms.
            userClick(button("oUndoBtn"));
            EXPECT_EQ(grid.imagePages().front()->angle(), 0.f) << "undo turns it back";
            EXPECT_EQ(pageNumbers(grid), "2 -1 -1 1") << "and leaves the move";
            userClick(button("oLeftRotateBtn"));
            EXPECT_EQ(grid.imagePages().front()->angle(), 90.f);

            userClick(button("oSaveAllImagesBtn"));
            QString pdf;
            ASSERT_TRUE(waitUntil(
                [&] {
                    // The result is empty until a complete PDF of that name exists, so a file
                    // still being written does not end the wait.
                    pdf = completePdfIn(QString::fromStdString(folder.string()), QStringLiteral("Album"));
                    return !pdf.isEmpty();
                },
                60000))
                << "the new PDF beside the first page; modals " << m_modals.join(QStringLiteral("\n")).toStdString();
            // The editor counts a left turn as 90, while a PDF stores its page rotation clockwise,
            // so the turned front page reads 360 - 90 = 270. The three others were not turned and
            // read 0.
            EXPECT_EQ(rotationsOf(pdf), (std::vector<int> {270, 0, 0, 0}));
            EXPECT_TRUE(waitUntil([&] { return tray->indexAtPath(pdf) >= 0; }, 10000)) << "the PDF is in the tray";
            // A negative index means that the path is not in the tray.
            for (const QString& source : {a, b, letter})
                EXPECT_LT(tray->indexAtPath(source), 0) << source.toStdString() << " left the tray";

            // A further change: the close box asks first.
            userClick(button("oRightRotateBtn"));
            editor->close();
            EXPECT_TRUE(waitUntil([] { return editorWindow() == nullptr; }, 5000));
            // Exactly one entry is expected: the question came up once, for this close, and at no
            // earlier point in the run.
            EXPECT_EQ(questions, QStringList {platform::LocalizedString("IDS_ORVEX_MSG_16")});
            EXPECT_TRUE(mainMenuItemsEnabled()) << "and on again once it closed";
        },
        {"orvello", "orvfolder:" + folder.string()});
}

// The help controls: the Help menu's item, the main menu's Help button and the browser's "?".
struct HelpControls {
    bool item = false;
    bool button = false;
    bool browsers = false;
    // Lets EXPECT_EQ compare all three flags at once, while PrintTo has GoogleTest name each flag
    // when they differ.
    friend bool operator==(const HelpControls&, const HelpControls&) = default;
    friend void PrintTo(const HelpControls& on, std::ostream* out)
    {
        *out << "item " << on.item << ", button " << on.button << ", browser's " << on.browsers;
    }
};

// Reads the present state of the three controls. A flag stays false when its control is off, and
// also when the menu has no item of that text or the browser has no title area yet.
HelpControls helpControls()
{
    core::MainMenuWindow* menu = core::AppDelegate::sharedAppDelegate()->window();
    HelpControls shown;
    for (QAction* item : menu->oHelpMenu->actions())
        if (item->text() == platform::LocalizedString("IDS_START7_MSG_7"))
            shown.item = item->isEnabled();
    shown.button = menu->oMainHelpBtn->isEnabled();
    if (browser::TitleArea* title = browser::TitleArea::sharedTitleArea())
        shown.browsers = title->helpButton()->isEnabled();
    return shown;
}

// Opens the editor on every picture of the folder the browser shows.
void openEditorOnAll(int pictures)
{
    // A failed ASSERT here leaves only this helper, not the test that called it, so callers go on
    // to check the editor's effects themselves.
    pictureview::mfpPicView* grid = waitForDrawnGrid(pictures);
    ASSERT_NE(grid, nullptr) << "the folder's pictures are shown";
    checkAll(*grid);
    chooseTask(QStringLiteral("TaskSave"), 2);
    ASSERT_TRUE(waitUntil([] { return editorWindow() != nullptr; }, 10000)) << "the editor opens";
}

// While the editor is open the main menu and the browser take no clicks nor
// hovers: a mode button does not turn its page, a check box does not change.
// Once the editor is closed both answer again.
TEST_F(Journey, WhileTheEditorIsOpenTheMainMenuAndTheBrowserAreBusy)
{
    writePictures(home() / "Pictures", 2);
    run([&] {
        openBrowseButton(1);
        core::AppDelegate* mainMenu = core::AppDelegate::sharedAppDelegate();
        core::MainMenuWindow* menu = mainMenu->window();
        // The browse page's number is remembered so that a hover that turns the page can be told
        // from one that does nothing.
        const int browsePage = mainMenu->currentTabNo();
        openEditorOnAll(2);
        pictureview::mfpPicView* grid = shownGrid();
        ASSERT_NE(grid, nullptr);
        ASSERT_EQ(grid->model().mGetNumOfCheckedItem(), 2);

        // The same hovers and clicks are made twice, first with the editor open, then after the
        // first round has closed it. The second round proves that the gestures do work, so their
        // having no effect in the first is due to the editor.
        for (int round = 0; round < 2; ++round) {
            const bool editorOpen = round == 0;
            SCOPED_TRACE(editorOpen ? "editor open" : "editor closed");
            userHover(menu->oModeButtons[0]);
            EXPECT_EQ(mainMenu->currentTabNo() != browsePage, !editorOpen) << "the scan page comes up on hover";
            // Hovering over the browse button brings its page back after the second round's page
            // turn, before the grid is clicked.
            userHover(menu->oModeButtons[1]);
            userClick(grid, checkBoxOf(*grid, 0));
            // Both pictures start out checked. A click that is ignored leaves 2, and one that is
            // answered unchecks the first and leaves 1.
            EXPECT_EQ(grid->model().mGetNumOfCheckedItem(), editorOpen ? 2 : 1) << "the check box answers";
            if (editorOpen) {
                EXPECT_FALSE(mainMenuItemsEnabled());
                editorWindow()->close();
                ASSERT_TRUE(waitUntil([] { return editorWindow() == nullptr; }, 5000));
            }
        }
        EXPECT_TRUE(mainMenuItemsEnabled());
        EXPECT_EQ(helpControls(), (HelpControls {true, true, true})) << "the help book is there";
    });
}

// A printer without its help book: closing the editor turns the main menu's
// items on again but leaves every help control off.
TEST_F(Journey, ClosingTheEditorLeavesTheHelpOffWithoutAHelpBook)
{
    // Made before run() and kept until the test ends, so that the program finds these models from
    // its start to its finish.
    const ModelsWithoutHelpBook models(home() / "resources");
    writePictures(home() / "Pictures", 2);
    run([&] {
        openBrowseButton(1);
        // The starting point: all three controls are off before the editor opens, so the same
        // result at the end means that closing it did not turn them on.
        ASSERT_EQ(helpControls(), HelpControls {});
        openEditorOnAll(2);
        editorWindow()->close();
        ASSERT_TRUE(waitUntil([] { return editorWindow() == nullptr; }, 5000));
        EXPECT_TRUE(mainMenuItemsEnabled(core::AppDelegate::sharedAppDelegate()->window()->oHelpMenu));
        EXPECT_EQ(helpControls(), HelpControls {}) << "the help controls stay off";
    });
}

} // namespace
} // namespace journey
