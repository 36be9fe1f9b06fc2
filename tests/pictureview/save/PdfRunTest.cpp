// PDF runs: one PDF per picture, the multi-page PDF along the page strip,
// cancelling it, and appending to a PDF of the product family.

#include "SaveFixture.h"

#include "core/alerts/ProgressSheet.h"
#include "core/settings/MFPGlobal.h"
#include "platform/emitra/CEmitra.h"
#include "platform/ingesta/pdf/PdfPages.h"

using namespace orvello::test;
using namespace pictureview::save;

namespace {

// Checks PDF output by page size: pictures get distinct sizes, so the list of sizes read back from
// a PDF tells which picture landed on which page. A test adds records, lays out the page strip,
// scripts the dialog and then calls mAct_SavePDF, after which each tick handles one picture. The
// strip, the PDF to append to and the dialog answers live in the shared SavePDFDialogPort, so they
// must be set before the run starts and they carry over to a second run in the same test. Two
// tests go past the dialog and call the engine's writer and its record builder directly.
class PdfRunTest : public SaveFixture {
protected:
    // Page sizes in points (the pictures carry no resolution: 72 dpi).
    static std::vector<QSize> pageSizes(const QString& pdf)
    {
        std::vector<QSize> sizes;
        const platform::FSSpec file = platform::FSSpec::fromPath(pdf);
        const int pages = platform::pdf::getPDFNumOfPages(file);
        // Pages are numbered from 1. A count of zero skips the loop and gives an empty list, which
        // matches none of the expected sizes.
        for (int page = 1; page <= pages; ++page) {
            QSizeF points;
            EXPECT_EQ(platform::pdf::getPDFPageSize(file, page, points), platform::noErr);
            // Rounding is needed because 2835 dots per metre is about 72.009 dpi: 40 pixels
            // measure about 39.995 points and become 40.
            sizes.push_back(points.toSize());
        }
        return sizes;
    }

    // A PDF the program made, with pages of the given sizes, in "src".
    QString familyPDF(const std::string& name, const std::vector<QSize>& pages)
    {
        std::vector<platform::FSSpec> sources;
        // Numbering the files page0.png, page1.png and so on keeps pages of equal size from
        // overwriting each other.
        int n = 0;
        for (const QSize& size : pages)
            sources.push_back(platform::FSSpec::fromPath(
                picture("page" + std::to_string(n++) + ".png", size.width(), size.height())));
        const QString path = qdir("src") + "/" + QString::fromStdString(name);
        EXPECT_EQ(platform::CEmitra::ExportToPDF(sources, platform::FSSpec::fromPath(path), false, 0), platform::noErr);
        // The page pictures go once the export has read them, so that "src" keeps the PDF and not
        // its ingredients.
        for (const platform::FSSpec& source : sources)
            std::filesystem::remove(source.path());
        return path;
    }

