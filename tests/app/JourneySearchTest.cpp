// The search pane and the pictures it finds, as a user meets them: the dead
// ends a search can run into, and the controls that follow what is checked.
#include "JourneySupport.h"

#include "browser/BrowserBars.h"
#include "browser/imagelist/MFPFileBrowserTabButton.h"
#include "browser/search/MFPArrowButton.h"
#include "browser/search/MFPSearchTextField.h"
#include "browser/search/QECDiscViews.h"
#include "browser/search/SearchPaneView.h"
#include "browser/search/SearchRecord.h"
#include "browser/search/SearchViewMgr.h"
#include "browser/taskpanel/TaskButtonArea.h"
#include "dialogs/mfpSavePCDlog.h"
#include "pictureview/PicGridModel.h"
#include "pictureview/mfpPicView.h"
#include "platform/foundation/StringTable.h"
#include "scanning/modes/mfpPicViewControl_BOOK.h"
#include "support/CameraPictures.h"

#include <QCheckBox>
#include <QDateTime>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace journey {
namespace {

// Counts the times a grid is painted once `page` is saved.
class PaintsOnceSaved : public QObject {
public:
    PaintsOnceSaved(QWidget* grid, const platform::PicData& page)
        : m_page(page)
    {
        grid->installEventFilter(this);
    }
    int paints = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && m_page.saved)
            ++paints;
        return QObject::eventFilter(watched, event);
    }

private:
    const platform::PicData& m_page;
};

class SearchJourney : public Journey {
protected:
    void SetUp() override
    {
        Journey::SetUp();
        const fs::path myBox = home() / "Pictures/Orvello/2024-05-01";
        for (const char* name : {"beach_1.jpg", "beach_2.jpg", "city.jpg"})
            orvello::test::writeCameraPicture(myBox / name, QDateTime(QDate(2024, 5, 1), QTime(9, 0)));
    }

    // Alerts are acknowledged; the progress of a search is left to it.
    void answerAlerts()
    {
        answerModals([](QWidget* window) {
            if (auto* box = qobject_cast<QMessageBox*>(window)) {
                box->accept();
                return true;
            }
            return isProgressSheet(window);
        });
    }

    // My Box, then the side pane's Search tab.
    browser::SearchPaneView* openSearchPane()
    {
        if (!browserWindow() || !browserWindow()->isVisible())
            openBrowseButton(0);
        auto* strip = browserWindow()->findChild<browser::MFPFileBrowserTabButton*>();
        EXPECT_NE(strip, nullptr);
        if (!strip)
            return nullptr;
        userClick(strip->button(3));
        auto* pane = browserWindow()->findChild<browser::SearchPaneView*>();
        EXPECT_TRUE(pane && waitUntil([pane] { return pane->isVisible(); }, 5000)) << "the search pane shows";
        return pane;
    }

    // Types into the pane's fields (emptied first) and presses Search, once
    // the last search has ended.
    static void search(browser::SearchPaneView& pane, const QString& fileName, const QString& keyword)
    {
        waitUntil([] { return !browser::SearchViewMgr::sharedSeachViewMgr()->isSearching(); }, 5000);
        for (auto [field, words] : {std::pair {pane.fileNameKeyField(), fileName}, {pane.keywordField(), keyword}}) {
            field->clear();
            if (words.isEmpty())
                continue;
            userClick(field, QRectF(field->rect()).center());
            QTest::keyClicks(field, words);
        }
        userClick(pane.searchButton());
    }

    static void openOptions(browser::SearchPaneView& pane)
    {
        if (!pane.searchExifCheck()->isVisible())
            userClick(pane.detailsBox()->discButton());
        ASSERT_TRUE(waitUntil([&pane] { return pane.searchExifCheck()->isVisible(); }, 3000));
    }

    // The heading over the search results, as the grid draws it.
    static QString resultsHeading()
    {
        pictureview::mfpPicView* grid = shownGrid();
        if (!grid || grid->model().rows().empty() || !grid->model().rows().front().separator)
            return {};
        return grid->model().separatorText(grid->model().rows().front());
    }

    // The message shown where the grid would be, if any.
    static QString shownMessage()
    {
        const QString wanted = text("IDS_SEARCH_NO_PICTURES_FOUND");
        for (const QLabel* label : browserWindow()->findChildren<QLabel*>())
            if (label->isVisible() && label->text() == wanted)
                return label->text();
        return {};
    }

