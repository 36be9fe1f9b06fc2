/*
 * Checks the list that keeps one EXIF record for each page added by path. The fixture sets a
 * printer model in the shared settings and writes small TIFF pages with a known size and
 * resolution; the tests then read the records back by index. The rest is about the current record,
 * which has to be null whenever the chosen index has no record behind it.
 */
#include "core/settings/MFPGlobal.h"
#include "pictureview/save/MFPExifListManager.h"
#include "support/TempDir.h"

#include <QImage>
#include <gtest/gtest.h>

namespace orvello::test {
namespace {

using pictureview::save::MFPExifListManager;

class ExifListTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_list.removeAllData();
        core::gMFPGlobal.currentModelName = platform::Str255("Tamix MX-720");
        m_folder = m_dir.path() / "scans";
        std::filesystem::create_directories(m_folder);
    }
    // The settings object is global, so a model name left in it would reach later tests in the
    // same process.
    void TearDown() override { core::gMFPGlobal.currentModelName = {}; }

    QString page(const std::string& name, int width, int height, int dpi) const
    {
        QImage picture(width, height, QImage::Format_RGB32);
        picture.fill(Qt::white);
        // Qt stores dots per metre and an inch is 0.0254 m: 300 dpi becomes 300 / 0.0254 = 11811
        // after rounding, which is close enough to read back as 300.
        picture.setDotsPerMeterX(qRound(dpi / 0.0254));
        picture.setDotsPerMeterY(qRound(dpi / 0.0254));
        const QString path = QString::fromStdString((m_folder / name).string());
        EXPECT_TRUE(picture.save(path, "TIFF"));
        return path;
    }

    TempDir m_dir;
    std::filesystem::path m_folder;
    MFPExifListManager m_list;
};

TEST_F(ExifListTest, ARecordTakesThePrintersModelAndThePagesSizeAndResolution)
{
    m_list.addExifDataAtPath(page("P1.tif", 40, 30, 300), true, false);
    // A file that is not there still gets a record, which keeps indexes in step with the pages
    // added. The two flags are swapped against the first call, so a mix-up between them would
    // show.
    m_list.addExifDataAtPath(QString::fromStdString((m_folder / "missing.tif").string()), false, true);
    ASSERT_EQ(m_list.exifDataNum(), 2);

    const platform::MFPEXIFManager& first = *m_list.exifDataAtItemID(0);
    EXPECT_EQ(first.modelName(), QStringLiteral("Tamix MX-720")) << "not the folder holding the page";
    EXPECT_EQ(first.imageSize(), QSizeF(40, 30));
    EXPECT_EQ(first.resolutionX(), 300);
    EXPECT_TRUE(first.isGrayColor());
    EXPECT_FALSE(first.penetration());
    EXPECT_TRUE(first.appName().startsWith(QStringLiteral("Orvello")));

    const platform::MFPEXIFManager& unreadable = *m_list.exifDataAtItemID(1);
    EXPECT_EQ(unreadable.resolutionX(), 0) << "what cannot be read stays unset";
    EXPECT_TRUE(unreadable.penetration());
}

// Three records have the indexes 0 to 2, so 3 is the first one past the end. Selecting and
// removing both have to bear an index outside that range.
TEST_F(ExifListTest, AnIndexOutsideTheListSelectsNoRecord)
{
    for (int i = 0; i < 3; ++i)
        m_list.addExifDataAtPath(page("P" + std::to_string(i) + ".tif", 8, 8, 72), false, false);
    for (int index : {-1, 3, 100}) {
        m_list.setCurrentExifDataAtItemID(index);
        EXPECT_EQ(m_list.currentExifData(), nullptr) << index;
    }
    m_list.setCurrentExifDataAtItemID(2);
    EXPECT_EQ(m_list.currentExifData(), m_list.exifDataAtItemID(2));
    m_list.removeDataAtItemID(7);
    EXPECT_EQ(m_list.exifDataNum(), 3) << "removing outside the list does nothing";
}

// The list is emptied in both ways, all at once and by removing its last record. In the first the
// selection was made before and has to be dropped; in the second index 0 is selected when nothing
// is left.
TEST_F(ExifListTest, EmptyingTheListLeavesNoCurrentRecordBehind)
{
    m_list.addExifDataAtPath(page("P.tif", 8, 8, 72), false, false);
    m_list.setCurrentExifDataAtItemID(0);
    m_list.removeAllData();
    EXPECT_EQ(m_list.currentExifData(), nullptr);
    m_list.addExifDataAtPath(page("Q.tif", 8, 8, 72), false, false);
    m_list.removeDataAtItemID(0);
    m_list.setCurrentExifDataAtItemID(0);
    EXPECT_EQ(m_list.currentExifData(), nullptr);
}

} // namespace
} // namespace orvello::test
