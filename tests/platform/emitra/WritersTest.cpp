/*
 * Exercises the image writers on real files: pictures are saved into a temporary folder, passed
 * through conversion, resizing, retouching, merging or straightening, then decoded again to
 * compare pixels, depth, size and metadata. Lossless formats are compared exactly and JPEG mostly
 * within a tolerance. User data and the JPEG quality level are set through static calls and act on
 * later conversions, so the fixture puts both back after each test. Failure tests list the folder
 * before and after, so that a partial or temporary file shows up. Pages that stand for scans are
 * made with the scanner's page writer, and a damaged one is assembled byte by byte.
 */
#include "platform/acquira/PageWriter.h"
#include "platform/emitra/CEmitra.h"
#include "platform/emitra/Emitra.h"
#include "platform/emitra/ImageWriter.h"
#include "platform/emitra/SpinCorrection.h"
#include "platform/ingesta/CIngesta.h"
#include "platform/ingesta/ExifMetadata.h"
#include "platform/ingesta/ImageDecoder.h"
#include "platform/ingesta/PictReader.h"

#include "support/TempDir.h"

#include <QPainter>
#include <exiv2/exiv2.hpp>
#include <gtest/gtest.h>

using namespace platform;
using namespace platform::ingesta;
using orvello::test::namesIn;
using orvello::test::readFile;
using orvello::test::TempDir;

