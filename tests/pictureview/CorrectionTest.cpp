/*
 * Exercises the colour-correction paths of the shared picture-view manager with real picture files
 * and recorded neighbours. On top of the base fixture it installs a run service that ends by
 * itself one event-loop turn later, so a test can look at the state during a run and again after
 * processEvents(). The tests cover the checks made before a run, the hold on input while it lasts,
 * the bit depth kept in a record, and the way a corrected file is brought back into the grid or
 * the image list.
 */
#include "DetailFixture.h"

#include "pdfedit/PdfEditServices.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/fundora/FileUtil.h"

#include <QCoreApplication>
#include <QFile>
#include <QTimer>

using namespace orvello::test;
using platform::PicData;

namespace {

// The correction controller lives above the picture view: this one records
// the start and ends the run on the next turn of the event loop.
class RunEndingAtOnce : public pdfedit::CorrectionRunService {
public:
    void mendoraAction(bool taskButton) override
    {
        starts.push_back(taskButton);
        m_running = true;
        // The end is put off so that the call that starts the run returns while it still goes on.
        // The flag drops before the notification is posted, so a handler of "MFPMendoraClose"
        // already sees no run. The lambda holds this object, so a test that starts a run must turn
        // the event loop before the fixture is destroyed.
        QTimer::singleShot(0, [this] {
            m_running = false;
            platform::NotificationCenter::defaultCenter().post(QStringLiteral("MFPMendoraClose"));
        });
    }
    bool isColorCorrectProcessed() const override { return m_running; }
    std::vector<bool> starts;

private:
    bool m_running = false;
};

} // namespace

// The base fixture is set up first and torn down last, so the run service exists only within the
// life of the other neighbours. It is installed as a bare pointer to a member and must be
// withdrawn before that member goes.
class Correction : public DetailFixture {
protected:
    void SetUp() override
    {
        DetailFixture::SetUp();
        pdfedit::CorrectionRunService::install(&m_run);
    }
    void TearDown() override
    {
        pdfedit::CorrectionRunService::install(nullptr);
        DetailFixture::TearDown();
    }
    bool running() const { return pdfedit::CorrectionRunService::running(); }
    RunEndingAtOnce m_run;
};

