// The device's panel buttons in the running program: a press that starts
// the program runs the task linked to it.
#include "JourneySupport.h"

#include "app/AppDelegate.h"
#include "app/MFPSimplifiedMainWindow.h"
#include "oneclick/MFPSFSLinkButton.h"
#include "oneclick/SavePaneRules.h"
#include "oneclick/TaskRecords.h"
#include "oneclick/settings/SFSContinueScan.h"
#include "oneclick/settings/SFSTipsDialog.h"
#include "oneclick/settings/TaskSettingsWindow.h"
#include "platform/foundation/StringTable.h"
#include "uikit/AnimButton.h"
#include "uikit/MMButton.h"
#include "uikit/OneClickWindow.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QEvent>
#include <QGroupBox>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>

namespace journey {
namespace {

using oneclick::settings::TaskSettingsWindow;

// The arguments a press of the panel's button `event` starts the program
// with when it runs a task of the program's own (scan type 0).
std::vector<std::string> panelPressArguments(int event)
{
    return {"orvello", "driver:test", "scantype:0", "eventtype:" + std::to_string(event), "documenttype:0"};
}

// Notes the title of every task settings window that shows, however briefly.
class ShownTaskWindows final : public QObject {
public:
    ShownTaskWindows() { qApp->installEventFilter(this); }
    ~ShownTaskWindows() override { qApp->removeEventFilter(this); }

    QStringList titles;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show) {
            if (auto* window = qobject_cast<TaskSettingsWindow*>(watched))
                titles << window->windowTitle();
        }
        return false;
    }
};

// A press of the panel's button `event` while the program runs, as the
// scanner's button daemon makes it: `orvello-pushscan` leaves the request
// and offers it to the running copy over its socket. The running copy is
// this test's process: the tool finds it as the program beside itself.
// Answers the tool's exit code; the program's loop runs meanwhile.
int pressPanelButton(const fs::path& home, int event)
{
    const fs::path tool = home / "tool";
    if (!fs::exists(tool / "orvello-pushscan")) {
        fs::create_directories(tool);
        fs::copy_file(ORVELLO_PUSHSCAN, tool / "orvello-pushscan");
        fs::create_symlink(fs::read_symlink("/proc/self/exe"), tool / "orvello");
    }
    QProcess press;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Were the offer refused, the copy the tool starts (this test program) runs no test.
    environment.insert(QStringLiteral("GTEST_FILTER"), QStringLiteral("-*"));
    press.setProcessEnvironment(environment);
    press.setProcessChannelMode(QProcess::ForwardedChannels);
    press.start(QString::fromStdString((tool / "orvello-pushscan").string()),
        {QStringLiteral("--device"), QStringLiteral("Noname frontend-tester"), QStringLiteral("--scan-type"),
            QStringLiteral("0"), QStringLiteral("--doc-type"), QStringLiteral("0"), QStringLiteral("--event"),
            QString::number(event)});
    if (!waitUntil([&press] { return press.state() == QProcess::NotRunning; }, 30000)) {
        press.kill();
        press.waitForFinished(5000);
        return -1;
    }
    return press.exitStatus() == QProcess::NormalExit ? press.exitCode() : -1;
}

int pageCount(const QString& pdf)
{
    QPDF document;
    document.processFile(pdf.toLocal8Bit().constData());
    return int(QPDFPageDocumentHelper(document).getAllPages().size());
}

// The continue sheet once it is on screen; null when it does not come.
oneclick::SFSContinueScan* shownContinueSheet(int milliseconds)
{
    oneclick::SFSContinueScan* sheet = nullptr;
    waitUntil(
        [&sheet] {
            sheet = oneclick::SFSContinueScan::getCurrentControl();
            return sheet && sheet->isVisibleDialog();
        },
        milliseconds);
    return sheet && sheet->isVisibleDialog() ? sheet : nullptr;
}

} // namespace

// The panel's first link serves every button but Mail, Photo and PDF; moved
// from Copy to Save, such a press starts the program on the Save task, which
// scans at once and saves the page into its folder.
TEST_F(Journey, APanelPressThatStartsTheProgramRunsTheTaskLinkedToIt)
{
    run([&] {
        core::MainMenuWindow* menu = core::AppDelegate::sharedAppDelegate()->window();
        userHover(menu->oModeButtons[2]);
        oneclick::MFPSFSLinkButton* copy = menu->oLinkButtons[1];
        oneclick::MFPSFSLinkButton* save = menu->oLinkButtons[0];
        ASSERT_EQ(copy->linkType(), 1);
        // The offscreen platform carries no drags: the drop the drag ends in is handed to the target.
        QTest::mousePress(copy, Qt::LeftButton, {}, copy->rect().center());
        ASSERT_TRUE(save->performDrop(copy));
        deliverPendingEvents();
        EXPECT_EQ(save->linkType(), 1);
    });

    m_keepSimplifiedWindow = true;
    ShownTaskWindows shown;
    QStringList saved;
    run(
        [&] {
            EXPECT_TRUE(waitUntil(
                [&] {
                    saved = filesIn(home() / "Pictures/Orvello", QStringLiteral("*.tif"));
                    return !saved.isEmpty();
                },
                30000))
                << "the Save task saves the page";
            auto* simplified = core::MFPSimplifiedMainWindow::sharedSimplifiedWindow();
            EXPECT_TRUE(simplified && simplified->isVisible()) << "the window of the test scanner's start";
            auto* task = qobject_cast<TaskSettingsWindow*>(uikit::OneClickWindow::currentWindow());
            EXPECT_TRUE(!task || !task->isVisible()) << "the task's window closes as its scan begins";
        },
        panelPressArguments(1));
    EXPECT_EQ(shown.titles, QStringList {platform::LocalizedString(QStringLiteral("IDS_ONECLICK_MSG_52"))})
        << "the Save task's window shows once";
    ASSERT_EQ(saved.size(), 1);
    EXPECT_TRUE(saved.front().contains(QStringLiteral("/Save_"))) << saved.front().toStdString();
}