    // Each strip item carries the list index of a picture, in page order: {2, 0, 1} puts the third
    // picture on page one. The call replaces the whole strip.
    void stripOrder(const std::vector<int>& order)
    {
        QVariantList strip;
        for (const int index : order)
            strip.push_back(QVariantMap {{"itemID", index}});
        SavePDFDialogPort::shared().preview.dataArray = strip;
    }
};

TEST_F(PdfRunTest, TheMultiPagePDFFollowsThePageStrip)
{
    add(picture("a.png", 10, 10));
    add(picture("b.png", 20, 20));
    add(picture("c.png", 30, 30));
    stripOrder({2, 0, 1});
    answerPDFDialog(kKindMultiPDF, qdir("dest"), "Scans");
    m_engine.mAct_SavePDF(&m_view);
    // A tick is spent on each page, so three pictures take three ticks even though they end in one
    // file.
    EXPECT_EQ(runQueue(), 3);

    EXPECT_EQ(namesIn(dir("dest")), std::vector<std::string> {"Scans.pdf"});
    EXPECT_EQ(pageSizes(qdir("dest") + "/Scans.pdf"), (std::vector<QSize> {{30, 30}, {10, 10}, {20, 20}}));
    // The history gets one entry for the finished PDF, not one per page.
    ASSERT_EQ(m_history.size(), 1u);
    EXPECT_EQ(m_history[0].path, qdir("dest") + "/Scans.pdf");
    ASSERT_EQ(m_dialogs.size(), 1u);
    EXPECT_EQ(m_dialogs[0].ok, "IDS_KEEP3_MSG_3");
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(m_list->getPicDataH()[i].saved);
}

TEST_F(PdfRunTest, APageLayoutApplicationIsOfferedForPDFsOnly)
{
    // SetUp installed a hook that answers no application; this one replaces it, which changes the
    // OK title for the PDF kinds.
    m_engine.services().pageLayoutApplication = [] { return std::optional<QString>("/apps/layout.desktop"); };
    struct Case {
        std::int32_t kind;
        const char* ok;
    };
    for (const Case& c : {Case {kKindPDF, "IDS_KEEP3_MSG_4"}, Case {kKindMultiPDF, "IDS_KEEP3_MSG_4"},
             Case {kKindJPEG, "IDS_KEEP3_MSG_3"}}) {
        // Clearing makes the single entry checked below the one this case produced.
        m_dialogs.clear();
        // The dialog goes by the file kind stored in the engine, so it can be opened here without
        // a run before it.
        m_engine.mSetSaveFileKind(c.kind);
        m_engine.mOpenSaveCompleteDialog(true);
        ASSERT_EQ(m_dialogs.size(), 1u);
        EXPECT_EQ(m_dialogs[0].message, "IDS_KEEP3_MSG_2");
        EXPECT_EQ(m_dialogs[0].ok, c.ok);
    }
}

TEST_F(PdfRunTest, ATurnedCardPictureIsTurnedInTheMultiPagePDFOnly)
{
    core::gMFPGlobal.MediaMode = core::kMediaMemoryCard;
    const int index = add(picture("DSC0001.jpg", 40, 20));
    // One quarter turn swaps the sides: 40 x 20 becomes a 20 x 40 page in the multi-page PDF,
    // while the single PDF keeps 40 x 20.
    m_list->getPicDataH()[index].quarterTurns = 1;
    stripOrder({0});

    answerPDFDialog(kKindMultiPDF, qdir("dest"), "Multi");
    m_engine.mAct_SavePDF(&m_view);
    runQueue();
    // The second run uses the same list and strip, so the kind and the name are the only answers
    // that differ from the first.
    answerPDFDialog(kKindPDF, qdir("dest"), "Single");
    m_engine.mAct_SavePDF(&m_view);
    runQueue();

    EXPECT_EQ(pageSizes(qdir("dest") + "/Multi.pdf"), std::vector<QSize> {QSize(20, 40)});
    EXPECT_EQ(pageSizes(qdir("dest") + "/Single.pdf"), std::vector<QSize> {QSize(40, 20)});
}

TEST_F(PdfRunTest, CancelRemovesOnlyThePDFThisRunMade)
{
    // This file takes the default name, so the run has to write IMG_0001.pdf, and cancelling must
    // tell the two apart.
    write("dest/IMG.pdf", "someone else's PDF");
    for (const char* name : {"a.png", "b.png", "c.png"})
        add(picture(name, 20, 20));
    stripOrder({0, 1, 2});
    answerPDFDialog(kKindMultiPDF, qdir("dest"));
    m_engine.mAct_SavePDF(&m_view);
    m_engine.mSaveOrSendMailFiles();
    // The PDF is visible in the folder after the first page already, which is why a cancel has
    // something to remove.
    EXPECT_EQ(namesIn(dir("dest")), (std::vector<std::string> {"IMG.pdf", "IMG_0001.pdf"}));
    // The break is only noted here; the tick that follows acts on it and ends the run.
    core::mfpProgressSheetDelegate::currentSheetDelegate()->mAct_Break();
    m_engine.mSaveOrSendMailFiles();

    EXPECT_FALSE(m_engine.hasPendingRun());
    EXPECT_EQ(namesIn(dir("dest")), std::vector<std::string> {"IMG.pdf"});
    EXPECT_EQ(bytesOf(qdir("dest") + "/IMG.pdf"), "someone else's PDF");
    EXPECT_TRUE(m_history.empty());
    EXPECT_TRUE(m_dialogs.empty());
    EXPECT_TRUE(m_revealed.isEmpty());
    // The first page had been written, but its picture must not count as saved once the PDF is
    // gone.
    EXPECT_FALSE(m_list->getPicDataH()[0].saved);
}

TEST_F(PdfRunTest, AppendingLeavesTheChosenPDFAsItWas)
{
    const QString original = familyPDF("family.pdf", {{50, 50}, {60, 60}});
    const std::string before = bytesOf(original);
    add(picture("a.png", 10, 10));
    add(picture("b.png", 20, 20));
    // The strip is the reverse of the list, so the new pages must arrive as 20 then 10, behind the
    // 50 and 60 of the chosen PDF.
    stripOrder({1, 0});
    // The PDF to append to comes from the preview part of the port, not from the answers.
    SavePDFDialogPort::shared().preview.sourcePDFPath = original;
    answerPDFDialog(kKindAddPDF, qdir("dest"), "Joined");
    m_engine.mAct_SavePDF(&m_view);
    runQueue();

    EXPECT_EQ(bytesOf(original), before);
    EXPECT_EQ(namesIn(dir("dest")), std::vector<std::string> {"Joined.pdf"});
    EXPECT_EQ(pageSizes(qdir("dest") + "/Joined.pdf"), (std::vector<QSize> {{50, 50}, {60, 60}, {20, 20}, {10, 10}}));
    // Joining must leave no working copy behind.
    EXPECT_TRUE(namesIn(dir("work")).empty());
    ASSERT_EQ(m_history.size(), 1u);
    EXPECT_EQ(m_history[0].path, qdir("dest") + "/Joined.pdf");
    EXPECT_EQ(m_dialogs.size(), 1u);
    EXPECT_TRUE(alertKeys().isEmpty());
}

TEST_F(PdfRunTest, AFailedAppendKeepsTheNewPagesVisibleAndShowsNoDialog)
{
    // The header is that of a PDF but the body is not, so the append fails on content and not on a
    // missing file.
    write("src/damaged.pdf", "%PDF-1.4\nthis is not a PDF body\n");
    const std::string before = bytesOf(qdir("src") + "/damaged.pdf");
    add(picture("a.png", 10, 10));
    add(picture("b.png", 20, 20));
    stripOrder({0, 1});
    SavePDFDialogPort::shared().preview.sourcePDFPath = qdir("src") + "/damaged.pdf";
    answerPDFDialog(kKindAddPDF, qdir("dest"), "Joined");
    m_engine.mAct_SavePDF(&m_view);
    runQueue();

    EXPECT_EQ(alertKeys().size(), 1);
    EXPECT_EQ(bytesOf(qdir("src") + "/damaged.pdf"), before);
    ASSERT_EQ(namesIn(dir("dest")), std::vector<std::string> {"Joined.pdf"});
    // Joined.pdf holds just the two new pages: a failed append does not cost the user what was
    // scanned.
    EXPECT_EQ(pageSizes(qdir("dest") + "/Joined.pdf"), (std::vector<QSize> {{10, 10}, {20, 20}}));
    EXPECT_TRUE(namesIn(dir("work")).empty());
    EXPECT_TRUE(m_dialogs.empty());
}

TEST_F(PdfRunTest, OneFileWriterAppendsIntoACopyAndRefusesADamagedTarget)
{
    const QString original = familyPDF("family.pdf", {{50, 50}});
    const std::string before = bytesOf(original);
    const std::vector<platform::FSSpec> sources {platform::FSSpec::fromPath(picture("n.png", 15, 15))};
    const platform::FSSpec target = platform::FSSpec::fromPath(original);
    platform::FSSpec dest {dir("dest"), "Out.pdf"};
    // The last argument is the PDF to append to. The result goes to dest, and the target is only
    // read, as the byte comparison below confirms.
    EXPECT_EQ(m_engine.mExe_SaveMultiPDF(sources, dest, false, 0, &target), platform::noErr);
    EXPECT_EQ(pageSizes(dest.qpath()), (std::vector<QSize> {{50, 50}, {15, 15}}));
    EXPECT_EQ(bytesOf(original), before);

    write("src/damaged.pdf", "garbage");
    const platform::FSSpec damaged = platform::FSSpec::fromPath(qdir("src") + "/damaged.pdf");
    platform::FSSpec second {dir("dest"), "Second.pdf"};
    // The test asks for some error, not a particular code.
    EXPECT_NE(m_engine.mExe_SaveMultiPDF(sources, second, false, 0, &damaged), platform::noErr);
    // Unlike the queued append, a direct call that fails leaves nothing under the name it was
    // given.
    EXPECT_EQ(namesIn(dir("dest")), std::vector<std::string> {"Out.pdf"});
    EXPECT_EQ(bytesOf(qdir("src") + "/damaged.pdf"), "garbage");
}

} // namespace

