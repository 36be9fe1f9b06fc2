#include "PageStripFixture.h"

#include "dialogs/PageStripGeometry.h"
#include "dialogs/SaveRules.h"
#include "dialogs/mfpSavePDFDlog.h"
#include "dialogs/mfpSavePDFPreviewController.h"
#include "platform/fundora/FileUtil.h"

#include "PdfTestSupport.h"

#include <QDir>
#include <QFile>

using namespace dialogs;
namespace strip = dialogs::strip;

using SavePDFDialogTest = PageStripFixture;

// One picture offers one PDF per picture and adding; several also offer one
// multi-page PDF and start there, whatever kind the caller passed.
TEST_F(SavePDFDialogTest, KindsOfferedByNumberOfPictures)
{
    struct Case {
        bool noMultiPDF;
        int passedKind;
        QStringList items;
        int selected;
        int kind;
    };
    const QString one = text("IDS_KEEP1_MSG_11");
    const QString multi = text("IDS_KEEP1_MSG_12");
    const QString add = text("IDS_KEEP1_MSG_110");
    const std::vector<Case> cases {
        {true, 4, {one, add}, 0, kKindPDF},
        {true, 5, {one, add}, 0, kKindPDF},
        {false, 3, {one, multi, add}, 1, kKindMultiPDF},
        {false, 5, {one, multi, add}, 1, kKindMultiPDF},
    };
    setPictures({picture("a.jpg"), picture("b.jpg")});
    for (const Case& c : cases) {
        dialog().mInitDlog(QStringLiteral("IMG"), root(), c.noMultiPDF, c.passedKind, false, false, true, 0);
        EXPECT_EQ(dialog().controls.kindPop.titles(), c.items) << c.noMultiPDF;
        EXPECT_EQ(dialog().controls.kindPop.selected, c.selected);
        host->runs.push_back([this] { dialog().ok(); });
        ASSERT_EQ(dialog().mStartDialog(), 1);
        EXPECT_EQ(dialog().mGetKind(), c.kind);
    }
}

// The answers after OK: the name of the kind's field, the folder without
// today's subfolder (which need not exist yet), and never open afterwards.
TEST_F(SavePDFDialogTest, AnswersAfterOK)
{
    setPictures({picture("a.jpg"), picture("b.jpg")});
    dialog().mSetDetailSettingParam(1, 6, true);
    dialog().mInitDlog(QStringLiteral("Scan"), root(), false, 3, true, true, false, 7);
    EXPECT_EQ(dialog().controls.sigName, QStringLiteral("Scan"));
    EXPECT_EQ(dialog().controls.fileName, text("IMG"));
    EXPECT_TRUE(dialog().controls.fileNameShown);
    EXPECT_FALSE(dialog().controls.sigNameShown);
    EXPECT_EQ(dialog().controls.destPath, DestinationText(root(), true, kTodaySave));
    host->runs.push_back([this] {
        dialog().controls.fileName = QStringLiteral("Report");
        dialog().ok();
    });
    ASSERT_EQ(dialog().mStartDialog(), 1);
    EXPECT_EQ(dialog().mGetKind(), kKindMultiPDF);
    EXPECT_EQ(dialog().mGetFileName(), QStringLiteral("Report"));
    EXPECT_TRUE(dialog().mGetSigName().isNull());
    EXPECT_EQ(dialog().mGetDestPath(), ResolvedFolder(root()));
    EXPECT_TRUE(dialog().mGetCreateTodayDirFlag());
    EXPECT_FALSE(dialog().mGetLaunchApplCBFlag());
    EXPECT_FALSE(dialog().mGetSearchable());
    EXPECT_EQ(dialog().mGetPDFRegCode(), 7);
    EXPECT_EQ(dialog().mGetPDFQuality(), 1);
    EXPECT_EQ(dialog().mGetPDFCorrection(), 6);
    EXPECT_FALSE(QFileInfo::exists(DestinationText(root(), true, kTodaySave)));
    EXPECT_TRUE(shownAlerts().empty());
    // OK emptied the strip; the page order stays for the caller.
    EXPECT_EQ(strip().previewImageMatrix().numberOfColumns(), 0);
    EXPECT_EQ(strip().dataArray().size(), 2);
}

