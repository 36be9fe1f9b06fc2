// A printed page scanned through the scanner driver's own dialog and saved as
// a searchable PDF: the search library finds the PDF by a word of the page.
// SANE's test device scans only patterns; its `pnm` device "scans" the
// picture file named in its options, here a page with large printed words.
#include "JourneySupport.h"

#include "app/AppController.h"
#include "app/AppDelegate.h"
#include "app/AppDelegateBridge.h"
#include "browser/BrowserController.h"
#include "browser/BrowserWindow.h"
#include "browser/ScanViewMgr.h"
#include "dialogs/mfpSavePDFDlog.h"
#include "pictureview/PicGridModel.h"
#include "pictureview/mfpPicView.h"
#include "pictureview/mfpPicViewManage.h"
#include "platform/acquira/SaneOptionsDialog.h"
#include "platform/foundation/StringTable.h"
#include "scanning/modes/mfpPicViewControl_BOOK.h"
#include "seekora/Seekora.h"
#include "uikit/ImageCustomButton.h"
#include "uikit/MMButton.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QFont>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace journey {
namespace {

using scanning::modes::mfpPicViewControl_BOOK;

// A search's finds, collected on the event loop's thread until its finished call.
struct Finds {
    QStringList paths;
    bool finished = false;
};
Finds g_finds;

int collectFinds(const char* path, SEARCH_STATUS status)
{
    if (status == SearchStatusFound && path)
        g_finds.paths << QString::fromUtf8(path);
    else
        g_finds.finished = true;
    return 0;
}

// The files under `folder` whose PDF page text holds `word`, as the search library finds them.
std::vector<std::string> pdfsWithWord(const QString& folder, const QString& word)
{
    const QByteArray folderBytes = folder.toUtf8();
    const QByteArray wordBytes = word.toUtf8();
    SearchParam param {};
    param.keyword = wordBytes.constData();
    param.searchInPDF = 1;
    param.isCheckSubFolder = 1;
    param.isAndSearch = 1;
    param.folderKind = 2;
    param.folderPath = folderBytes.constData();
    param.callback = collectFinds;
    g_finds = {};
    SS_SearchStart(&param);
    EXPECT_TRUE(waitUntil([] { return g_finds.finished; }, 60000))
        << "the search for " << word.toStdString() << " ends";
    std::vector<std::string> paths;
    for (const QString& path : g_finds.paths)
        paths.push_back(path.toStdString());
    return paths;
}

class SearchablePdfJourney : public Journey {
protected:
    // SANE offers only its pnm device, and the page it is to read is printed.
    void SetUp() override
    {
        Journey::SetUp();
        std::ofstream(m_sane / "dll.conf") << "pnm\n";
        setenv("SANE_CONFIG_DIR", m_sane.path().c_str(), 1);
        m_page = QString::fromStdString((m_sane / "page.ppm").string());
        ASSERT_TRUE(printedPage().save(m_page, "PPM"));
        m_alerts = showAlertsAsWindows();
        answerModals([this](QWidget* window) { return answer(window); });
    }

    void TearDown() override { m_alerts.reset(); }

    // A sheet of about 140 × 100 mm at 300 dpi with three lines of large black words.
    static QImage printedPage()
    {
        QImage page(1650, 1180, QImage::Format_RGB32);
        page.fill(Qt::white);
        page.setDotsPerMeterX(11811);
        page.setDotsPerMeterY(11811);
        QPainter painter(&page);
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(130);
        font.setBold(true);
        painter.setFont(font);
        painter.setPen(Qt::black);
        const QStringList lines {QStringLiteral("HARBOUR"), QStringLiteral("LIGHTHOUSE"), QStringLiteral("2024")};
        for (int i = 0; i < lines.size(); ++i)
            painter.drawText(QRect(100, 150 + i * 300, 1450, 250), Qt::AlignLeft | Qt::AlignVCenter, lines[i]);
        return page;
    }

    bool answer(QWidget* window)
    {
        if (isProgressSheet(window))
            return true; // watched, not answered
        if (auto* options = qobject_cast<platform::acquira::SaneOptionsDialog*>(window))
            return answerDriverDialog(*options);
        if (auto* save = savePDFDialog(); save && window == save->panel())
            return answerSavePDF(*save, window);
        return answerSearchablePdfOptions(window) || answersUnsavedPagesQuestion(window);
    }

