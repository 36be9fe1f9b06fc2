/*
 * Checks the way from a picture file to what is shown: decoding, turning upright, trimming,
 * scaling to a thumbnail, and the lists that hold the files. CIngesta builds a list from a folder,
 * a memory card or a history container, and NSImageImporter makes thumbnails for its entries and
 * keeps them until the file changes. Most tests write their files into a temporary folder and
 * compare pictures by size and mean colour difference. The loader and worker tests add the rules
 * for results that are made on another thread.
 */
#include "platform/ingesta/CIngesta.h"
#include "platform/ingesta/ExifMetadata.h"
#include "platform/ingesta/ImageDecoder.h"
#include "platform/ingesta/ImageGeometry.h"
#include "platform/ingesta/NSImageImporter.h"
#include "platform/ingesta/QECFileManager.h"
#include "platform/ingesta/ThumbnailDecode.h"
#include "platform/ingesta/TiffSupport.h"

#include "SampleFiles.h"
#include "support/TempDir.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <gtest/gtest.h>

using namespace platform;
using namespace platform::ingesta;
using namespace orvello::test;

namespace {

// Mean absolute difference of two same-sized pictures, 0..255.
double meanDifference(const QImage& a, const QImage& b)
{
    // Both pictures are brought to one format first, so that grey or bilevel pixels can be
    // compared channel by channel. Different sizes give 255, the largest difference there is,
    // which fails every limit used here.
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    const QImage y = b.convertToFormat(QImage::Format_RGB32);
    if (x.size() != y.size())
        return 255;
    double sum = 0;
    for (int row = 0; row < x.height(); ++row)
        for (int col = 0; col < x.width(); ++col) {
            const QRgb p = x.pixel(col, row), q = y.pixel(col, row);
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
        }
    // The sum runs over three channels of each pixel. The pictures must not be empty, as this
    // would divide by zero; callers first assert that decoding succeeded.
    return sum / (3.0 * x.width() * x.height());
}

} // namespace

TEST(Pictures, EveryExifOrientationComesOutUpright)
{
    QImage upright;
    ASSERT_EQ(DecodeImage(orientationSample(1), upright), noErr);
    for (int orientation = 2; orientation <= 8; ++orientation) {
        QImage image;
        ImageInfo info;
        ASSERT_EQ(DecodeImage(orientationSample(orientation), image, {}, &info), noErr);
        // The information keeps the orientation stored in the file, although the picture itself
        // has already been turned. Code that turned it again by this value would undo the work.
        EXPECT_EQ(info.orientation, orientation);
        // The samples are separate files, so a mean difference below 12 of 255 is accepted instead
        // of equal pixels.
        EXPECT_LT(meanDifference(image, upright), 12) << "orientation " << orientation;
    }
}

TEST(Pictures, ThumbnailOfARotatedCameraPictureIsUpright)
{
    QImage reference, turned;
    ASSERT_EQ(
        NSImageImporter::getNSImageThumbnailFromFSSpec(FileRef::fromPath(orientationSample(1)), reference), noErr);
    ASSERT_EQ(NSImageImporter::getNSImageThumbnailFromFSSpec(FileRef::fromPath(orientationSample(6)), turned), noErr);
    // Orientation 6 is a quarter turn, so a thumbnail that was not turned would have its width and
    // height swapped.
    EXPECT_EQ(turned.size(), reference.size());
    EXPECT_LT(meanDifference(turned, reference), 12);
}

TEST(Pictures, ScaledDecodingKeepsEnoughPixelsForTheThumbnail)
{
    TempDir dir;
    QImage big(2000, 1500, QImage::Format_RGB32);
    big.fill(QColor(200, 40, 40));
    const auto path = dir / "camera.jpg";
    ASSERT_TRUE(big.save(QString::fromStdString(path.string()), "JPEG", 90));
    QImage scaled;
    ASSERT_EQ(DecodeImage(path, scaled, DecodeRequest {160, true, 0}), noErr);
    // JPEG decoding can shrink by simple fractions: an eighth of 2000 is 250, still above the 160
    // asked for, and a quarter is 500. Going below 160 would force the thumbnail to be enlarged
    // again.
    EXPECT_GE(std::max(scaled.width(), scaled.height()), 160);
    EXPECT_LE(scaled.width(), 500) << "DCT scaling shrank the decode";
    QImage thumbnail;
    ASSERT_EQ(NSImageImporter::getNSImageThumbnailFromFSSpec(FileRef::fromPath(path), thumbnail), noErr);
    // The longer side becomes 160, a factor of 0.08, and 1500 times 0.08 is 120.
    EXPECT_EQ(thumbnail.size(), QSize(160, 120));
}