TEST_F(Correction, CheckedPicturesAreTestedBeforeTheRun)
{
    struct Case {
        const char* name;
        std::vector<int> kinds; // 0 JPEG, 1 1-bit TIFF, 2 PDF
        QString alert;
    };
    // The bracketed part comes from the fixture's string table, where the format ends in [%1] and
    // the argument reads "correction". With {2, 1, 0} the files p0.pdf, p1.tif and p2.jpg are all
    // checked, and the PDF changes the message from number 2 to number 41.
    const std::vector<Case> cases {
        {"nothing checked", {}, "IDS_ERROR9_MSG_1"},
        {"a PDF and a 1-bit picture", {2, 1, 0}, "IDS_ERROR9_MSG_41[correction]"},
        {"a 1-bit picture alone", {0, 1}, "IDS_ERROR9_MSG_2[correction]"},
        {"an unreadable picture", {3}, "IDS_ERROR9_MSG_2[correction]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The spare picture at index 0 is left unchecked, so the first case still has a grid with
        // one record. That is why the checking loop below starts at 1.
        QStringList paths {picture("spare.jpg")};
        for (std::size_t i = 0; i < c.kinds.size(); ++i) {
            const std::string name = "p" + std::to_string(i);
            switch (c.kinds[i]) {
            case 0: paths << picture(name + ".jpg"); break;
            case 1: paths << picture(name + ".tif", QImage::Format_Mono); break;
            case 2: paths << file(name + ".pdf", "%PDF-1.4\n"); break;
            default: paths << file(name + ".jpg", "not a picture"); break;
            }
        }
        makeGrid(paths);
        for (int i = 1; i < paths.size(); ++i)
            record(i).checked = 1;
        EXPECT_FALSE(manager().mAct_Mendora(grid.get(), true));
        // Alerts pile up over the cases, so the newest one is compared.
        EXPECT_EQ(lastAlert(), c.alert);
        EXPECT_FALSE(running());
        EXPECT_TRUE(appCore.menu.empty());
    }
}

TEST_F(Correction, UnreadableDepthIsCachedAndNotReadAgain)
{
    makeGrid({file("p.jpg", "not yet a picture")});
    EXPECT_FALSE(manager().isColorCorrectAvailableByPicData(&record(0)));
    // A failed reading is kept as -1, which differs from the 0 of a record not read yet.
    EXPECT_EQ(record(0).imageDepth, -1);
    EXPECT_TRUE(manager().detailState().mIsWrongDepth);
    // A real JPEG now replaces the bytes under the same name, yet the record is still refused
    // because the kept -1 answers for it.
    picture("p.jpg");
    EXPECT_FALSE(manager().isColorCorrectAvailableByPicData(&record(0)));
    // The bare-file test reads it anew, and an unreadable depth passes there.
    EXPECT_TRUE(manager().isColorCorrectAvailable(record(0).fileSpec));
    EXPECT_TRUE(manager().isColorCorrectAvailable(platform::FSSpec::fromPath(file("q.jpg", "junk"))));
    EXPECT_FALSE(manager().isColorCorrectAvailable(platform::FSSpec::fromPath(picture("m.tif", QImage::Format_Mono))));
}

TEST_F(Correction, RunHoldsInputUntilTheCorrectionCloses)
{
    makeGrid({picture("a.jpg"), picture("b.jpg")});
    checkAll();
    uikit::OneClickWindow panel;
    // The return value is false even though a run starts, so the start has to be read from the
    // service.
    EXPECT_FALSE(manager().mAct_Mendora(grid.get(), true));
    EXPECT_TRUE(alerts().empty());
    EXPECT_TRUE(running());
    EXPECT_EQ(m_run.starts, std::vector<bool> {true});
    EXPECT_FALSE(browser.accepting());
    EXPECT_FALSE(panel.acceptsLeftMouseEvent());
    EXPECT_FALSE(appCore.menuOn());

    // The detail window's correction button does nothing while a run goes on.
    post("MFPDetailColorCorrect", info(0));
    // The single entry is the switch-off made when the run began; another start would have added a
    // second one.
    EXPECT_EQ(appCore.menu.size(), 1u);

    QCoreApplication::processEvents(); // the run ends: "MFPMendoraClose"
    EXPECT_FALSE(running());
    EXPECT_TRUE(browser.accepting());
    EXPECT_TRUE(panel.acceptsLeftMouseEvent());
    EXPECT_TRUE(appCore.menuOn());
}

TEST_F(Correction, ControllerButtonStopsAtAVanishedFile)
{
    makeGrid({picture("a.jpg"), picture("b.jpg")});
    record(0).selected = 1;
    std::filesystem::remove(record(0).pathNSStr.toStdString());
    EXPECT_FALSE(manager().mAct_ColorCorrect(grid.get(), 0, false, nullptr, nullptr));
    EXPECT_EQ(alerts(), (std::vector<std::pair<int, QString>> {{0, "IDS_ERROR8_MSG_1"}}));
    EXPECT_TRUE(browser.accepting());
    EXPECT_TRUE(appCore.menu.empty());
    EXPECT_FALSE(running());
}

TEST_F(Correction, CorrectedFileOutsideTheListJoinsTheImageList)
{
    makeGrid({picture("a.jpg")});
    const QString corrected = picture("a_NEW.jpg");
    // The new file is reached through a symbolic link.
    const auto link = m_work / "link.jpg";
    // The path added to the image list is compared with the target, so the link must have been
    // resolved on the way.
    std::filesystem::create_symlink(corrected.toStdString(), link);
    manager().mRefreshAfterColorCorrection(QString::fromStdString(link.string()));
    EXPECT_EQ(controller.flushes, 1);
    ASSERT_EQ(browser.addedFiles.size(), 1u);
    EXPECT_EQ(browser.addedFiles[0].path, corrected);
    EXPECT_TRUE(browser.addedFiles[0].hasThumbnail);
    EXPECT_FALSE(browser.addedFiles[0].pdf);
    EXPECT_TRUE(browser.addedFiles[0].calledColorCollect);
    // This records the overload that takes a grid record, which a file outside the list does not
    // use.
    EXPECT_TRUE(browser.added.empty());

    const QString pdf = QString::fromStdString((m_work / "doc.pdf").string());
    {
        // The inner scope closes the file, so its bytes are on disk before the refresh reads it.
        QFile out(pdf);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write("%PDF-1.4\n1 0 obj<</Type/Catalog/Pages 2 0 R>>endobj\n2 0 obj<</Type/Pages/Kids[3 0 R]/Count 1>>"
                  "endobj\n3 0 obj<</Type/Page/Parent 2 0 R/MediaBox[0 0 100 100]>>endobj\ntrailer<</Root 1 0 R>>\n"
                  "%%EOF\n");
    }
    manager().mRefreshAfterColorCorrection(pdf);
    ASSERT_EQ(browser.addedFiles.size(), 2u);
    EXPECT_TRUE(browser.addedFiles[1].pdf);
}

TEST_F(Correction, CorrectedFileInTheListIsCheckedAndHighlighted)
{
    makeGrid({picture("a.jpg"), picture("b.jpg")});
    record(0).selected = 1;
    // The corrected picture sits second in the image list, so the highlight expected below is
    // index 1.
    imageList.paths = {"/elsewhere.jpg", record(1).pathNSStr};
    manager().mRefreshAfterColorCorrection(record(1).pathNSStr);
    EXPECT_EQ(record(1).checked, 1);
    EXPECT_EQ(record(1).selected, 0);
    EXPECT_EQ(record(0).selected, 0);
    ASSERT_EQ(browser.added.size(), 1u);
    EXPECT_EQ(browser.added[0].pathNSStr, record(1).pathNSStr);
    EXPECT_FALSE(browser.added[0].toolTipText.isNull());
    EXPECT_EQ(imageList.hilited, std::vector<int>({1}));
}

TEST_F(Correction, WithoutACorrectionControllerNothingStartsAndInputStays)
{
    pdfedit::CorrectionRunService::install(nullptr);
    makeGrid({picture("a.jpg")});
    checkAll();
    EXPECT_FALSE(manager().mAct_Mendora(grid.get(), true));
    EXPECT_FALSE(running());
    EXPECT_TRUE(browser.accepting());
    EXPECT_TRUE(appCore.menu.empty()) << "the menu is not turned off";
}

TEST_F(Correction, ARecordWhoseFileIsNotKnownYetIsAskedAgainLater)
{
    makeGrid({picture("a.jpg")});
    const platform::FSSpec file = record(0).fileSpec;
    record(0).fileSpec = {};
    EXPECT_FALSE(manager().isColorCorrectAvailableByPicData(&record(0)));
    EXPECT_EQ(record(0).imageDepth, 0) << "no depth is kept for a file not known";
    record(0).fileSpec = file;
    EXPECT_TRUE(manager().isColorCorrectAvailableByPicData(&record(0)));
    // The JPEG has three channels of 8 bits, hence 24; the earlier refusal left no depth behind to
    // block this reading.
    EXPECT_EQ(record(0).imageDepth, 24);
}