    static QString selectedCount() { return browser::StatusArea::sharedStatusArea()->numSelectedField()->text(); }

    static QString text(const char* key) { return platform::LocalizedString(key); }

    std::shared_ptr<void> m_alerts;
};

// A search that finds nothing says so where the results would be; a keyword with nowhere to be looked
// for is named in an alert, with the boxes that would place it in view.
TEST_F(SearchJourney, ASearchThatFindsNothingOrCannotFindAnythingSaysSo)
{
    answerAlerts();
    run([&] {
        browser::SearchPaneView* pane = openSearchPane();
        ASSERT_NE(pane, nullptr);
        EXPECT_TRUE(pane->searchExifCheck()->isChecked()) << "a keyword is looked for in the pictures at first";

        search(*pane, QStringLiteral("nowhere"), {});
        EXPECT_TRUE(waitUntil([] { return shownMessage() == text("IDS_SEARCH_NO_PICTURES_FOUND"); }, 20000))
            << "message: " << shownMessage().toStdString();

        search(*pane, QStringLiteral("city"), {});
        EXPECT_TRUE(waitUntil([] { return resultsHeading() == text("IDS_SUB_MSG_31") + "1 picture"; }, 20000))
            << "heading: " << resultsHeading().toStdString();
        EXPECT_EQ(shownMessage(), QString()) << "the message goes with the results";

        openOptions(*pane);
        for (QCheckBox* box : pane->findChildren<QCheckBox*>())
            if (box->isChecked() && box->text() != text("IDS_SUB_MSG_19") && box->text() != text("IDS_SUB_MSG_22"))
                userClick(box);
        ASSERT_FALSE(pane->searchExifCheck()->isChecked());
        userClick(pane->detailsBox()->discButton()); // closed again
        m_alerts = showAlertsAsWindows();
        m_modals.clear();
        search(*pane, {}, QStringLiteral("harbour"));
        EXPECT_TRUE(
            waitUntil([this] { return !m_modals.filter(text("IDS_SEARCH_KEYWORD_NEEDS_A_PLACE")).isEmpty(); }, 5000))
            << m_modals.join(" / ").toStdString();
        EXPECT_TRUE(waitUntil([pane] { return pane->searchExifCheck()->isVisible(); }, 3000))
            << "the boxes to tick are shown";
    });
}

// Checking a found picture enables what works on checked pictures at once,
// and the status bar counts the pictures collected in every mode.
TEST_F(SearchJourney, CheckingAFoundPictureEnablesItsTasksAndIsCounted)
{
    answerAlerts();
    run([&] {
        openBrowseButton(0);
        pictureview::mfpPicView* myBox = waitForDrawnGrid(3);
        ASSERT_NE(myBox, nullptr);
        EXPECT_EQ(selectedCount(), text("IDS_ADF2_MSG_3").arg(0)) << "folder mode counts too";
        userClick(myBox, checkBoxOf(*myBox, 0));
        EXPECT_EQ(selectedCount(), text("IDS_ADF2_MSG_3").arg(1));

        browser::SearchPaneView* pane = openSearchPane();
        ASSERT_NE(pane, nullptr);
        search(*pane, QStringLiteral("beach"), {});
        pictureview::mfpPicView* grid = waitForDrawnGrid(2);
        ASSERT_NE(grid, nullptr) << "pictures shown: " << (shownGrid() ? shownGrid()->model().mGetNumOfItem() : -1)
                                 << ", heading: " << resultsHeading().toStdString()
                                 << ", message: " << shownMessage().toStdString()
                                 << ", modals: " << m_modals.join(" / ").toStdString();
        EXPECT_EQ(selectedCount(), text("IDS_ADF2_MSG_3").arg(1)) << "the search mode counts the same list";
        const int checked = grid->model().mGetNumOfCheckedItem();
        userClick(grid, checkBoxOf(*grid, checked == 0 ? 0 : 1));
        ASSERT_EQ(grid->model().mGetNumOfCheckedItem(), checked + 1);
        auto* panel = browserWindow()->findChild<browser::TaskButtonArea*>();
        ASSERT_NE(panel, nullptr);
        EXPECT_FALSE(panel->isDisabled()) << "the task panel works on the checked picture";
        EXPECT_FALSE(panel->isInactive()) << "and is drawn as usable";
        QPushButton* uncheckAll = nullptr;
        for (QPushButton* button : browserWindow()->findChildren<QPushButton*>())
            if (button->isVisible() && button->toolTip() == text("IDS_SUBSCAN_MSG_6"))
                uncheckAll = button;
        ASSERT_NE(uncheckAll, nullptr);
        EXPECT_TRUE(uncheckAll->isEnabled()) << "the checked pictures can be unchecked at once";
        EXPECT_EQ(selectedCount(), text("IDS_ADF2_MSG_3").arg(2));
    });
}