namespace {

// Both samples lie outside the temporary folder and must be installed on the machine. The tests
// read them in place and write to paths in the temporary folder.
const std::filesystem::path kCameraJpeg = "/usr/share/gocode/src/github.com/rwcarlsen/goexif/exif/sample1.jpg";
const std::filesystem::path kBilevelTiff =
    "/usr/share/gocode/src/golang.org/x/image/testdata/bw-gopher_ccittGroup4.tiff";

// A picture with distinct quadrants, so turns and crops show.
QImage quadrants(int width, int height)
{
    // A new QImage has undefined pixels, so the four rectangles must cover it completely. The
    // right and lower parts take the remainder of an odd size: a width of 203 splits into 101 and
    // 102.
    QImage image(width, height, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.fillRect(0, 0, width / 2, height / 2, Qt::red);
    painter.fillRect(width / 2, 0, width - width / 2, height / 2, Qt::green);
    painter.fillRect(0, height / 2, width / 2, height - height / 2, Qt::blue);
    painter.fillRect(width / 2, height / 2, width - width / 2, height - height / 2, Qt::yellow);
    return image;
}

// The extension of `name` picks the format. An existing file of that name is replaced, which the
// merge test relies on. A failed write is recorded without stopping the caller, which still gets
// the path.
std::filesystem::path saved(const TempDir& dir, const std::string& name, const QImage& image)
{
    const auto path = dir / name;
    EXPECT_EQ(emitra::WriteImageFile(image, path, emitra::OutputFormatFor(path), {}), noErr);
    return path;
}

QImage load(const std::filesystem::path& path)
{
    QImage image;
    EXPECT_EQ(DecodeImage(path, image), noErr) << path;
    // QImage's == also compares formats, so everything is brought to RGB32 before two pictures are
    // compared. Depth therefore has to be checked separately.
    return image.convertToFormat(QImage::Format_RGB32);
}

// GoogleTest builds a new fixture for each test, so each starts with an empty folder. The settings
// in CEmitra outlive the fixture.
class Writers : public testing::Test {
protected:
    // Runs even when an ASSERT ends the test early, so user data or a quality level can't leak
    // into the next one. Level 1 is the middle of the levels 0 to 2 used below.
    void TearDown() override
    {
        CEmitra::SetUserData(std::nullopt);
        CEmitra::SetJPEGCompressionMode(1);
    }
    TempDir dir;
};

} // namespace

TEST_F(Writers, JpegCarriesTheUserDataExiv2ReadsBack)
{
    const auto source = saved(dir, "page.tif", quadrants(64, 48));
    Exiv2::ExifData exif;
    exif["Exif.Image.Model"] = "Vextor K2";
    exif["Exif.Image.Artist"] = "A. Scanner";
    exif["Exif.Photo.DateTimeOriginal"] = "2026:12:16 10:20:30";
    CEmitra::SetUserData(exif);
    CEmitra::SetJPEGCompressionMode(2);
    ASSERT_EQ(CEmitra::ConvertFile(FileRef::fromPath(source), FileRef::fromPath(dir / "out.jpg")), noErr);

    auto image = Exiv2::ImageFactory::open((dir / "out.jpg").string());
    image->readMetadata();
    const Exiv2::ExifData& back = image->exifData();
    EXPECT_EQ(back.findKey(Exiv2::ExifKey("Exif.Image.Model"))->toString(), "Vextor K2");
    EXPECT_EQ(back.findKey(Exiv2::ExifKey("Exif.Image.Artist"))->toString(), "A. Scanner");
    // The user data above has no such entry, so the 64 has to be filled in by the conversion from
    // the picture's width.
    EXPECT_EQ(back.findKey(Exiv2::ExifKey("Exif.Photo.PixelXDimension"))->toLong(), 64);
    EXPECT_EQ(ShootingDate(dir / "out.jpg").value_or(QDateTime()), QDateTime(QDate(2026, 12, 16), QTime(10, 20, 30)));

    // Without user data the next JPEG carries none.
    CEmitra::SetUserData(std::nullopt);
    ASSERT_EQ(CEmitra::ConvertFile(FileRef::fromPath(source), FileRef::fromPath(dir / "plain.jpg")), noErr);
    // The same source is converted again, so an Exif block here could only be left over from the
    // earlier user data.
    EXPECT_TRUE(CIngesta::GetApp1Ptr(FileRef::fromPath(dir / "plain.jpg")).empty());
}

TEST_F(Writers, QualityLevelsChangeTheSize)
{
    // A JPEG source is written again through its colour planes, any other through pixels.
    for (const std::string name : {"photo.png", "photo.jpg"}) {
        const auto source = saved(dir, name, load(kCameraJpeg));
        std::uintmax_t sizes[3];
        for (std::int16_t level = 0; level < 3; ++level) {
            CEmitra::SetJPEGCompressionMode(level);
            const auto out = dir / ("q" + std::to_string(level) + ".jpg");
            ASSERT_EQ(CEmitra::ConvertFile(FileRef::fromPath(source), FileRef::fromPath(out)), noErr);
            sizes[level] = std::filesystem::file_size(out);
        }
        // The levels must rank strictly: 0 gives the smallest file and 2 the largest. Both sources
        // hold the same photograph, and the second round writes over the q0 to q2 files of the
        // first.
        EXPECT_LT(sizes[0], sizes[1]) << name;
        EXPECT_LT(sizes[1], sizes[2]) << name;
    }
}

TEST_F(Writers, PictRoundTripThroughOurReader)
{
    // Wider than 250 bytes a row (two-byte counts) and narrower (one-byte counts).
    for (const QSize size : {QSize(300, 40), QSize(50, 30)}) {
        // Even at four bytes a pixel, 50 pixels take 200 bytes a row while 300 take 1200, so the
        // two sizes fall on either side of the 250-byte boundary.
        QImage image = quadrants(size.width(), size.height());
        // One odd pixel in the flat red quadrant breaks a run, so the row packing has to mix
        // literal pixels with repeated ones.
        image.setPixel(3, 3, qRgb(12, 34, 56));
        const auto source = saved(dir, "src.png", image);
        const auto out = dir / "page.pct";
        // Without this, the second round could read back the picture left by the first.
        std::filesystem::remove(out);
        ASSERT_EQ(CEmitra::ConvertFile(FileRef::fromPath(source), FileRef::fromPath(out)), noErr);
        EXPECT_EQ(CIngesta::GetFileTypeStatic(FileRef::fromPath(out)), kTypePICT);
        EXPECT_EQ(load(out), image.convertToFormat(QImage::Format_RGB32)) << "lossless";
        std::filesystem::remove(source);
    }
    // The format's width limit is refused before anything is written.
    const auto wide = saved(dir, "wide.png", QImage(4096, 2, QImage::Format_RGB32));
    // At four bytes a pixel, 4096 pixels make a row of 16384 bytes, and a PICT row must stay below
    // that.
    EXPECT_EQ(CEmitra::ConvertFile(FileRef::fromPath(wide), FileRef::fromPath(dir / "wide.pct")), paramErr);
    EXPECT_FALSE(std::filesystem::exists(dir / "wide.pct"));
}

TEST_F(Writers, BilevelTiffStaysBilevel)
{
    const auto out = dir / "copy.tif";
    ASSERT_EQ(CEmitra::ConvertFile(FileRef::fromPath(kBilevelTiff), FileRef::fromPath(out)), noErr);
    std::int16_t depth = 0;
    ASSERT_EQ(CIngesta::GetImageDepth(FileRef::fromPath(out), depth), noErr);
    EXPECT_EQ(depth, 1);
    // Both sides are widened to RGB32 by load(), so this compares the pixels alone; the depth
    // check above is what catches a copy that is no longer bilevel.
    EXPECT_EQ(load(out), load(kBilevelTiff));
}

TEST_F(Writers, MailSizesKeepTheAspectAndNeverEnlarge)
{
    struct Case {
        QSize source;
        int boxWidth, boxHeight;
        QSize expected;
    };
    // The smaller of the two ratios sets the scale, capped at 1. For 1500x2000 in 640x480 they are
    // 0.427 and 0.24, giving 360x480. For 3000x1000 in 1024x768 the width decides: 1000 × 1024 /
    // 3000 = 341.3, so 341. For 500x300 both exceed 1 and the size stays.
    const Case cases[] = {
        {{2000, 1500}, 640, 480, {640, 480}},
        {{2000, 1500}, 800, 600, {800, 600}},
        {{2000, 1500}, 1024, 768, {1024, 768}},
        {{1500, 2000}, 640, 480, {360, 480}},
        {{3000, 1000}, 1024, 768, {1024, 341}},
        {{500, 300}, 640, 480, {500, 300}},
    };
    for (const Case& c : cases) {
        const auto source = saved(dir, "scan.jpg", quadrants(c.source.width(), c.source.height()));
        const auto out = dir / "MAIL_WK.jpg";
        // The rectangle takes the bottom edge before the right one: a box 640 wide and 480 high is
        // {0, 0, 480, 640}. Swapping them would turn the box on its side.
        ASSERT_EQ(CEmitra::ResizeFile(
                      FileRef::fromPath(source), FileRef::fromPath(out), PixelRect {0, 0, c.boxHeight, c.boxWidth}),
            noErr);
        EXPECT_EQ(load(out).size(), c.expected) << c.source.width() << "x" << c.source.height();
    }
    // In place: the page itself becomes the reduced one.
    const auto page = saved(dir, "page.jpg", quadrants(1600, 1200));
    // Source and destination are the same path, so the picture has to be read in full before the
    // file is replaced.
    ASSERT_EQ(CEmitra::ResizeFile(FileRef::fromPath(page), FileRef::fromPath(page), PixelRect {0, 0, 600, 800}), noErr);
    EXPECT_EQ(load(page).size(), QSize(800, 600));
}

TEST_F(Writers, CameraExifSurvivesRetouchedCopies)
{
    const auto source = dir / "camera.jpg";
    std::filesystem::copy_file(kCameraJpeg, source);
    // Of the edits, the turn count of 1 is what differs from a plain copy here; the second call
    // below passes 0 for it. The result is portrait, and the camera's Exif entries must survive
    // the new encoding.
    ASSERT_EQ(Emitra::exportRetouchedFileFromFSSpec(FileRef::fromPath(source), TrimRatio {}, false, 1, false, false,
                  FileRef::fromPath(dir / "turned.jpg")),
        noErr);
    EXPECT_EQ(load(dir / "turned.jpg").size(), QSize(375, 500));
    auto image = Exiv2::ImageFactory::open((dir / "turned.jpg").string());
    image->readMetadata();
    EXPECT_EQ(image->exifData().findKey(Exiv2::ExifKey("Exif.Image.Make"))->toString(), "NIKON CORPORATION");

    // Trim and mirror written over the source itself.
    const auto page = saved(dir, "page.tif", quadrants(100, 80));
    // Half of each side is kept, so 100x80 becomes 50x40. The red pixel also fixes the order: the
    // trim applies to the page as stored, since mirroring first would have brought the green or
    // blue quadrant into the kept corner.
    ASSERT_EQ(Emitra::exportRetouchedFileFromFSSpec(FileRef::fromPath(page), TrimRatio {0, 0, 0.5f, 0.5f}, false, 0,
                  true, false, FileRef::fromPath(page)),
        noErr);
    const QImage trimmed = load(page);
    EXPECT_EQ(trimmed.size(), QSize(50, 40));
    EXPECT_EQ(QColor(trimmed.pixel(10, 10)), QColor(Qt::red));
}

TEST_F(Writers, FailedWritesLeaveSourceAndFolderUntouched)
{
    const auto page = saved(dir, "page.jpg", quadrants(200, 100));
    const std::string before = readFile(page);
    // A third of the file can't hold the whole picture, so decoding has to fail partway.
    const auto broken = dir.write("broken.jpg", before.substr(0, before.size() / 3));
    // Taken after both input files exist, so any later difference comes from the failing calls.
    const auto namesBefore = namesIn(dir.path());

    EXPECT_NE(CEmitra::ConvertFile(FileRef::fromPath(broken), FileRef::fromPath(dir / "out.tif")), noErr);
    // Resizing in place is the risky form: the file being read is also the one to be replaced.
    EXPECT_NE(
        CEmitra::ResizeFile(FileRef::fromPath(broken), FileRef::fromPath(broken), PixelRect {0, 0, 48, 64}), noErr);
    // The next two calls have a good source and fail on the destination: first a folder that
    // doesn't exist, then an extension that has no output format.
    EXPECT_NE(CEmitra::ConvertFile(FileRef::fromPath(page), FileRef::fromPath(dir / "missing" / "out.jpg")), noErr);
    EXPECT_NE(CEmitra::ConvertFile(FileRef::fromPath(page), FileRef::fromPath(dir / "out.txt")), noErr);
    const float offset[2] = {0, 0};
    const float crop[4] = {0, 0, 1, 1};
    // The merge writes its result into the first half, so a missing second half must be noticed
    // before that file is touched.
    EXPECT_NE(CEmitra::DoMergeFile(
                  FileRef::fromPath(page), FileRef::fromPath(dir / "gone.jpg"), false, false, true, offset, crop),
        noErr);
    EXPECT_EQ(readFile(page), before) << "the first half stays as it was";
    EXPECT_EQ(namesIn(dir.path()), namesBefore) << "no partial or temporary file";
}

TEST_F(Writers, StitchMergeJoinsTheHalves)
{
    const QImage whole = quadrants(120, 60);
    const auto first = saved(dir, "IMG_0001.tif", whole.copy(0, 0, 60, 60));
    const auto second = saved(dir, "IMG_0002.tif", whole.copy(60, 0, 60, 60));
    // With a zero offset the second half starts where the first ends, 60 + 60 = 120 pixels. The
    // crop gives the top, left, bottom and right edges as fractions of the joined picture, so {0,
    // 0, 1, 1} keeps it whole.
    const float offset[2] = {0, 0};
    const float crop[4] = {0, 0, 1, 1};
    ASSERT_EQ(
        CEmitra::DoMergeFile(FileRef::fromPath(first), FileRef::fromPath(second), false, false, true, offset, crop),
        noErr);
    // The result replaces the first half. TIFF keeps the pixels exactly, so a gap or overlap of
    // one column would fail this.
    EXPECT_EQ(load(first), whole);

    // The second half scanned upside down, turned back, then the lower half cropped away.
    saved(dir, "IMG_0001.tif", whole.copy(0, 0, 60, 60));
    // The fourth argument of the merge below, true this time, turns this half back by 180 degrees
    // before joining. The crop then keeps 0.5 × 60 = 30 rows.
    saved(dir, "IMG_0002.tif", whole.copy(60, 0, 60, 60).transformed(QTransform().rotate(180)));
    const float topHalf[4] = {0, 0, 0.5f, 1};
    ASSERT_EQ(
        CEmitra::DoMergeFile(FileRef::fromPath(first), FileRef::fromPath(second), false, true, false, offset, topHalf),
        noErr);
    EXPECT_EQ(load(first), whole.copy(0, 0, 120, 30));

    // Overlapping halves: the second moved half a width to the left and a
    // tenth up; the half in front covers the overlap.
    const QImage red = QImage(60, 60, QImage::Format_RGB32);
    // QImage copies share their pixels until one is written to, so each fill below detaches its
    // own picture and leaves the other alone.
    QImage left = red, right = red;
    left.fill(Qt::red);
    right.fill(Qt::blue);
    for (const bool firstInFront : {true, false}) {
        saved(dir, "IMG_0001.tif", left);
        saved(dir, "IMG_0002.tif", right);
        // Offsets are fractions of the 60-pixel half: 0.5 × 60 = 30 to the left and 0.1 × 60 = 6
        // up. The second half then covers columns 30 to 89 and rows 0 to 59, the first columns 0
        // to 59 and rows 6 to 65, giving 90x66.
        const float moved[2] = {-0.5f, 0.1f};
        ASSERT_EQ(CEmitra::DoMergeFile(
                      FileRef::fromPath(first), FileRef::fromPath(second), false, false, firstInFront, moved, crop),
            noErr);
        const QImage merged = load(first);
        EXPECT_EQ(merged.size(), QSize(90, 66));
        // Column 45, row 30 lies in the overlap. Column 85 belongs to the second half alone, which
        // ends at row 59, so row 64 there is covered by neither and must be white.
        EXPECT_EQ(QColor(merged.pixel(45, 30)), QColor(firstInFront ? Qt::red : Qt::blue));
        EXPECT_EQ(QColor(merged.pixel(85, 2)), QColor(Qt::blue)) << "second half sits higher";
        EXPECT_EQ(QColor(merged.pixel(85, 64)), QColor(Qt::white));
    }
}

TEST_F(Writers, StraightensATiltedPageAndTurnsUpsideDownText)
{
    QImage page(1200, 900, QImage::Format_Grayscale8);
    page.fill(Qt::white);
    {
        // The inner scope ends the painter before the page is read by the transformations below.
        QPainter painter(&page);
        QFont font("DejaVu Sans");
        font.setPixelSize(34);
        painter.setFont(font);
        // Baselines run from 90 to 90 + 13 × 55 = 805, so the text fits the 900-pixel page.
        for (int line = 0; line < 14; ++line)
            painter.drawText(80, 90 + line * 55, "The quick brown fox jumps over the lazy dog 0123456789.");
    }
    const QImage tilted = page.transformed(QTransform().rotate(3.0), Qt::SmoothTransformation);
    const auto tiltedPath = saved(dir, "tilted.png", tilted);
    ASSERT_EQ(CEmitra::CompensateImageSpin(FileRef::fromPath(tiltedPath), 0, CEmitra::kStraightenTilt), noErr);
    const auto remaining = emitra::FindTilt(load(tiltedPath));
    // An empty optional must stop the test here, because the next line dereferences it.
    ASSERT_TRUE(remaining.has_value());
    EXPECT_LT(std::abs(*remaining), 0.5) << "tilt left after straightening";

    // A bilevel page stays bilevel.
    const auto bilevel = saved(dir, "bilevel.tif", tilted.convertToFormat(QImage::Format_Mono, Qt::ThresholdDither));
    ASSERT_EQ(CEmitra::CompensateImageSpin(FileRef::fromPath(bilevel), 0, CEmitra::kStraightenTilt), noErr);
    std::int16_t depth = 0;
    ASSERT_EQ(CIngesta::GetImageDepth(FileRef::fromPath(bilevel), depth), noErr);
    EXPECT_EQ(depth, 1);

    const auto upsideDown = saved(dir, "turned.png", page.transformed(QTransform().rotate(180)));
    ASSERT_EQ(CEmitra::CompensateImageSpin(FileRef::fromPath(upsideDown), 0, CEmitra::kTurnByTextDirection), noErr);
    const QImage corrected = load(upsideDown).convertToFormat(QImage::Format_Grayscale8);
    double difference = 0;
    // Sampling every third pixel both ways gives 400 × 300 points. Their mean difference must stay
    // below 4 grey levels, which leaves room for small deviations but demands that the text lines
    // fall in place again.
    for (int y = 0; y < page.height(); y += 3)
        for (int x = 0; x < page.width(); x += 3)
            difference += std::abs(qGray(corrected.pixel(x, y)) - qGray(page.pixel(x, y)));
    EXPECT_LT(difference / ((page.width() / 3.0) * (page.height() / 3.0)), 4.0) << "page turned upright";
}

TEST_F(Writers, CorrectedPictureKeepsTheSourcesMetadata)
{
    QImage dull = load(kCameraJpeg);
    for (int y = 0; y < dull.height(); ++y)
        for (int x = 0; x < dull.width(); ++x) {
            const QRgb p = dull.pixel(x, y);
            // Squeezes each channel from 0..255 into 100..163, so no pixel of the source picture
            // is darker than 100. The limit of 40 below can then be met only if the levels were
            // stretched.
            dull.setPixel(x, y, qRgb(100 + qRed(p) / 4, 100 + qGreen(p) / 4, 100 + qBlue(p) / 4));
        }
    const auto out = dir / "corrected.jpg";
    // The decoded picture holds pixels alone; the Exif entries are taken from the file named last.
    // The flag before it asks for the level correction.
    ASSERT_TRUE(imageExportToPath(dull, out, kTypeJPEG, true, kCameraJpeg));
    auto image = Exiv2::ImageFactory::open(out.string());
    image->readMetadata();
    EXPECT_EQ(image->exifData().findKey(Exiv2::ExifKey("Exif.Image.Make"))->toString(), "NIKON CORPORATION");
    const QImage levelled = load(out);
    int darkest = 255;
    for (int y = 0; y < levelled.height(); y += 4)
        for (int x = 0; x < levelled.width(); x += 4)
            darkest = std::min(darkest, qGray(levelled.pixel(x, y)));
    EXPECT_LT(darkest, 40) << "levels stretched";

    EXPECT_TRUE(imageExportToPath(dull, dir / "corrected.tif", kTypeTIFF, false, kCameraJpeg));
    // This export refuses PICT, although ConvertFile can write it, and must leave no file behind.
    EXPECT_FALSE(imageExportToPath(dull, dir / "corrected.pct", kTypePICT, false, kCameraJpeg));
    EXPECT_FALSE(std::filesystem::exists(dir / "corrected.pct"));
}

namespace {

// JPEG sources written again as JPEG: upright YCbCr and grey pictures go
// through the colour planes, turned ones through pixels; all come out upright
// and looking like their source, with the user data.
struct JpegSource {
    const char* name;
    bool grey;
    // 1 is upright; 6 means that the stored picture has to be turned a quarter clockwise for
    // viewing.
    int orientation; // EXIF orientation of the source
};

// WithParamInterface adds the parameter without a second testing::Test base, which TestWithParam
// would bring in beside the one from Writers.
class JpegToJpeg : public Writers, public testing::WithParamInterface<JpegSource> { };

TEST_P(JpegToJpeg, LooksLikeItsSourceAndCarriesTheUserData)
{
    const JpegSource& param = GetParam();
    // Sizes off the 16-pixel blocks, so that the padded edges are exercised.
    QImage picture = quadrants(203, 101);
    if (param.grey)
        picture = picture.convertToFormat(QImage::Format_Grayscale8);
    emitra::WriteOptions options;
    options.jpegQuality = 95;
    options.xResolution = options.yResolution = 300;
    const auto source = dir / "scan.jpg";
    ASSERT_EQ(emitra::WriteImageFile(picture, source, ImageFormat::JPEG, options), noErr);
    if (param.orientation != 1) {
        // Changes the tag and leaves the stored pixels alone, so the file still holds 203x101
        // while a reader that honours the tag shows 101x203.
        auto file = Exiv2::ImageFactory::open(source.string());
        file->readMetadata();
        Exiv2::ExifData exif;
        exif["Exif.Image.Orientation"] = std::uint16_t(param.orientation);
        file->setExifData(exif);
        file->writeMetadata();
    }
    Exiv2::ExifData user;
    user["Exif.Image.Model"] = "Vextor K2";
    CEmitra::SetUserData(user);
    const auto out = dir / "out.jpg";
    ASSERT_EQ(CEmitra::ConvertFile(FileRef::fromPath(source), FileRef::fromPath(out)), noErr);

    ImageInfo info;
    ASSERT_EQ(ReadImageInfo(out, info), noErr);
    // The pixels are written already turned, so the tag must be back at 1; keeping 6 would make
    // viewers turn the picture twice.
    EXPECT_EQ(info.orientation, 1);
    EXPECT_EQ(info.depth, param.grey ? 40 : 24);
    EXPECT_DOUBLE_EQ(info.xResolution, 300);
    const QImage expected = load(source); // upright
    const QImage written = load(out);
    ASSERT_EQ(written.size(), expected.size());
    // The first four points lie 25 pixels inside the corners, one in each quadrant and away from
    // the colour edges. The last is the corner pixel, in a partly filled block: 203 = 12 × 16 + 11
    // and 101 = 6 × 16 + 5. The tolerance of 12 allows for two lossy encodings.
    for (const QPoint at : {QPoint(25, 25), QPoint(written.width() - 25, 25), QPoint(25, written.height() - 25),
             QPoint(written.width() - 25, written.height() - 25), QPoint(written.width() - 1, written.height() - 1)}) {
        const QColor a(expected.pixel(at)), b(written.pixel(at));
        EXPECT_NEAR(a.red(), b.red(), 12) << at.x() << "," << at.y();
        EXPECT_NEAR(a.green(), b.green(), 12) << at.x() << "," << at.y();
        EXPECT_NEAR(a.blue(), b.blue(), 12) << at.x() << "," << at.y();
    }
    auto back = Exiv2::ImageFactory::open(out.string());
    back->readMetadata();
    EXPECT_EQ(back->exifData().findKey(Exiv2::ExifKey("Exif.Image.Model"))->toString(), "Vextor K2");
    // For the turned source this is 101, the width after turning, not the 203 of the stored
    // picture.
    EXPECT_EQ(back->exifData().findKey(Exiv2::ExifKey("Exif.Photo.PixelXDimension"))->toLong(), written.width());
}

INSTANTIATE_TEST_SUITE_P(Sources, JpegToJpeg,
    testing::Values(
        JpegSource {"Colour", false, 1}, JpegSource {"Grey", true, 1}, JpegSource {"TurnedColour", false, 6}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Writers, JpegToJpegRefusesDamagedData)
{
    const auto source = saved(dir, "photo.jpg", load(kCameraJpeg));
    const std::string bytes = readFile(source);
    // The second length drops just the two-byte end marker. The picture data is still there, yet
    // the file must be refused like the one cut to a third.
    for (const std::size_t kept : {bytes.size() / 3, bytes.size() - 2}) {
        const auto broken = dir.write("broken.jpg", bytes.substr(0, kept));
        const auto namesBefore = namesIn(dir.path());
        EXPECT_EQ(CEmitra::ConvertFile(FileRef::fromPath(broken), FileRef::fromPath(dir / "out.jpg")), kBadImageErr)
            << kept;
        EXPECT_EQ(namesIn(dir.path()), namesBefore) << "nothing written";
    }
}

} // namespace

namespace {

// A page as the scanner writes it, through its own page writer: a band of
// colour across paper, so that rows differ.
FileRef scannedPage(const std::filesystem::path& folder, int width, int height, int channels, int dpi)
{
    acquira::PageFormat format;
    format.width = width;
    format.height = height;
    format.channels = channels;
    // Rows are declared without padding, so the bytes appended below are pixels alone.
    format.bytesPerLine = int(format.pixelBytesPerLine());
    format.dpi = dpi;
    OSErr error = noErr;
    auto writer = acquira::PageWriter::create(folder, format, 0, std::nullopt, &error);
    EXPECT_TRUE(writer) << error;
    // ASSERT macros need a function returning void, so the failure is recorded by EXPECT and the
    // caller gets an empty FileRef.
    if (!writer)
        return {};
    std::vector<std::uint8_t> row(format.pixelBytesPerLine());
    for (int y = 0; y < height; ++y) {
        // The band covers the 11 columns within 5 of the diagonal and moves one pixel a row. Its
        // channels are 30, 110 and 190, so swapped colours or a shifted row change the picture.
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < channels; ++c)
                row[std::size_t(x * channels + c)] = std::abs(x - y) < 6 ? std::uint8_t(30 + 80 * c) : 245;
        EXPECT_EQ(writer->append(row.data(), row.size()), noErr);
    }
    unsigned number = 1;
    FileRef written;
    // Commit comes after the last row and fills in `written` with the finished file.
    EXPECT_EQ(writer->commit("IMG_", number, &written), noErr);
    return written;
}

// An uncompressed RGB TIFF in one strip of which only `rowsPresent` of its
// `height` rows are in the file, as a page cut short leaves it.
std::filesystem::path cutShortTiff(const TempDir& dir, int width, int height, int rowsPresent)
{
    // The explicit length keeps the zero bytes, at which the string would otherwise end. The
    // header declares little-endian order and puts the directory at offset 8.
    std::string bytes("II*\0\x08\0\0\0", 8);
    const auto put16 = [&bytes](int value) { bytes += char(value & 0xFF), bytes += char(value >> 8); };
    const auto put32 = [&](std::uint32_t value) { put16(int(value & 0xFFFF)), put16(int(value >> 16)); };
    constexpr int kEntries = 10;
    // The directory takes a 2-byte count, ten 12-byte entries and a 4-byte link, so the sample
    // depths start at 8 + 2 + 120 + 4 = 134 and the pixels at 140. Adding an entry means changing
    // kEntries too, or both offsets go wrong.
    const std::uint32_t samplesAt = 8 + 2 + kEntries * 12 + 4;
    const std::uint32_t dataAt = samplesAt + 6;
    // A 16-bit value can be written as 32 bits because in little-endian order its two bytes still
    // come first in the field. Entries must follow in ascending tag order.
    const auto entry = [&](int tag, int type, std::uint32_t value, std::uint32_t count = 1) {
        put16(tag), put16(type), put32(count), put32(value);
    };
    put16(kEntries);
    entry(256, 4, std::uint32_t(width));
    entry(257, 4, std::uint32_t(height));
    // Three 16-bit depths don't fit in the four-byte field, so it holds their offset instead.
    entry(258, 3, samplesAt, 3);
    entry(259, 3, 1);
    entry(262, 3, 2);
    entry(273, 4, dataAt);
    entry(277, 3, 3);
    entry(278, 4, std::uint32_t(height));
    // Declares the full strip, while fewer bytes follow: for 64x48 with 20 rows, 9216 are promised
    // and 3840 written.
    entry(279, 4, std::uint32_t(width * height * 3));
    entry(284, 3, 1);
    put32(0);
    put16(8), put16(8), put16(8);
    bytes += std::string(std::size_t(width * rowsPresent * 3), '\x60');
    return dir.write("cut.tif", bytes);
}

} // namespace

TEST_F(Writers, ScannedPagesBecomeTheJpegTheirDecodedPictureMakes)
{
    struct Case {
        const char* name;
        int channels;
        int depth;
    };
    for (const Case& c : {Case {"colour", 3, 24}, Case {"grey", 1, 40}}) {
        SCOPED_TRACE(c.name);
        std::filesystem::create_directories(dir / c.name);
        const FileRef page = scannedPage(dir / c.name, 301, 203, c.channels, 150);
        QImage decoded;
        ASSERT_EQ(DecodeImage(page.path(), decoded), noErr);
        std::vector<std::uint8_t> expected;
        // Encodes the decoded page with default options as the reference. The comparison holds
        // only while ConvertFile uses the same quality, so this test leaves the JPEG level alone.
        ASSERT_EQ(emitra::EncodeJpeg(decoded, {}, expected), noErr);

        Exiv2::ExifData exif;
        exif["Exif.Image.Model"] = "Vextor K2";
        CEmitra::SetUserData(exif);
        const FileRef out {dir / c.name, "page.jpg"};
        ASSERT_EQ(CEmitra::ConvertFile(page, out), noErr);

        ImageInfo info;
        ASSERT_EQ(ReadImageInfo(out.path(), info), noErr);
        EXPECT_EQ(info.depth, c.depth) << "grey stays grey";
        EXPECT_EQ(std::lround(info.xResolution), 150);
        QImage written;
        ASSERT_EQ(DecodeImage(out.path(), written), noErr);
        QImage same;
        ASSERT_EQ(DecodeImage(expected.data(), expected.size(), same), noErr);
        // Compares decoded pixels instead of file bytes, since the converted file also carries
        // user data that the reference lacks.
        EXPECT_EQ(written, same) << "the same compressed pixels";
        auto back = Exiv2::ImageFactory::open(out.path().string());
        back->readMetadata();
        EXPECT_EQ(back->exifData().findKey(Exiv2::ExifKey("Exif.Image.Model"))->toString(), "Vextor K2");
        EXPECT_EQ(back->exifData().findKey(Exiv2::ExifKey("Exif.Photo.PixelYDimension"))->toLong(), 203);
    }
}

TEST_F(Writers, APageCutShortIsRefusedAndNothingIsWritten)
{
    const auto page = cutShortTiff(dir, 64, 48, 20);
    const auto namesBefore = namesIn(dir.path());
    // The header is intact and the first 20 rows are readable, but the page must be refused rather
    // than saved with its lower part made up.
    EXPECT_EQ(CEmitra::ConvertFile(FileRef::fromPath(page), FileRef::fromPath(dir / "page.jpg")), kBadImageErr);
    EXPECT_EQ(namesIn(dir.path()), namesBefore);
}
