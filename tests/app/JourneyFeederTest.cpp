// Feeder journeys: a batch from the test scanner's document feeder saved as
// one multi-page PDF and added to afterwards, and a two-pass duplex run whose
// fronts and backs end interleaved in the grid and in the saved PDF. Driven
// only through the program's windows, as the other journeys are.
#include "JourneySupport.h"

#include "app/AppDelegate.h"
#include "browser/BrowserController.h"
#include "browser/ScanSourceStrip.h"
#include "browser/ScanViewMgr.h"
#include "core/alerts/controls/StaticTextButton.h"
#include "core/settings/MFPGlobal.h"
#include "core/settings/Titles.h"
#include "dialogs/mfpSavePDFDlog.h"
#include "dialogs/mfpSavePDFPreviewController.h"
#include "pictureview/PicGridModel.h"
#include "pictureview/mfpPicView.h"
#include "pictureview/mfpPicViewManage.h"
#include "platform/foundation/StringTable.h"
#include "platform/ingesta/pdf/PdfPages.h"
#include "scanning/ScanDlogADF.h"
#include "scanning/modes/BookButtonRules.h"
#include "scanning/modes/BookPanes.h"
#include "scanning/modes/mfpPicViewControl_BOOK.h"
#include "uikit/ImageCustomButton.h"
#include "uikit/MMButton.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>

namespace journey {
namespace {

using scanning::modes::mfpPicViewControl_BOOK;

constexpr int kFeederStack = 10; // SANE's test feeder is empty after ten sheets
constexpr int kTypeDocument = 0; // a feeder type scanned one side at a time
constexpr int kTypeTwoPassDuplex = 6;
constexpr int kFlatbedSource = 11; // the scan-source strip's flatbed button

// Standard output of a tool run with an argument vector; its exit code in `exitCode`.
QByteArray runTool(const QString& program, const QStringList& arguments, int* exitCode)
{
    QProcess tool;
    tool.setProcessChannelMode(QProcess::MergedChannels);
    tool.start(program, arguments);
    tool.waitForFinished(60000);
    *exitCode = tool.exitStatus() == QProcess::NormalExit ? tool.exitCode() : -1;
    return tool.readAll();
}

// What a page shows: its content streams and its pictures, as stored.
struct PdfPage {
    std::string contents;
    std::vector<std::string> pictures;
    bool operator==(const PdfPage&) const = default;
};

std::string rawBytes(QPDFObjectHandle stream)
{
    const auto data = stream.getRawStreamData();
    return {reinterpret_cast<const char*>(data->getBuffer()), data->getSize()};
}

std::vector<PdfPage> pagesOf(const QString& pdf)
{
    QPDF document;
    document.processFile(pdf.toLocal8Bit().constData());
    std::vector<PdfPage> pages;
    for (QPDFPageObjectHelper& page : QPDFPageDocumentHelper(document).getAllPages()) {
        PdfPage shown;
        for (QPDFObjectHandle& stream : page.getPageContents())
            shown.contents += rawBytes(stream);
        for (auto& [name, picture] : page.getImages())
            shown.pictures.push_back(rawBytes(picture));
        pages.push_back(std::move(shown));
    }
    return pages;
}

// The test scanner's colour pattern is made of lines across the page: a page
// turned a quarter shows them running down. True when the colours change
// less along the rows than down the columns.
bool stripesAcross(const QImage& page)
{
    const QImage rgb = page.convertToFormat(QImage::Format_RGB32);
    const auto distance = [](QRgb a, QRgb b) {
        return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
    };
    qint64 alongRows = 0, downColumns = 0;
    for (int y = 0; y + 1 < rgb.height(); ++y)
        for (int x = 0; x + 1 < rgb.width(); ++x) {
            alongRows += distance(rgb.pixel(x, y), rgb.pixel(x + 1, y));
            downColumns += distance(rgb.pixel(x, y), rgb.pixel(x, y + 1));
        }
    return alongRows < downColumns;
}

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

mfpPicViewControl_BOOK* documentMode()
{
    return dynamic_cast<mfpPicViewControl_BOOK*>(pictureview::mfpPicViewManage::shared().mGetViewController(1));
}

class FeederJourney : public Journey {
protected:
    // The modal windows of these journeys, answered as a user would.
    void SetUp() override
    {
        Journey::SetUp();
        m_alerts = showAlertsAsWindows();
        answerModals([this](QWidget* window) { return answer(window); });
    }

