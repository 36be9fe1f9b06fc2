/*
 * Checks the EXIF record that is put into saved scans. Values are set on a manager, optional items
 * are switched on by their index, and createUserData turns the result into Exiv2 data that the
 * tests read back by key. The last test sends that data through a JPEG on disk.
 */
#include "platform/fundora/MFPEXIFManager.h"

#include "support/TempDir.h"

#include <QImage>
#include <exiv2/exiv2.hpp>
#include <gtest/gtest.h>

using namespace platform;

namespace {

// An absent key gives an empty string instead of a read through the end iterator, so a test can
// also check that a tag was left out.
std::string text(const Exiv2::ExifData& data, const char* key)
{
    const auto it = data.findKey(Exiv2::ExifKey(key));
    return it == data.end() ? std::string() : it->toString();
}

} // namespace

TEST(MFPEXIFManager, WritesOnlyTheEnabledItems)
{
    MFPEXIFManager record;
    record.setModelName(QStringLiteral("scans"));
    record.setResolution(300, 300);
    record.setImageSize(QSizeF(2480, 3508));
    record.setTitle(QStringLiteral("Holiday"));
    record.setArtist(QStringLiteral("Ann"));
    // The setter takes a position in a list, not a speed: position 1 is written as "100".
    record.setISOSpeed(1);
    record.setExifItemEnabled(true, kExifTitle);
    record.setExifItemEnabled(true, kExifISOSpeed);

    const Exiv2::ExifData data = record.createUserData();
    // Model, resolution and pixel size are written although no item was enabled for them; title,
    // artist and ISO speed depend on their switch.
    EXPECT_EQ(text(data, "Exif.Image.Model"), "scans");
    EXPECT_EQ(text(data, "Exif.Image.ImageDescription"), "Holiday");
    EXPECT_EQ(text(data, "Exif.Photo.ISOSpeedRatings"), "100");
    EXPECT_EQ(text(data, "Exif.Image.XResolution"), "300/1");
    EXPECT_EQ(text(data, "Exif.Photo.PixelXDimension"), "2480");
    EXPECT_EQ(text(data, "Exif.Image.Artist"), "") << "the artist was not enabled";
}

TEST(MFPEXIFManager, OutOfRangeIndexesFallBackToTheFirstItem)
{
    MFPEXIFManager record;
    record.setAperture(99);
    record.setShutterSpeed(-3);
    EXPECT_EQ(record.aperture(), 0);
    EXPECT_EQ(record.shutterSpeed(), 0);
    EXPECT_FALSE(record.isExifItemEnabledAtTag(42));
}

TEST(MFPEXIFManager, UserDataGoesIntoARealJpeg)
{
    orvello::test::TempDir dir;
    const auto path = dir / "page.jpg";
    QImage image(16, 16, QImage::Format_RGB32);
    image.fill(Qt::white);
    ASSERT_TRUE(image.save(QString::fromStdString(path.string()), "JPEG"));

    MFPEXIFManager record;
    record.setUserComment(QStringLiteral("scanned at home"));
    record.setExifItemEnabled(true, kExifUserComment);
    {
        // The block closes this image before the file is opened again, so the checks below read
        // what reached the disk.
        auto file = Exiv2::ImageFactory::open(path.string());
        file->readMetadata();
        file->setExifData(record.createUserData());
        file->writeMetadata();
    }
    auto file = Exiv2::ImageFactory::open(path.string());
    file->readMetadata();
    EXPECT_EQ(text(file->exifData(), "Exif.Image.Make"), "Tamix");
    // Exiv2 can put a charset prefix before a user comment, so the text is searched for rather
    // than compared whole.
    EXPECT_NE(text(file->exifData(), "Exif.Photo.UserComment").find("scanned at home"), std::string::npos);
}
