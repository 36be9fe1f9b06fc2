// Whole stitches over SANE's test device: a one-click-style scan action run
// whose document type is a stitch type opens the stitch window, which scans
// both halves through the run's scanner and callback and hands one merged
// page back.
#include "DeviceRunFixture.h"

#include "core/settings/MFPGlobal.h"
#include "platform/classic/FourCharCode.h"
#include "platform/ingesta/NSImageImporter.h"
#include "scanning/merge/MergeWindow.h"
#include "scanning/merge/mfpMergeWindowController.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QPushButton>

namespace orvello::test {

using scanning::merge::mfpMergeWindowController;

class DeviceStitchTest : public DeviceRunFixture {
protected:
    void SetUp() override
    {
        DeviceRunFixture::SetUp();
        m_merge = std::make_unique<mfpMergeWindowController>();
        m_merge->originType = [] { return 2; };
        m_merge->pictureLimit = [] { return 1080.0; };
    }
    void TearDown() override
    {
        m_merge.reset();
        DeviceRunFixture::TearDown();
    }

    // A one-click-style run over the device whose stitch window is ours.
    std::unique_ptr<TestRun> makeRun()
    {
        ScanActionNeighbours neighbours;
        neighbours.scanner = m_seam.get();
        neighbours.host = &m_host;
        neighbours.saveEngine = &m_save.engine;
        neighbours.launchController = &m_launch;
        neighbours.oneClickSettings = &m_taskSettings;
        neighbours.mergeWindow = m_merge.get();
        auto run = std::make_unique<TestRun>(neighbours);
        run->mCalledOneClick = true;
        return run;
    }

    // A flatbed record at 75 dpi whose document type is a stitch type.
    core::ScanActionInfo stitchRecord() const
    {
        auto info = AutoSaveRecord(m_out, 0, 75);
        info.supportFileTypes = {platform::FourCharCode("JPEG")};
        info.scanInfo.typeInfo[0].nowMerge = 1;
        return info;
    }

    void runUntil(const std::function<bool()>& done)
    {
        // A safety net against a hang, not a measurement.
        QDeadlineTimer limit(120000);
        while (!done() && !limit.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }

    // Next for a half, then until the scanner was closed and the buttons came back.
    void scanHalf()
    {
        const int step = m_merge->currentStep();
        m_merge->next();
        runUntil([&] { return m_merge->window()->nextButton->isEnabled(); });
        ASSERT_EQ(m_merge->currentStep(), step + 1);
    }

    std::unique_ptr<mfpMergeWindowController> m_merge;
};

TEST_F(DeviceStitchTest, AScanActionStitchGivesTheRunOneMergedPageThenItsAction)
{
    auto runPtr = makeRun();
    TestRun& run = *runPtr;
    const auto info = stitchRecord();
    ASSERT_TRUE(
        run.mLaunchRaxel(nullptr, platform::Str255("test"), platform::FSSpec::fromPath(m_pages), 0, kActionSave, info));
    EXPECT_TRUE(m_merge->window()->isVisible()) << "the window opens instead of a scan";
    EXPECT_EQ(run.getNumScanedFiles(), 0);
    EXPECT_EQ(core::gMFPGlobal.scanBusy, 1);

    scanHalf();
    scanHalf();
    QImage half;
    ASSERT_EQ(platform::NSImageImporter::getNSImagePhotoFromFSSpec(m_merge->stitch().fixedPage().spec, half), 0);
    m_merge->next(); // crop: the whole of both halves
    m_merge->next(); // merge
    EXPECT_FALSE(m_merge->window()->isVisible());
    EXPECT_EQ(core::gMFPGlobal.scanBusy, 0);
    EXPECT_TRUE(m_alerts->shown().empty());

    runUntil([&] { return run.mGetEnableTerm() || run.saveStatus() == 0; });
    ASSERT_EQ(run.getNumScanedFiles(), 1) << "exactly one page";
    QImage merged;
    ASSERT_EQ(platform::NSImageImporter::getNSImagePhotoFromFSSpec(run.getImageSpec(0), merged), 0);
    EXPECT_EQ(merged.width(), 2 * half.width());
    EXPECT_EQ(merged.height(), half.height());
    EXPECT_EQ(run.saveStatus(), 0) << "the run carries out its action on the merged page";
}

TEST_F(DeviceStitchTest, GivingUpAfterTheFirstHalfEndsTheRunWithoutPages)
{
    auto runPtr = makeRun();
    TestRun& run = *runPtr;
    ASSERT_TRUE(run.mLaunchRaxel(
        nullptr, platform::Str255("test"), platform::FSSpec::fromPath(m_pages), 0, kActionSave, stitchRecord()));
    scanHalf();
    const auto firstHalf = m_merge->stitch().fixedPage().spec.path();
    m_merge->cancel(); // the question answered OK
    runUntil([&] { return run.mGetEnableTerm(); });
    EXPECT_TRUE(run.mGetEnableTerm());
    EXPECT_EQ(run.getNumScanedFiles(), 0);
    EXPECT_EQ(core::gMFPGlobal.scanBusy, 0);
    EXPECT_FALSE(std::filesystem::exists(firstHalf));
}

} // namespace orvello::test