TEST(Pictures, RetouchTrimsAndMirrorsBeforeTurning)
{
    // Left half red, right half blue, 40 x 20.
    QImage image(40, 20, QImage::Format_RGB32);
    image.fill(Qt::blue);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            image.setPixel(x, y, qRgb(255, 0, 0));
    // Keep the left half only, then a quarter turn: a red 20 x 10 on its side.
    const QImage trimmed = Retouch(image, TrimRatio {0, 0, 0.5f, 1}, 1, false, false);
    // Half of the 40 columns leaves 20 x 20, so the quarter turn does not show in the size; the
    // red pixel shows that the right half is gone.
    EXPECT_EQ(trimmed.size(), QSize(20, 20));
    EXPECT_EQ(QColor(trimmed.pixel(5, 5)), QColor(Qt::red));
    // Mirrored left-right, then turned clockwise: blue ends on top.
    const QImage turned = Retouch(image, TrimRatio {}, 1, true, false);
    EXPECT_EQ(turned.size(), QSize(20, 40));
    // Mirroring puts blue on the left, and a clockwise turn brings the left edge to the top.
    // Turning first would put red on top, and a left-right mirror would leave it there, so this
    // pixel tells the two orders apart.
    EXPECT_EQ(QColor(turned.pixel(10, 5)), QColor(Qt::blue));
    EXPECT_EQ(QColor(turned.pixel(10, 35)), QColor(Qt::red));
    // A full turn changes nothing.
    EXPECT_EQ(Retouch(image, TrimRatio {}, 4, false, false), image);
}

TEST(Pictures, TrimmingRectAndFitting)
{
    // The ratio is left, top, width and height; the result is top, left, bottom and right. Left is
    // 0.1 x 1000 = 100 and top is 0.25 x 800 = 200; adding 500 and 400 gives right 600 and bottom
    // 600.
    EXPECT_EQ(TrimmedRect(1000, 800, TrimRatio {0.1f, 0.25f, 0.5f, 0.5f}), (PixelRect {200, 100, 600, 600}));
    EXPECT_EQ(TrimmedRect(10, 10, TrimRatio {2, 2, 5, 5}).width(), 1) << "out of range keeps a pixel";
    const QImage small(300, 200, QImage::Format_RGB32);
    // The limit applies to the longer side: 240 / 300 is 0.8, and 200 x 0.8 is 160.
    EXPECT_EQ(NSImageImporter::scaleDownImageWithQuality(small, 240).size(), QSize(240, 160));
    EXPECT_EQ(NSImageImporter::scaleDownImageWithQuality(small, 1000).size(), QSize(300, 200)) << "never enlarged";
    EXPECT_EQ(NSImage::rotateImage(small, 90).size(), QSize(200, 300));
}

TEST(Pictures, BilevelTiffStaysBilevel)
{
    QImage image;
    ASSERT_EQ(DecodeImage(kXImage / "bw-gopher_ccittGroup4.tiff", image), noErr);
    EXPECT_EQ(image.format(), QImage::Format_Mono);
    QImage uncompressed;
    ASSERT_EQ(DecodeImage(kXImage / "bw-uncompressed.tiff", uncompressed), noErr);
    // Group 4 loses nothing, so the limit is zero here, unlike in the comparisons of camera
    // pictures.
    EXPECT_EQ(meanDifference(image, uncompressed), 0) << "G4 and raw decode alike";
}

// The date as exiv2 reads it from all of the file's metadata.
std::optional<QDateTime> exiv2ShootingDate(const std::filesystem::path& path)
{
    const auto exif = ReadExif(path);
    // The order is the preference: the moment of shooting, then of digitizing, then the general
    // file date. A key that is missing or holds no valid date lets the next one try.
    for (const char* key : {"Exif.Photo.DateTimeOriginal", "Exif.Photo.DateTimeDigitized", "Exif.Image.DateTime"}) {
        // Without EXIF data the iterator is just a placeholder; the next line tests exif first, so
        // it is never compared or read.
        const auto it = exif ? exif->findKey(Exiv2::ExifKey(key)) : Exiv2::ExifData::const_iterator();
        if (!exif || it == exif->end())
            continue;
        // The pattern is 19 characters long. Cutting the text to that length drops whatever
        // follows the date, which would make the parse fail.
        const QDateTime date = QDateTime::fromString(
            QString::fromStdString(it->toString()).left(19), QStringLiteral("yyyy:MM:dd HH:mm:ss"));
        if (date.isValid())
            return date;
    }
    return std::nullopt;
}

