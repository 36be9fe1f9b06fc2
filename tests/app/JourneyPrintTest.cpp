// Printing through the running program to a print queue of the test's own:
// photo print from folder mode (the print dialog over the browser, a file
// unticked, Print with the print panel answered), the Print task's scan in
// the print dialog over the task settings window, and the Copy task's scan
// printed at once with the page setup chosen in its settings window.
#include "JourneySupport.h"

#include "dialogs/MFPSaveFilesDlog.h"
#include "oneclick/run/OneClickRuns.h"
#include "oneclick/settings/TaskSettingsWindow.h"
#include "pdfedit/print/MFPPrintDialog.h"
#include "pdfedit/print/MFPPrintImageListView.h"
#include "pictureview/PicGridModel.h"
#include "pictureview/mfpPicView.h"
#include "platform/foundation/StringTable.h"
#include "support/PrivateCupsd.h"

#include <QComboBox>
#include <QImage>
#include <QPrintDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <gtest/gtest.h>

namespace journey {
namespace {

using oneclick::settings::TaskSettingsWindow;

QString text(const char* key)
{
    return platform::LocalizedString(QString::fromLatin1(key));
}

// The "scan more?" question after a task's page: no more.
bool scanNoMore(QWidget* window)
{
    auto* noMore = widgetWithText<QPushButton>(window, text("IDS_SERIES1_MSG_4"));
    if (noMore)
        userClick(noMore);
    return noMore != nullptr;
}

pdfedit::MFPPrintDialog* shownPrintDialog()
{
    pdfedit::MFPPrintDialog* dialog = pdfedit::MFPPrintDialog::sharedDialog();
    return dialog && dialog->isVisible() ? dialog : nullptr;
}

class PrintJourney : public Journey {
protected:
    void SetUp() override
    {
        Journey::SetUp();
        if (!m_cupsd.start())
            GTEST_SKIP() << "no print server: " << m_cupsd.error();
    }