namespace {

TEST_F(PdfRunTest, ALongerPageStripYieldsNoMoreRecordsThanCheckedPictures)
{
    add(picture("a.png", 10, 10));
    add(picture("b.png", 10, 10), false);
    add(picture("c.png", 10, 10));
    // Index 1 is unchecked, 7 is past the end of the list, and 2 and 0 come twice. What remains is
    // the first mention of each checked picture: 2, then 0.
    stripOrder({2, 1, 0, 2, 0, 7});
    // Starting at -1 shows that the call really wrote the count.
    std::int32_t count = -1;
    platform::FSRef folder;
    const SaveActionList actions = m_engine.mMakeSaveFileParamForFile(&m_view, false, 2, qdir("dest"),
        platform::Str255(QString("IMG")), kKindMultiPDF, false, 0, &count, &folder, 0, 0, -1, true);
    // This must stop the test on a mismatch, because the next lines index into the list.
    ASSERT_EQ(count, 2);
    EXPECT_EQ(actions[0].picIndex, 2);
    EXPECT_EQ(actions[1].picIndex, 0);
    EXPECT_EQ(folder.qpath(), qdir("dest"));

    EXPECT_TRUE(m_engine
                    .mMakeSaveFileParamForFile(&m_view, false, 2, qdir("nowhere"), platform::Str255(QString("IMG")),
                        kKindJPEG, false, 0, &count, &folder, 0, 0, -1, false)
                    .empty());
    // A missing destination gives no records, resets the count from 2 to 0 and raises one alert.
    EXPECT_EQ(count, 0);
    EXPECT_EQ(alertKeys().size(), 1);
}

} // namespace