TEST(Pictures, CameraDatesReadFromTheExifSegmentAgreeWithExiv2)
{
    int dated = 0;
    // The iterator does not go into subfolders, so those of kGoexif are listed on their own.
    for (const auto& folder : {kGoexif, kGoexif / "samples", kGoexif / "corrupt", kImaging}) {
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            if (entry.path().extension() != ".jpg")
                continue;
            SCOPED_TRACE(entry.path().string());
            const auto fromSegment = JpegShootingDate(entry.path());
            // The samples cut off after their EXIF segment are files exiv2
            // refuses whole; the segment reader still finds their dates.
            if (!ReadExif(entry.path())) {
                EXPECT_EQ(ShootingDate(entry.path()), fromSegment);
                continue;
            }
            const auto full = exiv2ShootingDate(entry.path());
            // Agreement is checked both ways: a date that was found must be the same one, and a
            // date that was not found must be missing for exiv2 too.
            if (fromSegment)
                EXPECT_EQ(fromSegment, full) << "the same date";
            else
                EXPECT_FALSE(full) << "a date the segment reader missed";
            EXPECT_EQ(ShootingDate(entry.path()), full);
            dated += full ? 1 : 0;
        }
    }
    // Without this count the test would also pass if no file had a date, or if both readers found
    // none.
    EXPECT_GT(dated, 5) << "camera pictures with dates that exiv2 reads";
}

TEST(Pictures, ExifDateAndApp1Block)
{
    const auto sample = kGoexif / "sample1.jpg";
    const QDateTime date = NSImage::dateInExif(sample);
    EXPECT_EQ(date, QDateTime(QDate(2003, 11, 23), QTime(18, 7, 37)));
    const auto app1 = CIngesta::GetApp1Ptr(FileRef::fromPath(sample));
    ASSERT_GE(app1.size(), 10u);
    EXPECT_EQ(app1[0], 0xFF);
    EXPECT_EQ(app1[1], 0xE1);
    // The two length bytes are big-endian and count themselves but not the marker before them,
    // hence the 2 added.
    EXPECT_EQ(app1.size(), std::size_t(app1[2] << 8 | app1[3]) + 2) << "exactly the segment";
    EXPECT_TRUE(CIngesta::GetApp1Ptr(FileRef::fromPath(kXImage / "video-001.tiff")).empty());
    EXPECT_FALSE(NSImage::dateInExif(kXImage / "video-001.tiff").isValid());
    double x = -1, y = -1;
    EXPECT_EQ(NSImage::pixelSize(sample, x, y), QSize(500, 375));
}

