/*
 * Runs the save task on SANE's test device through the same scanner interface that other runs fill
 * with scripted pages, and compares the written JPEG with the page as scanned. The environment and
 * the device are set up first, then the task is started, and ticks carry the run to its release.
 */
#include "RunFixture.h"

#include "oneclick/OneClickCodes.h"
#include "platform/acquira/CAcquira.h"
#include "scanning/action/ScanActionScanner.h"
#include "support/SaneTestBackend.h"

#include <QImage>
#include <exiv2/exiv2.hpp>

namespace orvello::test {

// A one-click task over SANE's test device, from the task button's start to
// the file in the task's folder.
class OneClickDeviceRunTest : public OneClickRunFixture {
protected:
    void SetUp() override
    {
        OneClickRunFixture::SetUp();
        KeepSaneTestBackendLoaded();
        // SANE looks for its configuration in this directory, so the variable is set before the
        // device object is created.
        const auto config = std::filesystem::path(ORVELLO_RESOURCE_DIR) / "sane";
        ::setenv("SANE_CONFIG_DIR", config.c_str(), 1);
        m_device = std::make_unique<platform::CAcquira>();
        m_seam = std::make_unique<scanning::AcquiraScanner>(*m_device);
        install(m_seam.get());
    }
    void TearDown() override
    {
        // Torn down in reverse order of dependence: the runs use the scanner, and the scanner was
        // built on the device.
        m_runs.reset();
        m_seam.reset();
        m_device.reset();
        OneClickRunFixture::TearDown();
    }
    std::unique_ptr<platform::CAcquira> m_device;
    std::unique_ptr<scanning::AcquiraScanner> m_seam;
};

TEST_F(OneClickDeviceRunTest, SaveTaskWritesTheScannedPageAsAJpegWithThePrintersModel)
{
    task(oneclick::kKindSave) = AutoSaveRecord(m_out, 0, 75);
    ASSERT_TRUE(startTask(oneclick::kKindSave));
    ASSERT_NE(run(), nullptr);
    ASSERT_EQ(run()->saveStatus(), 0) << alertTexts().join(QLatin1Char('\n')).toStdString();
    ASSERT_EQ(run()->getNumScanedFiles(), 1);
    // Read now, because the run and its list of scanned files are gone after tickUntilReleased().
    const QSize page = QImage(run()->getImageSpec(0).qpath()).size();
    EXPECT_EQ(run()->getImageSpec(0).path().parent_path().filename(), "OSCN_MFP");
    tickUntilReleased();

    ASSERT_EQ(namesIn(m_out), std::vector<std::string> {"IMG.jpg"});
    EXPECT_EQ(QImage(QString::fromStdString((m_out / "IMG.jpg").string())).size(), page);
    auto image = Exiv2::ImageFactory::open((m_out / "IMG.jpg").string());
    image->readMetadata();
    const Exiv2::ExifData& exif = image->exifData();
    const auto model = exif.findKey(Exiv2::ExifKey("Exif.Image.Model"));
    ASSERT_NE(model, exif.end());
    EXPECT_EQ(model->toString(), m_modelName);
    const auto resolution = exif.findKey(Exiv2::ExifKey("Exif.Image.XResolution"));
    ASSERT_NE(resolution, exif.end());
    // The same 75 that was given to AutoSaveRecord above.
    EXPECT_EQ(resolution->toLong(), 75);
    EXPECT_EQ(m_save.folderViewsShown, 1) << "curApplicationID 0 shows the folder in the folder view";
}

} // namespace orvello::test