// The tabbed PDF task's mono tab set to save one multi-page PDF without
// asking; then the device's mono PDF button twice and its finish button,
// pressed while the program runs: the first press shows the panel-button
// tips, each press scans a page onto the continue sheet, the finish
// button ends the task with one two-page PDF.
TEST_F(Journey, PanelPressesScanTheMonoPdfTasksPagesIntoOnePdf)
{
    int tipsAnswered = 0;
    answerModals([&tipsAnswered](QWidget* window) {
        if (auto* tips = oneclick::SFSTipsDialog::getCurrentControl(); tips && window == tips->tipsPanel()) {
            ++tipsAnswered;
            return pressDefaultButton(window);
        }
        // The sheet waits for the panel's buttons.
        if (auto* sheet = oneclick::SFSContinueScan::getCurrentControl(); sheet && window == sheet->dialog())
            return true;
        return false;
    });
    QString pdf;
    run([&] {
        core::MainMenuWindow* menu = core::AppDelegate::sharedAppDelegate()->window();
        userHover(menu->oModeButtons[2]);
        userClick(menu->oLinkPageButtons[7]);
        TaskSettingsWindow* window = nullptr;
        ASSERT_TRUE(waitUntil(
            [&window] {
                window = qobject_cast<TaskSettingsWindow*>(uikit::OneClickWindow::currentWindow());
                return window && window->isVisible();
            },
            5000))
            << "the PDF task opens";
        ASSERT_TRUE(window->pdfTabs() && window->pdfTabs()->isVisible());
        QTabBar* tabs = window->pdfTabs();
        userClick(tabs, tabs->tabRect(1).center());
        ASSERT_EQ(tabs->currentIndex(), 1);
        const auto rows = window->middleView()->findChildren<QRadioButton*>();
        ASSERT_FALSE(rows.isEmpty());
        userClick(rows[0]); // saved without asking
        QComboBox* kinds = window->kindPopup();
        const int multiPage =
            kinds->findText(platform::LocalizedString(oneclick::FileKindLabelKey(oneclick::kFileMultiPDF)));
        ASSERT_GE(multiPage, 0);
        if (kinds->currentIndex() != multiPage)
            userChoose(kinds, multiPage);
        QComboBox* resolutions = window->resolutionPopup();
        if (resolutions->count() > 0 && resolutions->currentIndex() != 0)
            userChoose(resolutions, 0);
        userClick(window->applyButton());
        userClick(window->cancelButton()); // the applied settings stay
        ASSERT_TRUE(waitUntil([window] { return !window->isVisible(); }, 5000));

        ASSERT_EQ(pressPanelButton(home(), 80), 0);
        oneclick::SFSContinueScan* sheet = shownContinueSheet(60000);
        ASSERT_NE(sheet, nullptr) << "the first page, then the continue sheet\n" << m_modals.join('\n').toStdString();
        EXPECT_EQ(tipsAnswered, 1) << "the panel-button tips come before the first page";
        EXPECT_EQ(sheet->nextImageName(), QStringLiteral("pdf_mono_32"));

        ASSERT_EQ(pressPanelButton(home(), 80), 0);
        // The sheet goes away for the scan and comes back counting two pages, possibly
        // all before the press's tool has ended: the sheet's count tells, not its absence.
        const QString twoPages = platform::LocalizedString(QStringLiteral("IDS_DLG5_MSG_1")).arg(2);
        EXPECT_TRUE(waitUntil([&] { return sheet->isVisibleDialog() && sheet->resultText() == twoPages; }, 60000))
            << "the second page is scanned and the sheet is back with both\n"
            << sheet->resultText().toStdString() << '\n'
            << m_modals.join('\n').toStdString();

        ASSERT_EQ(pressPanelButton(home(), 112), 0);
        EXPECT_TRUE(waitUntil(
            [&] {
                const QStringList pdfs = filesIn(home() / "Pictures", QStringLiteral("*.pdf"));
                pdf = pdfs.size() == 1
                    ? completePdfIn(QFileInfo(pdfs.front()).path(), QFileInfo(pdfs.front()).completeBaseName())
                    : QString();
                return !pdf.isEmpty();
            },
            60000))
            << "one sound PDF\n"
            << filesIn(home() / "Pictures", QStringLiteral("*")).join('\n').toStdString();
        EXPECT_FALSE(oneclick::SFSContinueScan::getCurrentControl()->isVisibleDialog());
    });
    EXPECT_EQ(tipsAnswered, 1) << "and only then";
    ASSERT_FALSE(pdf.isEmpty());
    EXPECT_EQ(pageCount(pdf), 2);
}

} // namespace journey