TEST(PictureLists, FoldersWithAndWithoutSubfolders)
{
    TempDir dir;
    dir.write("a.JPG", "x");
    dir.write("b.tif", "x");
    dir.write("notes.txt", "x");
    dir.write(".hidden.jpg", "x");
    dir.write("sub/c.pct", "x");
    dir.write("sub/d.PDF", "x");
    dir.write(".cache/e.jpg", "x");
    CIngesta folderOnly, tree;
    // CardInit returns the number of pictures. The folder alone has a.JPG and b.tif; the text file
    // and the names with a leading dot are left out. With subfolders c.pct and d.PDF join, while
    // .cache is not entered, which makes 4.
    EXPECT_EQ(folderOnly.CardInit(FileRef {dir.path(), {}}, -1, 0, CIngesta::kModeFolderOnly, nullptr, nullptr, 0), 2);
    EXPECT_EQ(tree.CardInit(FileRef {dir.path(), {}}, -1, 0, CIngesta::kModeWithSubfolders, nullptr, nullptr, 0), 4);
    FSSpec file;
    EXPECT_EQ(folderOnly.GetFileAt(1, nullptr, 1, file), noErr);
    EXPECT_EQ(file.name, "a.JPG");
    EXPECT_EQ(folderOnly.GetFileAt(0, nullptr, 1, file), fnfErr) << "indexes count from 1";
    EXPECT_EQ(folderOnly.GetFileAt(3, nullptr, 1, file), fnfErr);
    char path[2048];
    // GetPathAt counts from 0, unlike GetFileAt: in the list of 4, index 3 is the last entry and 4
    // is out of range.
    ASSERT_EQ(tree.GetPathAt(3, path, sizeof path), noErr);
    EXPECT_EQ(std::string(path), (dir.path() / "sub/d.PDF").string());
    // A path that does not fit into the buffer is refused with its own code, not cut short.
    EXPECT_EQ(tree.GetPathAt(3, path, 4), bdNamErr);
    EXPECT_EQ(tree.GetPathAt(4, path, sizeof path), paramErr);
    EXPECT_TRUE(tree.QueryIncludedFile((dir.path() / "b.tif").string()));
    EXPECT_FALSE(tree.QueryIncludedFile((dir.path() / "notes.txt").string()));
    CIngesta missing;
    EXPECT_EQ(missing.CardInit(FileRef {dir.path() / "gone", {}}, -1, 0, 1, nullptr, nullptr, 0), fnfErr);
}

TEST(PictureLists, SearchResultsJoinAListNeverSetUp)
{
    TempDir dir;
    const auto picture = dir.write("found.jpg", readFile(kGoexif / "sample1.jpg"));
    const auto text = dir.write("found.txt", "x");
    CIngesta search;
    // On a list that was never set up, this question also adds the file when it is a picture, so
    // the count below is 1. On a list filled by CardInit or from a history it just answers.
    EXPECT_TRUE(search.QueryIncludedFile(picture.string()));
    EXPECT_FALSE(search.QueryIncludedFile(text.string()));
    EXPECT_EQ(search.Count(), 1);
    PixelRect rect;
    ASSERT_EQ(search.GetPixelRectAt(0, rect), noErr);
    EXPECT_EQ(rect.width(), 500);
    QDateTime date;
    ASSERT_EQ(search.GetDateAt(0, date), noErr);
    EXPECT_EQ(date.date(), QDate(2003, 11, 23)) << "the shooting date, not the file's";
    QImage thumbnail;
    EXPECT_EQ(NSImageImporter::getNSImageThumbnailAt(search, 0, thumbnail), noErr);
    EXPECT_EQ(NSImageImporter::getNSImageThumbnailAt(search, 1, thumbnail), paramErr);
    // The image still held the thumbnail of entry 0 from the call above, so a failed call has to
    // clear it.
    EXPECT_TRUE(thumbnail.isNull());
}

TEST(PictureLists, HistoryContainerKeepsExistingFilesInOrder)
{
    TempDir dir;
    const auto scan = dir.write("scan.jpg", "x");
    const auto mail = dir.write("mail.jpg", "x");
    auto day = [](const QString& date, const QStringList& paths) {
        return QVariantMap {{"historyDataSourceDateKey", date}, {"historyDataSourceChildrenKey", paths}};
    };
    // The read history has one level more than the mail history: type, then source, then day, then
    // paths, against type, day and paths. Three paths go in, but gone.jpg was never written, so
    // two are kept.
    const QVariantList container {
        QVariantMap {{"historyDataSourceTypeKey", "readHistory"},
            {"historyDataSourceChildrenKey",
                QVariantList {QVariantMap {{"historyDataSourceSourceKey", "scanHistory"},
                    {"historyDataSourceChildrenKey",
                        QVariantList {day("2026/12/01",
                            {QString::fromStdString(scan.string()),
                                QString::fromStdString((dir / "gone.jpg").string())})}}}}}},
        QVariantMap {{"historyDataSourceTypeKey", "mailHistory"},
            {"historyDataSourceChildrenKey",
                QVariantList {day("2026/12/02", {QString::fromStdString(mail.string())})}}},
    };
    CIngesta history;
    EXPECT_EQ(history.InitWithHistoryContainer(container, 0), 2);
    FSSpec file;
    // Entries follow the order of the container, so the mail picture comes after the scan.
    ASSERT_EQ(history.GetFileAt(2, nullptr, 1, file), noErr);
    EXPECT_EQ(file.name, "mail.jpg");
    EXPECT_FALSE(history.QueryIncludedFile((dir / "other.jpg").string())) << "a set-up list takes no strangers";
}