    void TearDown() override { m_alerts.reset(); }

    bool answer(QWidget* window)
    {
        m_inAnswer << window;
        const bool known = answerWindow(window);
        m_inAnswer.removeAll(window);
        return known;
    }

    bool answerWindow(QWidget* window)
    {
        if (isProgressSheet(window))
            return true; // watched, not answered
        if (auto* save = savePDFDialog(); save && window == save->panel())
            return answerSavePDF(*save, window);
        if (answerSearchablePdfOptions(window))
            return true;
        if (userChooseInFileDialog(window, m_pdfToAddTo))
            return true;
        const QString texts = labelsOf(window);
        if (texts.contains(localizedText("IDS_SAVEPDF_MSG_23"))) {
            answerNextOver(); // "Choose PDF": the file dialog follows
            return pressDefaultButton(window);
        }
        if (texts.contains(localizedText("IDS_SAVEPDF_MSG_28").arg(QFileInfo(m_pdfToAddTo).fileName())))
            return pressDefaultButton(window); // added as a new PDF: Continue
        if (answersUnsavedPagesQuestion(window))
            return true;
        if (window->windowTitle() == localizedText("IDS_READ1_MSG_281")) {
            // The feeding-direction dialog: the next feeding direction asked for.
            const int wanted = m_directionRows.value(m_directionsAnswered, -1);
            auto* row = widgetWithText<QRadioButton>(
                window, localizedText(wanted == 0 ? "IDS_READ1_MSG_283" : "IDS_READ1_MSG_284"));
            if (wanted < 0 || !row)
                return false;
            userClick(row);
            ++m_directionsAnswered;
            return pressDefaultButton(window);
        }
        if (texts.contains(localizedText("IDS_SERIES1_MSG_2"))) {
            // "Scan more?": Yes while pages are still wanted, then Finish.
            if (m_morePages > 0) {
                --m_morePages;
                return pressDefaultButton(window);
            }
            return false;
        }
        if (m_resolution > 0) {
            // The direction button first, once per direction asked for: its
            // dialog comes up over this one, and the feeder picture follows.
            auto* feeder = qobject_cast<scanning::mfpScanDlog_ADFDelegate*>(core::gMFPGlobal.sharedScanDlogADF);
            while (m_directionPictures.size() < m_directionRows.size()) {
                auto* direction = widgetWithText<QPushButton>(window, localizedText("IDS_READ1_MSG_280"));
                if (!direction || !feeder)
                    return false;
                const qsizetype answered = m_directionsAnswered;
                answerNextOver();
                userClick(direction);
                if (!waitUntil([&] { return m_directionsAnswered > answered; }, 5000))
                    return false;
                m_directionPictures << feeder->mDirectionImageView.name;
            }
            // Two-pass duplex is a two-sided type without the automatic two-sided box.
            if (auto* automatic = widgetWithText<QCheckBox>(window, localizedText("IDS_READ1_MSG_77"));
                automatic && automatic->isVisible() && automatic->isEnabled() && automatic->isChecked())
                userClick(automatic);
            if (chooseResolutionAndAccept(window, m_resolution)) {
                m_resolution = 0;
                return true;
            }
        }
        if (texts.contains(localizedText("IDS_DUPLEX1_MSG_2"))) {
            // The fronts are in: turn the stack over and go on with the backs.
            if (mfpPicViewControl_BOOK* mode = documentMode(); mode && mode->mGetContentView())
                m_frontsAtGuide = gridFiles(*mode->mGetContentView());
            ++m_guidesAnswered;
            return pressDefaultButton(window);
        }
        return false;
    }

