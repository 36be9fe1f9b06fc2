/*
 * Runs complete scan actions against SANE's test device and inspects the files they leave. A run
 * starts with mLaunchRaxel, the event loop turns until the run is ready to save or has ended, and
 * the test then drives the saving itself through mMonitorDuringSaving. A recorder sits between the
 * run and the real scanner object, so the order of scanner calls can be compared as well.
 */
#include "DeviceRunFixture.h"

#include "core/settings/MFPGlobal.h"
#include "platform/classic/FourCharCode.h"
#include "platform/ingesta/CIngesta.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QImage>
#include <QProcess>

namespace orvello::test {

// Whole runs over SANE's test device through the scanner object.
class DeviceRunTest : public DeviceRunFixture {
protected:
    void SetUp() override
    {
        DeviceRunFixture::SetUp();
        // The recorder passes calls on to the seam, which the base SetUp creates, so the base has
        // to go first.
        m_recorder = std::make_unique<RecordingScanActionScanner>(m_seam.get());
    }
    void TearDown() override
    {
        // Torn down in reverse: the recorder holds a plain pointer to the seam and must go before
        // the base class destroys it.
        m_recorder.reset();
        DeviceRunFixture::TearDown();
    }

    core::ScanActionInfo record(int sheetType) const
    {
        auto info = AutoSaveRecord(m_out, sheetType, 75);
        // The list is cut down to one kind, and the record's current index of 0 then points at
        // JPEG.
        info.supportFileTypes = {platform::FourCharCode("JPEG")};
        return info;
    }

    std::unique_ptr<TestRun> makeRun()
    {
        ScanActionNeighbours neighbours;
        neighbours.scanner = m_recorder.get();
        neighbours.host = &m_host;
        neighbours.saveEngine = &m_save.engine;
        neighbours.launchController = &m_launch;
        neighbours.oneClickSettings = &m_taskSettings;
        auto run = std::make_unique<TestRun>(neighbours);
        run->mCalledOneClick = true;
        return run;
    }

    void runUntilActing(TestRun& run)
    {
        // A safety net against a hang, not a measurement.
        QDeadlineTimer limit(120000);
        // The loop ends when the run has finished, when saveStatus is 0 and the pages wait to be
        // saved, or when time runs out. It does not say which, so the tests check saveStatus right
        // after it.
        while (!run.mGetEnableTerm() && run.saveStatus() != 0 && !limit.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }

    std::unique_ptr<RecordingScanActionScanner> m_recorder;
};

TEST_F(DeviceRunTest, FlatbedPassSendsItsSettingsBetweenOpeningAndScanning)
{
    auto run = makeRun();
    const auto info = record(0);
    run->mLaunchRaxel(nullptr, platform::Str255("test"), platform::FSSpec::fromPath(m_pages), 0, kActionSave, info);
    runUntilActing(*run);
    ASSERT_EQ(run->saveStatus(), 0);
    EXPECT_EQ(run->getNumScanedFiles(), 1);

    // The whole list is compared, so a missing, additional or moved call fails the test. The
    // settings stand between OpenScanner and Scan, and the single page is registered before
    // CloseScanner.
    const std::vector<QString> expected {"SetDriverName", "SetSavedFileInfo", "OpenScanner", "SetScanType",
        "SetManuscriptType", "SetAutoMode", "SetSize", "SetCustomRect", "SetResolution", "SetMoire", "SetOutline",
        "SetPreview", "SetPullPush", "SetColorMode", "SetBrightness", "SetThreshold", "SetCalibration", "SetCUBS",
        "SetCustomGamma", "SetSTAD", "Scan", "AddRXSTemporaryFileAtFSSpec", "CloseScanner"};
    EXPECT_EQ(m_recorder->names(), expected);
    run->mMonitorDuringSaving();
    EXPECT_EQ(namesIn(m_out), std::vector<std::string> {"IMG.jpg"});
    const QImage saved(QString::fromStdString((m_out / "IMG.jpg").string()));
    EXPECT_EQ(saved.size(), QImage(run->getImageSpec(0).qpath()).size()) << "the whole page as a JPEG";
    EXPECT_TRUE(run->mGetEnableTerm());
}

TEST_F(DeviceRunTest, FeederPagesBecomeOneMultiPagePdf)
{
    auto run = makeRun();
    auto info = record(6);
    info.supportFileTypes = {platform::FourCharCode("PDFM")};
    run->mLaunchRaxel(nullptr, platform::Str255("test"), platform::FSSpec::fromPath(m_pages), 0, kActionSave, info);
    runUntilActing(*run);
    ASSERT_EQ(run->saveStatus(), 0);
    const int pages = run->getNumScanedFiles();
    // More than one page is needed for the test to mean anything, because a single page would take
    // the PDF-per-page kind instead of the multi-page one.
    ASSERT_GT(pages, 1);
    EXPECT_EQ(m_save.sheetSteps(), 1) << "one step for the whole PDF";

    run->mMonitorDuringSaving();
    EXPECT_TRUE(run->mGetEnableTerm());
    ASSERT_EQ(namesIn(m_out), std::vector<std::string> {"IMG.pdf"});
    const QString pdf = QString::fromStdString((m_out / "IMG.pdf").string());
    QProcess check;
    // qpdf has to be installed where the test runs. Its check ends with 0 only if it found neither
    // errors nor warnings.
    check.start(QStringLiteral("qpdf"), {QStringLiteral("--check"), pdf});
    ASSERT_TRUE(check.waitForFinished(60000));
    EXPECT_EQ(check.exitCode(), 0) << check.readAllStandardOutput().toStdString();
    EXPECT_EQ(PdfPageCount(m_out / "IMG.pdf"), pages);
    ASSERT_EQ(m_save.history.size(), 1u);
    EXPECT_EQ(m_save.history[0].path, pdf);
}

TEST_F(DeviceRunTest, HighSpeedCropCorrectsFeederPagesInArrivalOrder)
{
    auto run = makeRun();
    // Has to be set before the launch, since the pass begins there.
    run->mHighSpeedCrop = true;
    auto info = record(6);
    auto& type = info.scanInfo.typeInfo[6];
    type.tiltCorrection = 1;
    type.feederDirection = 1;
    run->mLaunchRaxel(nullptr, platform::Str255("test"), platform::FSSpec::fromPath(m_pages), 0, kActionSave, info);
    runUntilActing(*run);

    ASSERT_EQ(run->saveStatus(), 0) << "the run reached its action";
    // JPEG holds one page per file, so ten steps mean that all ten pages were in the list when
    // saving began.
    EXPECT_EQ(m_save.sheetSteps(), 10) << "the pass ended only after the last page was corrected and listed";
    ASSERT_EQ(run->getNumScanedFiles(), 10);
    for (int i = 0; i < 10; ++i) {
        const platform::FSSpec page = run->getImageSpec(i);
        // The number in the name has to match the position in the list, from IMG0000 at 0 to
        // IMG0009 at 9; a page that overtook another during correction would break this.
        EXPECT_EQ(page.path().stem().string(), "IMG" + std::string(i < 10 ? "000" : "00") + std::to_string(i));
        platform::PixelRect size;
        ASSERT_EQ(platform::CIngesta::GetFileInfoFromFSSpec(page, &size, nullptr, nullptr), platform::noErr);
        EXPECT_GT(size.width(), size.height()) << "the sideways page was turned";
    }
    EXPECT_EQ(m_host.progressOpened, 1);
    EXPECT_GE(m_host.progressClosed, 1);
    EXPECT_EQ(m_host.correctSheets, 0) << "the worker corrects, not the GUI thread";
}

} // namespace orvello::test
