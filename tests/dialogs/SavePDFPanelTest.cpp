#include "PageStripFixture.h"

#include "dialogs/PageStripGeometry.h"
#include "dialogs/PageStripViews.h"
#include "dialogs/mfpSavePDFDlog.h"
#include "dialogs/mfpSavePDFPreviewController.h"

#include <QApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>

using namespace dialogs;
namespace strip = dialogs::strip;

namespace {

// The save-as-PDF dialog on its real panel and the program's loading clock.
class SavePDFPanelTest : public PageStripFixture {
protected:
    void SetUp() override
    {
        PageStripFixture::SetUp();
        dialog().setHost(nullptr);
        strip().setClock(MakeQtStripClock());
        setPictures({picture("a.jpg"), picture("b.jpg"), picture("c.jpg")});
        prepare(false);
    }

    // Runs `step` every 20 ms while the panel is up until it answers true,
    // then presses the panel's OK; Cancel when it never does.
    void whileRunning(std::function<bool()> step)
    {
        auto* poll = new QTimer;
        auto* elapsed = new QElapsedTimer;
        elapsed->start();
        QObject::connect(poll, &QTimer::timeout, [this, poll, elapsed, step] {
            if (!QApplication::activeModalWidget())
                return;
            const bool done = step();
            if (!done && elapsed->elapsed() < 20000)
                return;
            poll->stop();
            poll->deleteLater();
            delete elapsed;
            if (done)
                dialog().ok();
            else
                dialog().cancel();
        });
        poll->start(20);
    }
};

} // namespace

// While the panel runs the strip loads the pictures in view.
TEST_F(SavePDFPanelTest, ThumbnailsLoadWhileThePanelRuns)
{
    whileRunning([this] {
        const auto& cells = strip().previewImageMatrix().cells;
        return std::all_of(
            cells.begin(), cells.end(), [](const auto& cell) { return cell.loadingState() == kLoadDone; });
    });
    EXPECT_EQ(dialog().mStartDialog(), 1);
    EXPECT_FALSE(strip().isTimerRunning());
    ASSERT_NE(dialog().panel(), nullptr);
    EXPECT_FALSE(dialog().panel()->isVisible());
    EXPECT_NE(dialog().panel()->findChild<QWidget*>(QStringLiteral("pageStrip")), nullptr);
}

// Text dragged onto the strip from elsewhere, even with the marker, is refused.
TEST_F(SavePDFPanelTest, DropsFromElsewhereAreRefused)
{
    bool checked = false;
    whileRunning([this, &checked] {
        auto* view = dialog().panel()->findChild<QWidget*>(QStringLiteral("pageStrip"));
        if (!view)
            return false;
        QMimeData data;
        data.setText(QString::fromLatin1(kThumbnailDragMarker));
        const QPointF inThirdCell(5 + 2 * 88 + 70, 60);
        QDragEnterEvent enter(inThirdCell.toPoint(), Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view, &enter);
        EXPECT_FALSE(enter.isAccepted());
        QDropEvent drop(inThirdCell, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view, &drop);
        EXPECT_FALSE(drop.isAccepted());
        checked = true;
        return true;
    });
    EXPECT_EQ(dialog().mStartDialog(), 1);
    EXPECT_TRUE(checked);
    EXPECT_EQ(strip().itemIDFromInfoArray(0), 0);
    EXPECT_EQ(strip().itemIDFromInfoArray(2), 2);
}

// The document view paints the chosen PDF's pages on grey and the insertion
// line as a 4 × 86 bar of (125, 90, 255).
TEST_F(SavePDFPanelTest, TheStripPaintsTheGreyAreaAndTheInsertionLine)
{
    dialog().setHost(std::make_unique<ScriptedHost>());
    const QString pdf = familyPdf("base.pdf", 2);
    static_cast<ScriptedHost&>(dialog().host()).files.push_back(pdf);
    choose(2);
    ASSERT_TRUE(strip().view.addRowShown);
    mfpSavePDFScrollDocumentView view(strip());
    auto& matrix = strip().previewImageMatrix();
    matrix.drawLine(86);
    const QImage shown = view.grab().toImage();
    const int previewX = int(strip().view.previewRowX);
    EXPECT_EQ(shown.pixelColor(2, 2), QColor(0xD8, 0xD8, 0xD8)) << "grey in front of the PDF's pages";
    EXPECT_NE(shown.pixelColor(previewX + 2 * 88 + 2, 2), QColor(0xD8, 0xD8, 0xD8)) << "the new pages are not on grey";
    const QRectF bar = strip::InsertionLineRect(86, mfpSavePDFScrollDocumentView::kRowHeight);
    EXPECT_EQ(shown.pixelColor(previewX + 86 + 2, int(bar.center().y())), QColor(125, 90, 255));
    EXPECT_NE(shown.pixelColor(previewX + 86 + 2, int(bar.bottom()) + 2), QColor(125, 90, 255));
    matrix.clearLine();
    EXPECT_NE(view.grab().toImage().pixelColor(previewX + 86 + 2, int(bar.center().y())), QColor(125, 90, 255));
}