    // The next window that comes up over those being answered: the
    // answerer's own timer waits in their answers, so this one is answered
    // by a timer of its own.
    void answerNextOver()
    {
        answerNextWindowOver([this](QWidget* window) { return answer(window); },
            [this](QWidget* window) { return m_inAnswer.contains(window); });
    }

    static QString labelsOf(QWidget* window)
    {
        QStringList texts;
        for (const QLabel* label : window->findChildren<QLabel*>())
            texts << label->text();
        return texts.join(QLatin1Char('|'));
    }

    // The save-as-PDF dialog: the kind asked for, searchable through the PDF
    // options or the PDF to add to, then the name of the new PDF.
    bool answerSavePDF(dialogs::mfpSavePDFDlog& save, QWidget* window)
    {
        auto* kind = window->findChild<QComboBox*>();
        const int entry = kind ? kind->findText(localizedText(m_pdfKindKey)) : -1;
        if (entry < 0) {
            ADD_FAILURE() << "the kind pop-up offers no " << m_pdfKindKey;
            return false;
        }
        if (!m_pdfToAddTo.isEmpty())
            answerNextOver(); // the note on adding, then the file dialog
        userChoose(kind, entry);
        if (m_pdfToAddTo.isEmpty()) {
            if (auto* options = widgetWithText<QPushButton>(window, localizedText("IDS_ONECLICK_DLG_MSG_80"))) {
                answerNextOver();
                userClick(options);
            }
        } else {
            EXPECT_TRUE(waitUntil([&save] { return !save.previewController().sourcePDFPath().isEmpty(); }, 10000))
                << "the PDF to add to is chosen";
        }
        userTypeName(window, m_pdfName);
        m_searchable = save.mGetSearchable();
        m_saveFolder = save.mGetDestPath();
        ++m_pdfSaves;
        if (!m_pdfToAddTo.isEmpty())
            answerNextOver(); // "add the pages to …?"
        return pressDefaultButton(window);
    }

    // The feeder side of the main menu: the browser in document mode.
    mfpPicViewControl_BOOK* openFeederFromMainMenu()
    {
        core::MainMenuWindow* menu = core::AppDelegate::sharedAppDelegate()->window();
        EXPECT_TRUE(menu && menu->isVisible());
        userClick(menu->oScanButtons[1]);
        auto& browser = browser::BrowserController::sharedBrowserController();
        EXPECT_TRUE(waitUntil([&browser] { return browser.isVisible(); }, 5000));
        return documentMode();
    }

    // The scan panel's pop-up set to `type`, the resolution set in the
    // settings dialog behind its Setup button.
    void chooseTypeAndResolution(mfpPicViewControl_BOOK& mode, int type, int dpi)
    {
        browser::ScanViewMgr* panel = browser::BrowserController::sharedBrowserController().scanViewMgr();
        ASSERT_NE(panel, nullptr);
        int entry = -1;
        for (int i = 0; i < mode.numOfScanType(); ++i)
            if (mode.popUpTypeOf(i) == type)
                entry = i;
        ASSERT_GE(entry, 0) << "the pop-up offers type " << type;
        if (panel->menuPopup()->currentIndex() != entry)
            userChoose(panel->menuPopup(), entry);
        ASSERT_EQ(panel->menuPopup()->currentIndex(), entry);
        m_resolution = dpi;
        userClick(panel->setupButton());
        ASSERT_TRUE(waitUntil([this] { return m_resolution == 0; }, 10000))
            << "the settings dialog took the resolution";
        EXPECT_TRUE(
            waitUntil([&] { return panel->resoString()->text() == core::mfp_Util_MakeResolutionTitle(dpi); }, 3000))
            << panel->resoString()->text().toStdString();
    }