    // The driver's dialog: the file the device reads typed into its field, then Scan.
    bool answerDriverDialog(platform::acquira::SaneOptionsDialog& dialog)
    {
        ++m_driverDialogs;
        auto* file = dialog.findChild<QLineEdit*>(QStringLiteral("filename"));
        if (!file) {
            ADD_FAILURE() << "the driver's dialog offers no field for the device's file";
            return false;
        }
        userClick(file, QRectF(file->rect()).center());
        QTest::keyClick(file, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(file, m_page);
        QTest::keyClick(file, Qt::Key_Tab);
        // The dialog shows the device's options afresh once one is set.
        EXPECT_TRUE(waitUntil(
            [&] {
                auto* shown = dialog.findChild<QLineEdit*>(QStringLiteral("filename"));
                return shown && shown != file && shown->text() == m_page;
            },
            5000))
            << "the device took the file";
        userClick(widgetWithText<QPushButton>(&dialog, localizedText("IDS_ACQUIRA_OPTIONS_SCAN")));
        return true;
    }

    // The save-as-PDF dialog: a new PDF, searchable through the PDF options,
    // with the name typed.
    bool answerSavePDF(dialogs::mfpSavePDFDlog& save, QWidget* window)
    {
        // One page: all in one file, or one file per picture where only that is offered.
        auto* kind = window->findChild<QComboBox*>();
        int entry = kind ? kind->findText(localizedText("IDS_KEEP1_MSG_12")) : -1;
        if (kind && entry < 0)
            entry = kind->findText(localizedText("IDS_KEEP1_MSG_11"));
        if (entry < 0) {
            ADD_FAILURE() << "the kind pop-up offers no new PDF: "
                          << (kind ? kind->itemText(kind->currentIndex()).toStdString() : std::string());
            return false;
        }
        userChoose(kind, entry);
        if (auto* options = widgetWithText<QPushButton>(window, localizedText("IDS_ONECLICK_DLG_MSG_80"))) {
            answerNextOver();
            userClick(options);
        }
        userTypeName(window, m_pdfName);
        m_searchable = save.mGetSearchable();
        m_saveFolder = save.mGetDestPath();
        return pressDefaultButton(window);
    }

    // The PDF options come up over the save dialog while its answer waits.
    void answerNextOver()
    {
        answerNextWindowOver([this](QWidget* window) { return answer(window); },
            [](QWidget* window) { return window == savePDFDialog()->panel(); });
    }

    orvello::test::TempDir m_sane;
    QString m_page;
    QString m_pdfName = QStringLiteral("Harbour");
    QString m_saveFolder;
    bool m_searchable = false;
    int m_driverDialogs = 0;
    std::shared_ptr<void> m_alerts;
};

// The flatbed side of the main menu, the scan panel's "use the scanner
// driver" box and Scan: the driver's dialog reads the printed page, which
// joins the grid; saved as a searchable PDF, the search library finds it by
// a word printed on the page, and not by a word that is not.
TEST_F(SearchablePdfJourney, APrintedPageSavedAsSearchablePdfIsFoundByAWordOnIt)
{
    run([&] {
        core::MainMenuWindow* menu = core::AppDelegate::sharedAppDelegate()->window();
        ASSERT_TRUE(menu && menu->isVisible());
        userClick(menu->oScanButtons[0]);
        auto& browser = browser::BrowserController::sharedBrowserController();
        ASSERT_TRUE(waitUntil([&browser] { return browser.isVisible(); }, 5000)) << "the browser opens";
        auto* mode =
            dynamic_cast<mfpPicViewControl_BOOK*>(pictureview::mfpPicViewManage::shared().mGetViewController(1));
        ASSERT_NE(mode, nullptr) << "the browser shows the document mode";
        browser::ScanViewMgr* panel = browser.scanViewMgr();
        ASSERT_NE(panel, nullptr);
        if (!panel->openDriverCB()->isChecked())
            userClick(panel->openDriverCB());
        ASSERT_TRUE(browser::ScanViewMgr::isOpenDriver()) << "the scan panel uses the scanner driver";

        auto* window = qobject_cast<browser::BrowserWindow*>(browserWindow());
        ASSERT_NE(window, nullptr);
        // Whether the browser takes clicks at each report of the driver's scan: none while it runs.
        std::vector<std::pair<bool, bool>> runningAndTakesClicks;
        QObject context;
        QObject::connect(&core::AppDelegateBridge::sharedAppDelegateBridge().controller(),
            &core::mfpAppDelegate::driverScanRunning, &context,
            [&](bool running) { runningAndTakesClicks.emplace_back(running, window->acceptsLeftMouseEvent()); });
        userClick(panel->scanButton());
        ASSERT_TRUE(waitUntil(
            [&] { return mode->gridItemCount() == 1 && panel->scanButton()->isEnabled() && !mode->continueScan(); },
            60000))
            << "the page arrives in the grid: " << mode->gridItemCount() << "; modals "
            << m_modals.join(QStringLiteral("\n")).toStdString();
        EXPECT_EQ(m_driverDialogs, 1);
        ASSERT_FALSE(runningAndTakesClicks.empty()) << "the run reports its end";
        EXPECT_FALSE(runningAndTakesClicks.back().first);
        for (const auto& [running, takesClicks] : runningAndTakesClicks)
            EXPECT_EQ(takesClicks, !running) << (running ? "while the scan runs" : "after the scan");
        pictureview::mfpPicView* grid = waitForDrawnGrid(1);
        ASSERT_NE(grid, nullptr);
        // The page is listed as the scanner hands it over; its file is bound to it a moment later.
        EXPECT_TRUE(waitUntil([grid] { return !grid->model().mGetListora()->path(0).isEmpty(); }, 20000));
        const QImage scanned(grid->model().mGetListora()->path(0));
        EXPECT_EQ(scanned.size(), printedPage().size()) << "the page is the printed sheet";
        checkAll(*grid);

        chooseTask(QStringLiteral("TaskSave"), 2);
        QString pdf;
        ASSERT_TRUE(waitUntil(
            [&] {
                pdf = completePdfIn(m_saveFolder, m_pdfName);
                return !pdf.isEmpty();
            },
            120000))
            << "a complete PDF in " << m_saveFolder.toStdString() << "; modals "
            << m_modals.join(QStringLiteral("\n")).toStdString();
        EXPECT_TRUE(m_searchable) << "the PDF options made it searchable";
        settle(500);

        const std::string found = pdf.toStdString();
        EXPECT_EQ(pdfsWithWord(m_saveFolder, QStringLiteral("LIGHTHOUSE")), std::vector<std::string> {found});
        EXPECT_EQ(pdfsWithWord(m_saveFolder, QStringLiteral("harbour")), std::vector<std::string> {found})
            << "the search ignores case";
        EXPECT_EQ(pdfsWithWord(m_saveFolder, QStringLiteral("VOLCANO")), std::vector<std::string> {});
    });
}

} // namespace
} // namespace journey