TEST(PictureLists, MemoryCardFoundByTheReadersProductId)
{
    TempDir dir;
    const auto sys = dir.path() / "sys";
    const auto device = sys / "devices/pci0/usb1/1-2";
    // A small copy of the system's device tree: the partition lies several folders below the USB
    // device that carries the product id, so the search has to climb from the partition.
    std::filesystem::create_directories(device / "1-2:1.0/host3/block/sdb/sdb1");
    dir.write("sys/devices/pci0/usb1/1-2/idProduct", "0a1f\n");
    std::filesystem::create_directories(sys / "dev/block");
    // The kernel lists block devices by major and minor number. The link 8:17 leads from the
    // number in the mount table to the partition's place in the device tree.
    std::filesystem::create_directory_symlink(device / "1-2:1.0/host3/block/sdb/sdb1", sys / "dev/block/8:17");
    const auto card = dir.path() / "media/CARD 1";
    dir.write("media/CARD 1/DCIM/100CAMERA/IMG_0001.JPG", "x");
    dir.write("media/CARD 1/MISC/ignored.jpg", "x");
    // The mount table writes a space as the octal escape \040, so "CARD\0401" is the folder "CARD
    // 1". Unless it is decoded, the card's folder is not found.
    const std::string mountInfo = "22 1 0:21 / /proc rw - proc proc rw\n"
                                  "40 1 8:17 / " +
        dir.path().string() + "/media/CARD\\0401 rw - vfat /dev/sdb1 rw\n";
    dir.write("mountinfo", mountInfo);
    // The paths are shared by every CIngesta object and must be put back at the end. The checks
    // below are EXPECTs, because a failed ASSERT would leave the test before that line.
    CIngesta::SetSystemPaths(dir / "mountinfo", sys);

    CIngesta slot;
    FSSpec volume;
    // One picture is counted: the card mode takes the one under DCIM and leaves out the one in
    // MISC. The volume is filled in with the mount point.
    EXPECT_EQ(slot.CardInit(FSSpec {}, 0x0a1f, 1, CIngesta::kModeCard, &volume, nullptr, 0), 1);
    EXPECT_EQ(volume.path(), card);
    EXPECT_EQ(slot.Idle(), 1);
    CIngesta other;
    EXPECT_LT(other.CardInit(FSSpec {}, 0x0bbb, 1, CIngesta::kModeCard, &volume, nullptr, 0), 0);

    // The table now lacks the card while its folder still exists, so Idle has to read the mounts
    // again rather than look for the folder.
    dir.write("mountinfo", "22 1 0:21 / /proc rw - proc proc rw\n");
    EXPECT_LT(slot.Idle(), 0) << "card taken out";
    CIngesta::SetSystemPaths("/proc/self/mountinfo", "/sys");
}

TEST(PictureLists, FileTypesAndMatchingExtensions)
{
    EXPECT_EQ(CIngesta::GetFileTypeStatic("IMG.JPEG"), kTypeJPEG);
    EXPECT_EQ(CIngesta::GetFileTypeStatic("scan.tiff"), kTypeTIFF);
    EXPECT_EQ(CIngesta::GetFileTypeStatic("page.pct"), kTypePICT);
    EXPECT_EQ(CIngesta::GetFileTypeStatic("doc.Pdf"), kTypePDF);
    EXPECT_EQ(CIngesta::GetFileTypeStatic("notes.txt"), 0u);
    const FSSpec tiff {"/tmp", "scan.tif"};
    // A file whose own type is allowed keeps the extension it has; otherwise it gets that of an
    // allowed type. An empty list sets no limit.
    EXPECT_EQ(CIngesta::GetMatchExtention(tiff, {kTypeJPEG, kTypeTIFF}), "tif");
    EXPECT_EQ(CIngesta::GetMatchExtention(tiff, {kTypeJPEG}), "jpg");
    EXPECT_EQ(CIngesta::GetMatchExtention(tiff, {}), "tif");
}