    orvello::test::PrivateCupsd m_cupsd;
};

// Three pictures checked in a folder, the print task's photo print, the
// second file unticked in the print dialog, Print and the panel's Print: the
// queue receives two pages.
TEST_F(PrintJourney, TwoOfThreeCheckedPicturesReachThePrintQueue)
{
    const fs::path folder = home() / "Holiday";
    fs::create_directories(folder);
    writePictures(folder, 3);
    int panels = 0;
    answerModals([&](QWidget* window) {
        auto* panel = qobject_cast<QPrintDialog*>(window);
        if (!panel)
            return false;
        ++panels;
        panel->accept();
        return true;
    });
    run(
        [&] {
            pictureview::mfpPicView* grid = waitForDrawnGrid(3);
            ASSERT_NE(grid, nullptr) << "the folder's pictures are shown";
            checkAll(*grid);
            chooseTask(QStringLiteral("TaskPrint"), 11);
            ASSERT_TRUE(waitUntil(
                [] {
                    return pdfedit::MFPPrintDialog::sharedDialog() &&
                        pdfedit::MFPPrintDialog::sharedDialog()->isVisible();
                },
                10000))
                << "the print dialog opens: " << m_modals.join(' ').toStdString();
            pdfedit::MFPPrintDialog& dialog = *pdfedit::MFPPrintDialog::sharedDialog();
            EXPECT_FALSE(dialog.saveShown());
            pdfedit::MFPPrintImageListView& row = dialog.listView();
            ASSERT_EQ(row.count(), 3);
            userClick(&row, row.cellRect(1).center());
            ASSERT_EQ(row.selectedFiles().size(), 2);
            userClick(dialog.button(pdfedit::MFPPrintDialog::kPrint));
            EXPECT_EQ(panels, 1) << "the print panel was answered";
            ASSERT_TRUE(m_cupsd.waitForPrinted()) << "the job reached the queue";
            userClick(dialog.button(pdfedit::MFPPrintDialog::kEnd));
            EXPECT_TRUE(waitUntil([&dialog] { return !dialog.isVisible(); }, 5000));
        },
        {"orvello", "orvfolder:" + folder.string()});
    EXPECT_EQ(m_cupsd.printedPages(), 2);
    EXPECT_EQ(m_cupsd.printedTitle(), QStringLiteral("Orvello"));
}

// The Print task's scan opens the print dialog over the task settings window,
// Save offered. Print with the panel answered puts the page in the queue;
// Save writes the scan, after which End closes without asking and ends the
// run, leaving the task settings window to the user.
TEST_F(PrintJourney, APrintTasksScanIsPrintedAndSavedFromThePrintDialog)
{
    int panels = 0;
    QString saveFolder;
    answerModals([&](QWidget* window) {
        if (auto* panel = qobject_cast<QPrintDialog*>(window)) {
            ++panels;
            panel->accept();
            return true;
        }
        // The save dialog the program hands to its one-click runs.
        auto* runs = oneclick::run::OneClickRuns::installed();
        if (auto* save = runs ? runs->links().saveFilesDialog : nullptr; save && window == save->panel()) {
            saveFolder = save->mGetDestPath();
            return pressDefaultButton(window);
        }
        return scanNoMore(window) || isProgressSheet(window);
    });
    run([&] {
        TaskSettingsWindow* window = openTaskSettings(2);
        ASSERT_NE(window, nullptr);
        chooseLowestResolution(*window);
        userClick(window->scanButton());
        ASSERT_TRUE(waitUntil([] { return shownPrintDialog() != nullptr; }, 60000))
            << "the print dialog opens: " << m_modals.join(' ').toStdString();
        pdfedit::MFPPrintDialog& dialog = *shownPrintDialog();
        EXPECT_TRUE(dialog.saveShown()) << "the task's scan is not saved yet";
        ASSERT_EQ(dialog.listView().count(), 1);
        userClick(window->cancelButton());
        EXPECT_TRUE(window->isVisible()) << "the task settings window takes no clicks while the dialog is up";

        userClick(dialog.button(pdfedit::MFPPrintDialog::kPrint));
        EXPECT_EQ(panels, 1) << "the print panel was answered";
        ASSERT_TRUE(m_cupsd.waitForPrinted()) << "the job reached the queue";
        EXPECT_EQ(m_cupsd.printedPages(), 1);

        userClick(dialog.button(pdfedit::MFPPrintDialog::kSave));
        ASSERT_TRUE(waitUntil(
            [&] {
                return !saveFolder.isEmpty() && !filesIn(saveFolder.toStdString(), QStringLiteral("*.*")).isEmpty();
            },
            20000))
            << "the scan is saved: " << m_modals.join(' ').toStdString();
        const int asked = int(m_modals.filter(text("IDS_ERROR2_MSG_5")).size());
        userClick(dialog.button(pdfedit::MFPPrintDialog::kEnd));
        EXPECT_TRUE(waitUntil([&dialog] { return !dialog.isVisible(); }, 5000)) << "End closes the dialog";
        EXPECT_EQ(m_modals.filter(text("IDS_ERROR2_MSG_5")).size(), asked) << "a saved scan is not asked about";
        userClick(window->cancelButton());
        EXPECT_TRUE(waitUntil([window] { return !window->isVisible(); }, 5000))
            << "the run has ended: the task settings window takes clicks again";
    });
    EXPECT_EQ(m_cupsd.printedTitle(), QStringLiteral("Orvello"));
}

// The black picture's bounds on a rendered page: the pixels darker than mid-grey.
QRect darkBounds(const QImage& page)
{
    QRect bounds;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            if (qGray(page.pixel(x, y)) < 128)
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

// The Copy task's Page Setup, landscape at 50 %, then Copy: the scanned A4
// page is printed without a panel, half its size, in the middle of a
// landscape sheet.
TEST_F(PrintJourney, TheCopyTasksScanIsPrintedWithThePageSetupChosenInItsSettings)
{
    bool pageSetupShown = false;
    answerModals([&](QWidget* window) {
        if (window->objectName() == QLatin1String("PageSetupDialog")) {
            pageSetupShown = true;
            for (auto* landscape : window->findChildren<QRadioButton*>())
                if (landscape->text() == text("IDS_PRINT_PAGESETUP_LANDSCAPE"))
                    userClick(landscape);
            auto* scale = window->findChild<QSpinBox*>(QStringLiteral("Scale"));
            if (scale)
                scale->setValue(50);
            return pressDefaultButton(window);
        }
        return scanNoMore(window) || isProgressSheet(window);
    });
    run([&] {
        TaskSettingsWindow* window = openTaskSettings(1);
        ASSERT_NE(window, nullptr);
        chooseLowestResolution(*window);
        ASSERT_TRUE(window->sizePopup()->currentText().contains(QStringLiteral("A4")))
            << "the task scans an A4 page: " << window->sizePopup()->currentText().toStdString();
        userClick(widgetWithText<QPushButton>(window, text("IDS_ONECLICK_DLG_MSG_85")));
        ASSERT_TRUE(waitUntil([&] { return pageSetupShown; }, 5000));
        userClick(window->scanButton());
        ASSERT_TRUE(m_cupsd.waitForPrinted(60000))
            << "the copy reached the queue: " << m_modals.join(' ').toStdString();
        EXPECT_FALSE(shownPrintDialog()) << "a copy prints without the print dialog";
        userClick(window->cancelButton());
    });
    ASSERT_EQ(m_cupsd.printedPages(), 1);
    const QImage page(QString::fromStdString(m_cupsd.renderPage(1, 36).string()));
    ASSERT_FALSE(page.isNull());
    EXPECT_GT(page.width(), page.height()) << "a landscape sheet";
    const QRect picture = darkBounds(page);
    ASSERT_FALSE(picture.isEmpty()) << "the scan is drawn";
    EXPECT_NEAR(picture.center().x(), page.width() / 2.0, 3) << "centred";
    // An A4 page at 36 dpi is 297.6 x 421 dots; half of it, centred on the sheet.
    EXPECT_NEAR(picture.width(), 148.8, 2) << "half the scan's width";
    EXPECT_NEAR(picture.height(), 210.5, 2) << "half the scan's height";
    EXPECT_NEAR(picture.center().y(), page.height() / 2.0, 3);
}

} // namespace
} // namespace journey