// A scanned page is counted while it is checked, and no longer once unchecked.
TEST_F(SearchJourney, TheScanModeCountsTheCheckedPages)
{
    m_alerts = showAlertsAsWindows();
    answerModals([](QWidget* window) { return answersUnsavedPagesQuestion(window); }); // "scan more?": No
    run([&] {
        scanning::modes::mfpPicViewControl_BOOK* book = scanOneCheckedFlatbedPage();
        ASSERT_NE(book, nullptr);
        pictureview::mfpPicView* grid = book->mGetContentView();
        EXPECT_EQ(selectedCount(), text("IDS_ADF2_MSG_3").arg(1));
        userClick(grid, checkBoxOf(*grid, 0));
        ASSERT_EQ(grid->model().mGetNumOfCheckedItem(), 0);
        EXPECT_EQ(selectedCount(), text("IDS_ADF2_MSG_3").arg(0));
        userClick(grid, checkBoxOf(*grid, 0));
        EXPECT_EQ(selectedCount(), text("IDS_ADF2_MSG_3").arg(1));
    });
}

// The search pane over an empty My Box.
class EmptyBoxSearchJourney : public SearchJourney {
protected:
    void SetUp() override { Journey::SetUp(); }
};

// A scanned page saved as JPEG: the page's "unsaved" label goes from the
// grid at once, and a search of the recently used files finds the file.
TEST_F(EmptyBoxSearchJourney, ASavedPageLosesItsUnsavedLabelAndASearchOfTheHistoryFindsIt)
{
    QString saveFolder;
    answerModals([&saveFolder](QWidget* window) {
        if (auto* save = dialogs::mfpSavePCDlog::shared(); save && window == save->panel()) {
            saveFolder = save->mGetDestPath();
            return pressDefaultButton(window);
        }
        if (auto* box = qobject_cast<QMessageBox*>(window)) {
            box->accept();
            return true;
        }
        return answersUnsavedPagesQuestion(window) || isProgressSheet(window);
    });
    run([&] {
        scanning::modes::mfpPicViewControl_BOOK* book = scanOneCheckedFlatbedPage();
        ASSERT_NE(book, nullptr);
        pictureview::mfpPicView* grid = book->mGetContentView();
        const platform::PicData& page = grid->model().mGetListora()->getPicDataH()[0];
        ASSERT_FALSE(grid->model().labelText(page, 0).isEmpty()) << "a new page is labelled unsaved";
        PaintsOnceSaved painted(grid, page);

        const QString saved = saveCheckedAsJpeg(*grid, saveFolder);
        ASSERT_FALSE(saved.isEmpty());
        EXPECT_TRUE(waitUntil([&] { return painted.paints > 0; }, 3000)) << "the grid is drawn without the label";
        EXPECT_TRUE(grid->model().labelText(page, 0).isEmpty());

        // Back to the main menu, for the browse side.
        browserWindow()->close();
        ASSERT_TRUE(waitUntil([] { return !browserWindow()->isVisible(); }, 5000));
        deliverPendingEvents();
        browser::SearchPaneView* pane = openSearchPane();
        ASSERT_NE(pane, nullptr);
        openOptions(*pane);
        userChoose(pane->folderSelection(), browser::kPlaceRecentFiles);
        search(*pane, QFileInfo(saved).completeBaseName(), {});
        EXPECT_TRUE(waitUntil([] { return resultsHeading() == text("IDS_SUB_MSG_31") + "1 picture"; }, 20000))
            << "heading: " << resultsHeading().toStdString();
        pictureview::mfpPicView* found = waitForDrawnGrid(1);
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(QFileInfo(found->model().mGetListora()->getPicDataH()[0].pathNSStr).canonicalFilePath(),
            QFileInfo(saved).canonicalFilePath());
    });
}

} // namespace
} // namespace journey