// Each field is checked by the save dialogs' rules; the failing field takes
// the focus and the panel stays open.
TEST_F(SavePDFDialogTest, NameRulesOfEitherField)
{
    setPictures({picture("a.jpg"), picture("b.jpg")});
    const QString wide10 = QString(10, QChar(0x65E5));
    struct Case {
        int item; // 0 stem, 1 file name
        QString name;
        const char* key; // null: accepted
    };
    const std::vector<Case> cases {
        {0, wide10, nullptr},
        {0, wide10 + QChar(0x0100), "IDS_ERROR9_MSG_8"},
        {1, QStringLiteral("a.b."), nullptr},
        {1, QStringLiteral(".a"), "IDS_ERROR4_MSG_11"},
        {1, QStringLiteral("a:b"), "IDS_ERROR4_MSG_11"},
        {0, QStringLiteral("a/b"), "IDS_ERROR4_MSG_11"},
        {1, QString(), "IDS_ERROR9_MSG_9"},
    };
    for (const Case& c : cases) {
        alerts = std::make_shared<platform::ScriptedAlertPresenter>();
        platform::SetAlertPresenter(alerts);
        prepare(false);
        const int focusBefore = host->focusCount;
        host->runs.push_back([&] {
            choose(c.item);
            (c.item == 0 ? dialog().controls.sigName : dialog().controls.fileName) = c.name;
            dialog().ok();
            if (host->lastStop < 0)
                dialog().cancel();
        });
        const int code = dialog().mStartDialog();
        SCOPED_TRACE(c.name.toStdString());
        if (!c.key) {
            EXPECT_EQ(code, 1);
            EXPECT_EQ(c.item == 0 ? dialog().mGetSigName() : dialog().mGetFileName(), c.name);
            continue;
        }
        EXPECT_EQ(code, 0);
        ASSERT_EQ(alerts->shown().size(), 1u);
        const QString shown = alerts->shown().front().message;
        EXPECT_TRUE(shown == text(c.key) || shown == text(c.key).arg(QStringLiteral("20"))) << shown.toStdString();
        EXPECT_GT(host->focusCount, focusBefore);
        EXPECT_EQ(dialog().controls.focusOnFileName, c.item == 1);
    }
}

// An empty destination text is reported, not passed over in silence.
TEST_F(SavePDFDialogTest, EmptyDestinationTextIsReported)
{
    setPictures({picture("a.jpg")});
    prepare(true);
    host->runs.push_back([this] {
        dialog().controls.destPath.clear();
        dialog().ok();
    });
    EXPECT_EQ(dialog().mStartDialog(), 0);
    EXPECT_EQ(shownAlerts(), (std::vector<std::pair<int, QString>> {{2, text("ERR_MSG_PC_SAVE_NO_DEST_FOLDER")}}));
}

// Adding to a 3-page PDF the program wrote: the grey area covers its pages,
// the new pages are numbered after them, the strip shows the PDF's last
// page at the left edge, and the file name follows the PDF's.
TEST_F(SavePDFDialogTest, AddingToAPdfTheProgramWrote)
{
    setPictures({picture("a.jpg"), picture("b.jpg"), picture("c.jpg")});
    const QString pdf = familyPdf("scan.PDF", 3);
    prepare(false);
    host->files.push_back(pdf);
    alerts->queueAnswer(1); // the confirmation
    host->runs.push_back([&] {
        choose(2);
        EXPECT_EQ(messagesShown, QStringList {text("IDS_SAVEPDF_MSG_23")});
        const auto& view = strip().view;
        EXPECT_TRUE(view.addHeader);
        EXPECT_TRUE(view.addRowShown);
        EXPECT_EQ(view.greyBorder, 3 * 88 + 5);
        EXPECT_EQ(view.previewRowX, 3 * 88 + 5);
        EXPECT_EQ(view.scrollX, 181);
        EXPECT_EQ(view.footerText, text("IDS_SAVEPDF_MSG_10"));
        EXPECT_EQ(view.sourcePDFPathText, pdf);
        EXPECT_EQ(strip().addTextMatrix(),
            (QStringList {text("IDS_SAVEPDF_MSG_14").arg(1), text("IDS_SAVEPDF_MSG_14").arg(2),
                text("IDS_SAVEPDF_MSG_14").arg(3)}));
        EXPECT_EQ(labels(),
            (QStringList {text("IDS_SAVEPDF_MSG_14").arg(4), text("IDS_SAVEPDF_MSG_14").arg(5),
                text("IDS_SAVEPDF_MSG_14").arg(6)}));
        EXPECT_EQ(dialog().controls.fileName, QStringLiteral("scan_NEW"));
        EXPECT_TRUE(dialog().controls.fileNameShown);
        // The PDF's pages in view load too, fitted into the cells: here only its last.
        for (int i = 0; i < 4; ++i)
            clock->tick();
        const auto& pdfCells = strip().addImageMatrix().cells;
        EXPECT_EQ(pdfCells[0].loadingState(), kLoadIdle);
        EXPECT_EQ(pdfCells[1].loadingState(), kLoadIdle);
        EXPECT_EQ(pdfCells[2].loadingState(), kLoadDone);
        EXPECT_FALSE(pdfCells[2].isInvalid());
        EXPECT_EQ(pdfCells[2].image().size(), strip::FitSize({200, 280}));
        strip().viewBoundsChanged(0);
        clock->tick();
        clock->tick();
        EXPECT_EQ(pdfCells[0].loadingState(), kLoadDone);
        EXPECT_EQ(pdfCells[1].loadingState(), kLoadDone);
        dialog().ok();
    });
    ASSERT_EQ(dialog().mStartDialog(), 1);
    EXPECT_EQ(shownAlerts(),
        (std::vector<std::pair<int, QString>> {{2, text("IDS_SAVEPDF_MSG_28").arg(QStringLiteral("scan.PDF"))}}));
    EXPECT_EQ(dialog().mGetKind(), kKindAddPDF);
    EXPECT_EQ(dialog().mGetFileName(), QStringLiteral("scan_NEW"));
    EXPECT_EQ(strip().sourcePDFPath(), pdf);
    EXPECT_EQ(strip().dataArray().size(), 3);
}