    // The Scan button, then `pages` more pages in the grid and the panel free again.
    void scanPages(int pages)
    {
        browser::ScanViewMgr* panel = browser::BrowserController::sharedBrowserController().scanViewMgr();
        const int before = documentMode()->gridItemCount();
        userClick(panel->scanButton());
        ASSERT_TRUE(waitUntil(
            [&] {
                mfpPicViewControl_BOOK* mode = documentMode();
                return mode && mode->gridItemCount() == before + pages && panel->scanButton()->isEnabled() &&
                    !mode->continueScan();
            },
            120000))
            << "grid " << documentMode()->gridItemCount() << " of " << before << " + " << pages;
    }

    // The grid's pictures from `first` on ticked by their check boxes, the others not.
    pictureview::mfpPicView* tickFrom(int first)
    {
        pictureview::mfpPicView* grid = documentMode()->mGetContentView();
        const int items = documentMode()->gridItemCount();
        EXPECT_TRUE(waitUntil(
            [&] {
                const platform::Listora* list = grid ? grid->model().mGetListora() : nullptr;
                if (!list || grid->model().mGetNumOfItem() != items || !grid->isVisible())
                    return false;
                for (int i = 0; i < items; ++i)
                    if (list->getPicDataH()[i].thumbState != 3)
                        return false;
                return true;
            },
            20000))
            << "the grid shows its " << items << " pictures drawn: visible " << (grid && grid->isVisible()) << " items "
            << (grid ? grid->model().mGetNumOfItem() : -1);
        if (!grid)
            return nullptr;
        const int count = grid->model().mGetNumOfItem();
        for (int i = 0; i < count; ++i)
            if (bool(grid->model().mGetListora()->getPicDataH()[i].checked) != (i >= first))
                userClick(grid, checkBoxOf(*grid, i));
        EXPECT_EQ(grid->model().mGetNumOfCheckedItem(), count - first);
        return grid;
    }

    // The grid's pictures, in order.
    static QStringList gridFiles(pictureview::mfpPicView& grid)
    {
        QStringList files;
        const platform::Listora* list = grid.model().mGetListora();
        for (int i = 0; list && i < list->numOfItems(); ++i)
            files << list->path(i);
        return files;
    }

    // Save → "PDF" in the task panel, the dialog answered above; the path of
    // the PDF named `name` once it is complete, empty when none comes.
    QString savePDF(const char* kindKey, const QString& name, const QString& pdfToAddTo = {})
    {
        m_pdfName = name;
        m_pdfKindKey = kindKey;
        m_pdfToAddTo = pdfToAddTo;
        const int saves = m_pdfSaves;
        chooseTask(QStringLiteral("TaskSave"), 2);
        EXPECT_TRUE(waitUntil([&] { return m_pdfSaves > saves; }, 10000)) << "the save-as-PDF dialog opened";
        QString written;
        EXPECT_TRUE(waitUntil(
            [&] {
                written = completePdfIn(m_saveFolder, m_pdfName);
                return !written.isEmpty();
            },
            60000))
            << "a complete PDF " << m_pdfName.toStdString() << " in " << m_saveFolder.toStdString() << ": "
            << filesIn(m_saveFolder.toStdString(), QStringLiteral("*")).join(' ').toStdString() << "; modals "
            << m_modals.join(QStringLiteral("\n")).toStdString();
        settle(500);
        return written;
    }