TEST(AsyncLoader, DeliversOnTheGuiThreadAndNeverAfterUnregistering)
{
    auto& manager = QECFileManager::defaultManager();
    EXPECT_TRUE(QECFileManager::isSupportedFile(QString::fromStdString((kGoexif / "sample1.jpg").string())));
    EXPECT_FALSE(QECFileManager::isSupportedFile("/nonexistent.txt"));
    int kept = 0, dropped = 0;
    QVariantMap result;
    // These serve as identities: the manager is given their addresses, so equal values do not
    // matter, but both must be separate objects that outlive their registration.
    const int keeper = 0, leaver = 0;
    manager.requireData(
        &keeper, [&](const QVariantMap& data) { ++kept, result = data; },
        QString::fromStdString((kGoexif / "sample1.jpg").string()));
    manager.requireData(
        &leaver, [&](const QVariantMap&) { ++dropped; }, QString::fromStdString((kGoexif / "sample1.jpg").string()));
    // Leaving happens before this thread has processed any events, so a load that is already
    // finished must still be dropped at delivery.
    manager.unregisterObject(&leaver);
    manager.waitForLoads();
    QElapsedTimer timer;
    timer.start();
    // The end of the loads is not yet the delivery: the callbacks run from this thread's event
    // loop, which the test has to turn itself. The 10 seconds keep a lost result from hanging it.
    while (kept == 0 && timer.elapsed() < 10000)
        QCoreApplication::processEvents();
    EXPECT_EQ(kept, 1);
    EXPECT_EQ(dropped, 0);
    EXPECT_EQ(result.value("result").toInt(), 0);
    EXPECT_EQ(result.value("width").toInt(), 500);
    EXPECT_FALSE(result.value("thumbnail").value<QImage>().isNull());
    // The callback holds references to locals of this test while the manager lives on, so it has
    // to be removed before they go.
    manager.unregisterObject(&keeper);
}

TEST(PictureLists, ThumbnailCacheNeverShowsAReplacedPicture)
{
    TempDir dir;
    const auto path = dir / "IMG_0001.jpg";
    QImage red(400, 300, QImage::Format_RGB32);
    red.fill(Qt::red);
    ASSERT_TRUE(red.save(QString::fromStdString(path.string()), "JPEG"));
    CIngesta list;
    ASSERT_EQ(list.CardInit(FileRef {dir.path(), {}}, -1, 0, CIngesta::kModeFolderOnly, nullptr, nullptr, 0), 1);
    QImage first, again;
    ASSERT_EQ(NSImageImporter::getNSImageThumbnailAt(list, 0, first), noErr);
    ASSERT_EQ(NSImageImporter::getNSImageThumbnailAt(list, 0, again), noErr);
    // Equal cache keys mean that both images share the same pixel data; a second decode would have
    // produced a new key.
    EXPECT_EQ(again.cacheKey(), first.cacheKey()) << "served from the cache";

    QImage blue(300, 400, QImage::Format_RGB32);
    blue.fill(Qt::blue);
    ASSERT_TRUE(blue.save(QString::fromStdString(path.string()), "JPEG"));
    // Both saves can fall within the same tick of the file system's clock, so the time is moved on
    // to make the change visible.
    std::filesystem::last_write_time(path, std::filesystem::last_write_time(path) + std::chrono::seconds(5));
    QImage replaced;
    ASSERT_EQ(NSImageImporter::getNSImageThumbnailAt(list, 0, replaced), noErr);
    // The old thumbnail would be 160 x 120 and red; the new file is upright, 300 x 400, and gives
    // 120 x 160.
    EXPECT_EQ(replaced.size(), QSize(120, 160));
    EXPECT_GT(qBlue(replaced.pixel(60, 80)), 200);
}