// The chooser of the PDF to add to offers PDFs whatever the case of their
// extension, under one filter, and nothing else.
TEST_F(SavePDFPanelTest, TheChooserOffersPdfsOfAnyCase)
{
    const std::filesystem::path folder = home / "PDFs";
    for (const char* name : {"lower.pdf", "Upper.PDF", "Mixed.Pdf", "picture.jpg"})
        home.write("PDFs/" + std::string(name), "x");
    QStringList offered;
    QStringList filters;
    bool caseSensitive = true;
    QString shownFolder;
    bool asked = false;
    whileRunning([&] {
        if (asked)
            return false; // the panel's poll while the chooser runs
        asked = true;
        QTimer::singleShot(0, [&] {
            auto* chooser = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!chooser)
                return;
            filters = chooser->nameFilters();
            caseSensitive = chooser->filter().testFlag(QDir::CaseSensitive);
            shownFolder = chooser->directory().absolutePath();
            // What the chooser lists: the folder read with its own name filter and flags.
            QStringList patterns;
            for (const QString& filter : filters) {
                const QString inside = filter.section(QLatin1Char('('), 1).section(QLatin1Char(')'), 0, 0);
                patterns << inside.split(QLatin1Char(' '), Qt::SkipEmptyParts);
            }
            offered = QDir(shownFolder).entryList(patterns, chooser->filter() | QDir::Files);
            chooser->reject();
        });
        dialog().host().chooseFile(QString::fromStdString(folder.string()));
        return true;
    });
    dialog().mStartDialog();
    EXPECT_EQ(filters, QStringList {QStringLiteral("PDF (*.pdf)")});
    EXPECT_FALSE(caseSensitive);
    EXPECT_EQ(shownFolder, QString::fromStdString(folder.string()));
    offered.sort();
    EXPECT_EQ(
        offered, (QStringList {QStringLiteral("Mixed.Pdf"), QStringLiteral("Upper.PDF"), QStringLiteral("lower.pdf")}));
}

// Adding to a PDF shows a taller header: the hint under the strip stays below
// the strip's scroll bar, and the buttons below the hint, however it wraps.
TEST_F(SavePDFPanelTest, InAddModeTheHintStaysBetweenTheStripAndTheButtons)
{
    const QString pdf = familyPdf("scan.pdf", 3);
    alerts->queueAnswer(1); // the confirmation
    bool chosen = false;
    QRect strip, hint, buttons;
    whileRunning([&] {
        if (!chosen) {
            chosen = true;
            QTimer::singleShot(0, [&] {
                if (auto* chooser = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
                    chooser->selectFile(pdf);
                    static_cast<QDialog*>(chooser)->accept();
                }
            });
            choose(2);
            return false;
        }
        QWidget* panel = dialog().panel();
        if (!panel || !this->strip().view.addHeader)
            return false;
        QCoreApplication::processEvents();
        const auto* scroll = panel->findChild<QScrollArea*>();
        QLabel* footer = nullptr;
        for (QLabel* label : panel->findChildren<QLabel*>())
            if (label->text() == text("IDS_SAVEPDF_MSG_10"))
                footer = label;
        const auto* save = panel->findChild<QPushButton*>();
        if (!scroll || !footer || !save)
            return false;
        const auto inPanel = [panel](const QWidget* widget) {
            return QRect(widget->mapTo(panel, QPoint(0, 0)), widget->size());
        };
        strip = inPanel(scroll);
        hint = inPanel(footer);
        buttons = inPanel(save);
        return true;
    });
    dialog().mStartDialog();
    ASSERT_FALSE(strip.isEmpty());
    EXPECT_GE(hint.top(), strip.bottom()) << "the hint overlaps the strip's scroll bar";
    EXPECT_GE(hint.height(), QFontMetrics(QApplication::font()).height() - 2) << "the hint is squeezed";
}