// Declining the confirmation keeps the dialog open with its choice.
TEST_F(SavePDFDialogTest, DecliningTheAddConfirmationKeepsTheDialog)
{
    setPictures({picture("a.jpg"), picture("b.jpg")});
    prepare(false);
    host->files.push_back(familyPdf("base.pdf", 2));
    alerts->queueAnswer(0);
    host->runs.push_back([&] {
        choose(2);
        dialog().ok();
        EXPECT_LT(host->lastStop, 0);
        EXPECT_EQ(dialog().savePDFFileKind(), kKindAddPDF);
        dialog().cancel();
    });
    EXPECT_EQ(dialog().mStartDialog(), 0);
}

// Cancelling the explanation or the chooser goes back to the kind before,
// with the file name typed for it; cancelling the chooser while a PDF is
// shown keeps that PDF.
TEST_F(SavePDFDialogTest, CancellingTheAddModeRestoresTheKindBefore)
{
    setPictures({picture("a.jpg"), picture("b.jpg")});
    const QString pdf = familyPdf("base.pdf", 2);
    struct Case {
        const char* label;
        int explanation;
        QStringList files;
    };
    const std::vector<Case> cases {
        {"explanation cancelled", 0, {}},
        {"chooser cancelled", 1, {QString()}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        prepare(false);
        messageAnswers = {c.explanation};
        host->files = {c.files.begin(), c.files.end()};
        host->runs.push_back([&] {
            dialog().controls.fileName = QStringLiteral("Typed");
            choose(2);
            EXPECT_EQ(dialog().savePDFFileKind(), kKindMultiPDF);
            EXPECT_EQ(dialog().controls.kindPop.selected, 1);
            EXPECT_EQ(dialog().controls.fileName, QStringLiteral("Typed"));
            EXPECT_FALSE(strip().view.addRowShown);
            EXPECT_EQ(labels().value(1), text("IDS_SAVEPDF_MSG_14").arg(2));
            dialog().cancel();
        });
        dialog().mStartDialog();
    }

    // A PDF is shown: cancelling the chooser keeps it.
    prepare(false);
    messageAnswers = {1, 1};
    host->files = {pdf, QString()};
    host->runs.push_back([&] {
        choose(2);
        ASSERT_TRUE(strip().view.addRowShown);
        strip().open();
        EXPECT_TRUE(strip().view.addRowShown);
        EXPECT_EQ(strip().sourcePDFPath(), pdf);
        EXPECT_EQ(dialog().savePDFFileKind(), kKindAddPDF);
        // Back to one PDF: the name typed for it comes back.
        choose(1);
        EXPECT_FALSE(strip().view.addRowShown);
        EXPECT_EQ(strip().view.greyBorder, 0);
        dialog().cancel();
    });
    dialog().mStartDialog();
}

// Bad PDFs to add to: one not made by the program, and one deleted after it
// was chosen.
TEST_F(SavePDFDialogTest, PdfsThatCannotBeAddedTo)
{
    setPictures({picture("a.jpg"), picture("b.jpg")});
    const std::vector<std::filesystem::path> foreign = orvello::test::pdf::shippedPdfs();
    ASSERT_FALSE(foreign.empty());
    prepare(false);
    host->files.push_back(QString::fromStdString(foreign.front().string()));
    host->runs.push_back([&] {
        choose(2);
        EXPECT_EQ(dialog().savePDFFileKind(), kKindMultiPDF);
        EXPECT_FALSE(strip().view.addRowShown);
        dialog().cancel();
    });
    dialog().mStartDialog();
    EXPECT_EQ(shownAlerts(), (std::vector<std::pair<int, QString>> {{2, text("IDS_SAVEPDF_MSG_26")}}));

    // A path that names no file.
    alerts = std::make_shared<platform::ScriptedAlertPresenter>();
    platform::SetAlertPresenter(alerts);
    host->files.push_back(path("gone.pdf"));
    host->runs.push_back([&] {
        choose(2);
        EXPECT_EQ(dialog().savePDFFileKind(), kKindMultiPDF);
        dialog().cancel();
    });
    dialog().mStartDialog();
    EXPECT_EQ(shownAlerts(), (std::vector<std::pair<int, QString>> {{0, text("IDS_ERROR8_MSG_1")}}));

    // Chosen, then deleted: OK reports it, marks its pages and asks again;
    // cancelling the chooser goes back to the kind before.
    alerts = std::make_shared<platform::ScriptedAlertPresenter>();
    platform::SetAlertPresenter(alerts);
    const QString pdf = familyPdf("later-gone.pdf", 2);
    host->files = {pdf};
    host->runs.push_back([&] {
        choose(2);
        ASSERT_TRUE(strip().view.addRowShown);
        QFile::remove(pdf);
        dialog().ok();
        EXPECT_LT(host->lastStop, 0);
        EXPECT_TRUE(strip().isInvalidPDF());
        for (const auto& cell : strip().addImageMatrix().cells) {
            EXPECT_TRUE(cell.isInvalid());
            EXPECT_EQ(cell.loadingState(), kLoadDone);
        }
        EXPECT_EQ(dialog().savePDFFileKind(), kKindMultiPDF);
        dialog().cancel();
    });
    dialog().mStartDialog();
    EXPECT_EQ(shownAlerts(),
        (std::vector<std::pair<int, QString>> {{2, text("IDS_ERROR11_MSG_1").arg(QStringLiteral("later-gone.pdf"))}}));
}

// An encrypted PDF cannot take pages whatever else is checked: the user is
// told so, not to uncheck other files.
TEST_F(SavePDFDialogTest, AnEncryptedPdfIsRefusedForWhatItIs)
{
    const std::filesystem::path encrypted = orvello::test::pdf::shippedProtectedPdf();
    if (!std::filesystem::exists(encrypted))
        GTEST_SKIP() << "the password-protected sample PDF is not installed";
    setPictures({picture("a.jpg"), picture("b.jpg")});
    prepare(false);
    host->files.push_back(QString::fromStdString(encrypted.string()));
    host->runs.push_back([&] {
        choose(2);
        EXPECT_EQ(dialog().savePDFFileKind(), kKindMultiPDF);
        EXPECT_FALSE(strip().view.addRowShown);
        dialog().cancel();
    });
    dialog().mStartDialog();
    EXPECT_EQ(shownAlerts(), (std::vector<std::pair<int, QString>> {{2, text("ERR_MSG_PDF_ENCRYPTED")}}));
}

// Adding with an empty file name is refused before the folder is looked at.
TEST_F(SavePDFDialogTest, AddingWithoutANameIsRefusedFirst)
{
    setPictures({picture("a.jpg"), picture("b.jpg")});
    host->files.push_back(familyPdf("base.pdf", 1));
    const QString missing = path("no-such-folder");
    dialog().mInitDlog(QStringLiteral("IMG"), missing, false, 3, false, false, true, 0);
    host->runs.push_back([&] {
        choose(2);
        dialog().controls.fileName.clear();
        dialog().ok();
        dialog().cancel();
    });
    dialog().mStartDialog();
    EXPECT_EQ(shownAlerts(), (std::vector<std::pair<int, QString>> {{2, text("IDS_ERROR9_MSG_9")}}));
}

// The chooser of the PDF to add to opens in the save folder, where the PDFs
// saved before are; without it, in the folder of the PDF chosen last.
TEST_F(SavePDFDialogTest, ThePdfToAddToIsChosenFromTheSaveFolder)
{
    setPictures({picture("a.jpg"), picture("b.jpg")});
    const QString saveFolder = path("Saved");
    std::filesystem::create_directories(saveFolder.toStdString());
    const QString elsewhere = path("Elsewhere");
    std::filesystem::create_directories(elsewhere.toStdString());
    std::filesystem::rename(
        familyPdf("base.pdf", 2).toStdString(), (elsewhere + QStringLiteral("/base.pdf")).toStdString());
    const QString pdf = elsewhere + QStringLiteral("/base.pdf");

    prepare(false, saveFolder);
    messageAnswers = {1, 1, 1};
    host->files = {pdf, QString()};
    host->runs.push_back([&] {
        choose(2);
        strip().open();
        dialog().cancel();
    });
    dialog().mStartDialog();
    EXPECT_EQ(host->fileStarts, (QStringList {saveFolder, saveFolder})) << "the save folder each time";

    host->fileStarts.clear();
    prepare(false, path("Gone"));
    host->files = {QString()};
    host->runs.push_back([&] {
        choose(2);
        dialog().cancel();
    });
    dialog().mStartDialog();
    EXPECT_EQ(host->fileStarts, QStringList {elsewhere}) << "the folder of the PDF chosen last";
}