TEST(Pictures, ThumbnailDecodedOnAWorkerIsTheOneDecodedHere)
{
    TempDir dir;
    const auto path = dir / "IMG_0001.jpg";
    // Orientation 6 is used so that the worker's picture has to be turned as well as scaled to
    // match the one made here.
    std::filesystem::copy_file(orientationSample(6), path);
    CIngesta list;
    ASSERT_EQ(list.CardInit(FileRef {dir.path(), {}}, -1, 0, CIngesta::kModeFolderOnly, nullptr, nullptr, 0), 1);
    const auto ahead = NSImageImporter::startThumbnailDecodeAt(list, 0, false);
    ASSERT_TRUE(ahead);
    ahead->waitForFinished();
    // Waiting for the end is not enough: the result counts only while the file is the one that was
    // decoded, which is asked again just before use.
    ASSERT_TRUE(ahead->answersForFileNow());
    QImage here;
    ASSERT_EQ(NSImageImporter::getNSImageThumbnailFromFSSpec(FileRef::fromPath(path), here), noErr);
    QImage collected;
    // The finished decode is handed in, and the list takes over its picture. After this the entry
    // has a thumbnail, so a new request for a decode returns nothing.
    ASSERT_EQ(NSImageImporter::getNSImageThumbnailAt(list, 0, collected, ahead.get()), noErr);
    EXPECT_EQ(collected.cacheKey(), ahead->image().cacheKey()) << "the worker's picture, not a second decode";
    EXPECT_EQ(collected, here) << "upright and scaled alike";
    EXPECT_FALSE(NSImageImporter::startThumbnailDecodeAt(list, 0, false)) << "the list holds it now";

    // A file changed after its decode is no longer answered for.
    std::filesystem::last_write_time(path, std::filesystem::last_write_time(path) + std::chrono::seconds(5));
    EXPECT_FALSE(ahead->answersForFileNow());
}

TEST(Pictures, PagesOfAMultiPageTiff)
{
    TempDir dir;
    const auto path = dir / "pages.tif";
    {
        auto tiff = CreateTiffFile(path);
        ASSERT_TRUE(tiff);
        for (int page = 0; page < 2; ++page) {
            // The pages differ in width and colour, 30 wide and black against 20 wide and white,
            // so reading the wrong page shows in both.
            const int width = page == 0 ? 30 : 20;
            TIFFSetField(tiff.get(), TIFFTAG_IMAGEWIDTH, width);
            TIFFSetField(tiff.get(), TIFFTAG_IMAGELENGTH, 10);
            TIFFSetField(tiff.get(), TIFFTAG_BITSPERSAMPLE, 8);
            TIFFSetField(tiff.get(), TIFFTAG_SAMPLESPERPIXEL, 1);
            TIFFSetField(tiff.get(), TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_MINISBLACK);
            TIFFSetField(tiff.get(), TIFFTAG_SUBFILETYPE, FILETYPE_PAGE);
            std::vector<std::uint8_t> row(std::size_t(width), std::uint8_t(page == 0 ? 0 : 255));
            for (int y = 0; y < 10; ++y)
                TIFFWriteScanline(tiff.get(), row.data(), std::uint32_t(y), 0);
            // This ends the page and starts an empty one, which is why the loop sets the tags
            // again for each page. Leaving the block then closes the file before it is read.
            TIFFWriteDirectory(tiff.get());
        }
    }
    ImageInfo info;
    ASSERT_EQ(ReadImageInfo(path, info), noErr);
    EXPECT_EQ(info.pages, 2);
    EXPECT_EQ(info.depth, 40);
    QImage second;
    // Pages count from 0: 1 is the second page, and 2 is past the end and must fail.
    ASSERT_EQ(DecodeImage(path, second, DecodeRequest {0, true, 1}), noErr);
    EXPECT_EQ(second.size(), QSize(20, 10));
    EXPECT_EQ(qGray(second.pixel(5, 5)), 255);
    QImage missing;
    EXPECT_NE(DecodeImage(path, missing, DecodeRequest {0, true, 2}), noErr);
    EXPECT_TRUE(missing.isNull());
}