    int m_resolution = 0;
    QList<int> m_directionRows; // chosen in turn through the settings dialog's direction button
    int m_directionsAnswered = 0;
    QStringList m_directionPictures; // the settings dialog's feeder picture after each
    int m_morePages = 0;
    int m_guidesAnswered = 0;
    QStringList m_frontsAtGuide;
    const char* m_pdfKindKey = "IDS_KEEP1_MSG_12";
    QString m_pdfName;
    QString m_pdfToAddTo;
    QString m_saveFolder;
    QList<QPointer<QWidget>> m_inAnswer;
    std::shared_ptr<void> m_alerts;
    bool m_searchable = false;
    int m_pdfSaves = 0;
};

// A feeder batch saved as one searchable multi-page PDF; two flatbed pages
// scanned afterwards are added to it through the dialog's add choice: the
// file stays sound, the first pages stay as they were and the new ones follow.
TEST_F(FeederJourney, AFeederBatchSavedAsOnePdfTakesTwoMorePagesAddedLater)
{
    run([&] {
        mfpPicViewControl_BOOK* mode = openFeederFromMainMenu();
        ASSERT_NE(mode, nullptr);
        chooseTypeAndResolution(*mode, kTypeDocument, 75);
        scanPages(kFeederStack);
        ASSERT_NE(tickFrom(0), nullptr);
        const QString pdf = savePDF("IDS_KEEP1_MSG_12", QStringLiteral("Batch"));
        ASSERT_FALSE(pdf.isEmpty());
        EXPECT_TRUE(m_searchable) << "the PDF options made it searchable";
        const std::vector<PdfPage> batch = pagesOf(pdf);
        ASSERT_EQ(batch.size(), std::size_t(kFeederStack));
        QSizeF points;
        ASSERT_EQ(platform::pdf::getPDFPageSize(platform::FileRef::fromPath(pdf), 1, points), platform::noErr);
        const QImage scanned(gridFiles(*documentMode()->mGetContentView()).front());
        EXPECT_NEAR(points.width(), scanned.width() * 72.0 / 75, 1.0) << "the page is as large as the scanned area";

        // Two flatbed pages: the strip's flatbed source, Scan, "scan more?" Yes once.
        auto* sources = browser::BrowserController::sharedBrowserController().scanBrowserTab();
        ASSERT_NE(sources, nullptr);
        browser::MFPSBTabButtonItem* flatbed = nullptr;
        for (int number = 1; number <= 3; ++number)
            if (sources->button(number)->tag() == kFlatbedSource)
                flatbed = sources->button(number);
        ASSERT_NE(flatbed, nullptr) << "the strip offers the flatbed";
        userClick(flatbed);
        mode = documentMode();
        ASSERT_NE(mode, nullptr);
        chooseTypeAndResolution(*mode, 0, 150);
        m_morePages = 1;
        scanPages(2);
        ASSERT_NE(tickFrom(kFeederStack), nullptr) << "only the two new pages";
        const QByteArray original = fileBytes(pdf);
        const QString added = savePDF("IDS_KEEP1_MSG_110", QStringLiteral("Added"), pdf);
        ASSERT_FALSE(added.isEmpty());

        int exitCode = -1;
        const QByteArray check = runTool(QStringLiteral("qpdf"), {QStringLiteral("--check"), added}, &exitCode);
        EXPECT_EQ(exitCode, 0) << check.toStdString();
        const std::vector<PdfPage> after = pagesOf(added);
        ASSERT_EQ(after.size(), std::size_t(kFeederStack + 2));
        for (int i = 0; i < kFeederStack; ++i)
            EXPECT_TRUE(after[std::size_t(i)] == batch[std::size_t(i)]) << "page " << i + 1 << " unchanged";
        EXPECT_EQ(fileBytes(pdf), original) << "the PDF added to stays as it was";
        for (int i = kFeederStack; i < kFeederStack + 2; ++i)
            EXPECT_EQ(after[std::size_t(i)].pictures.size(), 1u) << "page " << i + 1 << " shows its scan";
    });
}

// Two-pass duplex: the fronts of the stack, the guide to turn it over, then
// the backs, which the feeder delivers last sheet first. Each front is
// followed by its own back, F1 B1 … Fn Bn, in the grid and in the saved PDF.
TEST_F(FeederJourney, TwoPassDuplexInterleavesFrontsAndBacksInTheGridAndThePdf)
{
    run([&] {
        mfpPicViewControl_BOOK* mode = openFeederFromMainMenu();
        ASSERT_NE(mode, nullptr);
        // The settings dialog's direction button opens the feeding-direction
        // dialog; each choice is taken, the last one the scan's usual direction.
        m_directionRows = {1, 0};
        chooseTypeAndResolution(*mode, kTypeTwoPassDuplex, 75);
        EXPECT_EQ(
            m_directionPictures, (QStringList {QStringLiteral("FEEDER_LEFT.tif"), QStringLiteral("FEEDER_UPPER.tif")}));
        scanPages(2 * kFeederStack);
        EXPECT_EQ(m_guidesAnswered, 1) << "the guide came once, between the passes";
        ASSERT_EQ(m_frontsAtGuide.size(), kFeederStack) << "the fronts were in when the guide came";
        pictureview::mfpPicView* grid = tickFrom(0);
        ASSERT_NE(grid, nullptr);
        const QStringList shown = gridFiles(*grid);
        ASSERT_EQ(shown.size(), 2 * kFeederStack);

        // The pages are written in the order they arrive: the fronts, then
        // the backs of the turned stack, the last sheet's back first.
        QStringList backsArrived = shown;
        for (const QString& front : m_frontsAtGuide)
            backsArrived.removeOne(front);
        backsArrived.sort();
        ASSERT_EQ(backsArrived.size(), kFeederStack);
        QStringList expected;
        for (int sheet = 0; sheet < kFeederStack; ++sheet)
            expected << m_frontsAtGuide[sheet] << backsArrived[kFeederStack - 1 - sheet];
        EXPECT_EQ(shown, expected) << "F1 B1 … Fn Bn:\n  " << shown.join(QStringLiteral("\n  ")).toStdString();

        // The backs turned a quarter in the grid, picture by picture, tell
        // them from the fronts in the PDF.
        mode = documentMode();
        core::mfpStaticTextButton* turn = mode->panes().button(scanning::modes::kRotatePlus);
        ASSERT_NE(turn, nullptr);
        const platform::PicData* records = grid->model().mGetListora()->getPicDataH();
        for (int back = 1; back < 2 * kFeederStack; back += 2) {
            QRectF cell, picture, checkBox;
            grid->model().mGetItemRectInfo(back, nullptr, false, cell, picture, checkBox);
            userClick(grid, QPointF(picture.center().x(), grid->height() - picture.center().y()));
            ASSERT_TRUE(waitUntil([&] { return records[back].selected && turn->isEnabled(); }, 5000))
                << "picture " << back + 1 << " selected";
            userClick(turn, QRectF(turn->rect()).center());
            ASSERT_TRUE(waitUntil([&] { return records[back].quarterTurns % 2 == 1; }, 5000))
                << "picture " << back + 1 << " turned";
        }
        for (int i = 0; i < 2 * kFeederStack; ++i)
            EXPECT_EQ(records[i].quarterTurns % 2, i % 2) << "picture " << i + 1 << " turned as a back";

        const QString pdf = savePDF("IDS_KEEP1_MSG_12", QStringLiteral("Duplex"));
        ASSERT_FALSE(pdf.isEmpty());
        ASSERT_EQ(platform::pdf::getPDFNumOfPages(platform::FileRef::fromPath(pdf)), 2 * kFeederStack);
        QString shape;
        for (int page = 1; page <= 2 * kFeederStack; ++page) {
            QImage shown;
            ASSERT_EQ(
                platform::pdf::RenderPdfPage(platform::FileRef::fromPath(pdf), page, 20, &shown), platform::noErr);
            shape += stripesAcross(shown) ? QLatin1Char('F') : QLatin1Char('B');
        }
        EXPECT_EQ(shape, QStringLiteral("FB").repeated(kFeederStack)) << "the backs follow their fronts in the PDF";
    });
}

} // namespace
} // namespace journey