namespace {

struct ReducedTiffCase {
    const char* name;
    int samples; // 3 RGB, 1 grey
    std::uint16_t orientation;
    std::uint16_t compression;
    bool truncated;
};

// A 1003 x 701 page, uneven in both directions so that the edge blocks are
// partial: red rising to the right, green rising downwards, a blue block in
// the top-left corner (grey pages: the sum of those).
void writeTestPage(const std::filesystem::path& path, const ReducedTiffCase& c)
{
    constexpr int width = 1003, height = 701;
    auto tiff = CreateTiffFile(path);
    ASSERT_TRUE(tiff);
    TIFFSetField(tiff.get(), TIFFTAG_IMAGEWIDTH, width);
    TIFFSetField(tiff.get(), TIFFTAG_IMAGELENGTH, height);
    TIFFSetField(tiff.get(), TIFFTAG_BITSPERSAMPLE, 8);
    TIFFSetField(tiff.get(), TIFFTAG_SAMPLESPERPIXEL, c.samples);
    TIFFSetField(tiff.get(), TIFFTAG_PHOTOMETRIC, c.samples == 3 ? PHOTOMETRIC_RGB : PHOTOMETRIC_MINISBLACK);
    TIFFSetField(tiff.get(), TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tiff.get(), TIFFTAG_COMPRESSION, c.compression);
    TIFFSetField(tiff.get(), TIFFTAG_ORIENTATION, c.orientation);
    // 701 rows in strips of 64 make ten full strips and a last one of 61 rows.
    TIFFSetField(tiff.get(), TIFFTAG_ROWSPERSTRIP, 64);
    std::vector<std::uint8_t> row(std::size_t(width * c.samples));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Dividing by the last index makes the ramps reach both ends: column 0 gives 0 and
            // column 1002 gives 255.
            const int red = x * 255 / (width - 1), green = y * 255 / (height - 1);
            const int blue = x < 200 && y < 150 ? 255 : 0;
            std::uint8_t* pixel = &row[std::size_t(x * c.samples)];
            if (c.samples == 3) {
                pixel[0] = std::uint8_t(red), pixel[1] = std::uint8_t(green), pixel[2] = std::uint8_t(blue);
            } else {
                // The average keeps the value within a byte: the top-left pixel has 0, 0 and 255
                // and becomes 85.
                pixel[0] = std::uint8_t((red + green + blue) / 3);
            }
        }
        ASSERT_EQ(TIFFWriteScanline(tiff.get(), row.data(), std::uint32_t(y), 0), 1);
    }
    // The file is closed first, because the size below has to be that of the complete file, with
    // its last data and directory written.
    tiff.reset();
    if (c.truncated)
        std::filesystem::resize_file(path, std::filesystem::file_size(path) / 2);
}

} // namespace

// Scanned pages get their thumbnails from a reduced reading of the file: the
// picture must be the one the whole decoding gives scaled down, of the same
// size, orientation and colours, whatever the page's kind.
TEST(Pictures, ReducedReadingGivesTheThumbnailOfTheWholePicture)
{
    const ReducedTiffCase cases[] = {
        {"rgb", 3, ORIENTATION_TOPLEFT, COMPRESSION_NONE, false},
        {"grey", 1, ORIENTATION_TOPLEFT, COMPRESSION_NONE, false},
        {"rgb-lzw", 3, ORIENTATION_TOPLEFT, COMPRESSION_LZW, false},
        {"rgb-upside-down", 3, ORIENTATION_BOTRIGHT, COMPRESSION_NONE, false},
        {"rgb-truncated", 3, ORIENTATION_TOPLEFT, COMPRESSION_NONE, true},
    };
    TempDir dir;
    for (const ReducedTiffCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto path = dir / (std::string(c.name) + ".tif");
        writeTestPage(path, c);
        QImage whole;
        const OSErr wholeErr = DecodeImage(path, whole);
        QImage reduced;
        // The reduced reading must also fail in the same way as the whole one, so a damaged page
        // gives the same code on both routes.
        ASSERT_EQ(DecodeScaledDown(path, 240, reduced), wholeErr);
        if (wholeErr != noErr) {
            EXPECT_TRUE(reduced.isNull());
            continue;
        }
        const QImage expected = ScaleDownToFit(whole, 240);
        ASSERT_EQ(reduced.size(), expected.size());
        // 701 x 240 / 1003 is 167.7, which rounds to 168.
        EXPECT_EQ(reduced.size(), QSize(240, 168));
        EXPECT_EQ(reduced.format(), expected.format());
        // The two routes may average pixels differently, so a small difference is allowed; the
        // ramps would make a shifted or turned picture differ far more.
        EXPECT_LT(meanDifference(reduced, expected), 1.5);
        // The corner colours hold just for upright colour pages. The blue block of 200 x 150
        // shrinks to about 48 x 36, so (5, 5) lies inside it. Column 235 comes from about column
        // 982, where red is near 250, and row 163 from about row 680, where green is near 248.
        if (c.samples == 3 && c.orientation == ORIENTATION_TOPLEFT && !c.truncated) {
            EXPECT_GT(qBlue(reduced.pixel(5, 5)), 240) << "blue block top left";
            EXPECT_GT(qRed(reduced.pixel(235, 5)), 240) << "red at the right";
            EXPECT_GT(qGreen(reduced.pixel(5, 163)), 240) << "green at the bottom";
        }
    }
}
