// The disk mode's My Box as a user opens it: the day folders read, every
// picture's shooting date taken from its EXIF, the grid sorted and grouped by
// day and its jump list made. Usage:
//   bench_mybox make ROOT DAYS PER_DAY   writes camera JPEGs in day folders
//   bench_mybox read ROOT OUT            reads ROOT as My Box; writes the jump
//                                        list's dates to OUT, one a line, and
//                                        prints the picture count and the time in ms
#include "core/settings/MFPGlobal.h"
#include "pictureview/PicGridModel.h"
#include "pictureview/PicViewBrowser.h"
#include "pictureview/mfpPicScrollView.h"
#include "pictureview/mfpPicView.h"
#include "pictureview/mfpPicViewManage.h"
#include "platform/fundora/FileUtil.h"
#include "platform/setora/PreferenceManager.h"
#include "scanning/media/MediaModeNeighbours.h"
#include "scanning/media/mfpPicViewControl_DISK.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exiv2/exiv2.hpp>

namespace {

// No browser window: the grid takes the size of the panel that holds it.
class NoBrowserWindow final : public pictureview::PicViewBrowser {
public:
    QSize thumbnailAreaSize() override { return {}; }
    bool setViewMode(int, bool) override { return true; }
    bool isWindowVisible() override { return false; }
    void showWindow() override { }
    int imageListMode() override { return 2; }
    void setImageListMode(int) override { }
};

// The disk mode's neighbours as My Box reads them: the My Box tab, an empty
// image list and history, side-pane trees that show nothing.
class MyBoxNeighbours final : public scanning::media::MediaImageList,
                              public scanning::media::MediaSideTrees,
                              public scanning::media::MediaBrowserView,
                              public scanning::media::CardImports {
public:
    scanning::media::MediaModeNeighbours neighbours() { return {*this, *this, *this, *this}; }

    QString selectedPath() override { return {}; }
    int hilitedIndex() override { return -1; }
    bool openDetail(const QString&) override { return false; }
    void validateAllImages() override { }
    void setMyBoxTree(bool, const QStringList&) override { }
    void setFolderTree(bool, const QString&) override { }
    void setHistoryTree(bool, const QVariantList&) override { }
    void showRetrievingView(bool) override { }
    void setCardTree(bool, const QStringList&) override { }
    void showCardTreeRetrieving(bool) override { }
    std::optional<QVariantMap> treeSelection(int) override { return std::nullopt; }
    void reselectTree(int, const QVariantMap&) override { }
    QVariantList sortedHistoryContainer(int, bool) override { return {}; }
    int browserTab() override { return 0; }
    void renew() override { }
};

int make(const QString& root, int days, int perDay)
{
    QImage image(64, 48, QImage::Format_RGB32);
    const QDate first(2019, 1, 1);
    for (int d = 0; d < days; ++d) {
        const QDate day = first.addDays(d * 5);
        const QString folder = root + QLatin1Char('/') + day.toString(QStringLiteral("yyyy-MM-dd"));
        QDir().mkpath(folder);
        for (int n = 0; n < perDay; ++n) {
            const QString path = folder + QStringLiteral("/IMG_%1.JPG").arg(n, 4, 10, QLatin1Char('0'));
            image.fill(QColor::fromHsv((d * 37 + n) % 360, 160, 200));
            if (!image.save(path, "JPEG", 80))
                return 1;
            auto file = Exiv2::ImageFactory::open(QFile::encodeName(path).toStdString());
            file->readMetadata();
            Exiv2::ExifData exif = file->exifData();
            const QDateTime shot(day, QTime(8, 0).addSecs(n * 61));
            exif["Exif.Photo.DateTimeOriginal"] = shot.toString(QStringLiteral("yyyy:MM:dd HH:mm:ss")).toStdString();
            file->setExifData(exif);
            file->writeMetadata();
        }
    }
    return 0;
}

int read(int argc, char** argv)
{
    QTemporaryDir work;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(work.path() + QStringLiteral("/config")));
    QApplication app(argc, argv);
    QDir().mkpath(work.path() + QStringLiteral("/LINECACHE"));
    auto& global = core::gMFPGlobal;
    if (platform::mfp_File_GetDirInfoFromNSStrPath(work.path() + QStringLiteral("/LINECACHE"), global.lineCacheDir) !=
            platform::noErr ||
        platform::mfp_File_GetDirInfoFromNSStrPath(QFile::decodeName(argv[2]), global.autoSaveDir) != platform::noErr)
        return 1;
    global.MediaMode = core::kMediaDisk;
    global.thumbnailSizeLevel = 1;
    NoBrowserWindow noBrowser;
    pictureview::mfpPicViewManage::shared().setBrowser(noBrowser);
    MyBoxNeighbours neighbours;
    QWidget panel;
    panel.resize(1280, 800);
    scanning::media::mfpPicViewControl_DISK controller(neighbours.neighbours(), &panel);
    panel.show();
    QApplication::processEvents();

    const auto start = std::chrono::steady_clock::now();
    if (!controller.mModeStart(0))
        return 1;
    controller.mShowInit(0);
    controller.mSetSelectFirstItemFlag(true);
    controller.mInitialySetUp();
    QApplication::processEvents();
    const std::chrono::duration<double, std::milli> elapsed = std::chrono::steady_clock::now() - start;

    QFile out(QFile::decodeName(argv[3]));
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 1;
    for (const QString& date : controller.dateJumpArray())
        out.write(date.toUtf8() + '\n');
    std::printf("%d %.3f\n", controller.grid(0)->model().mGetNumOfItem(), elapsed.count());
    controller.mModeEnd(0);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    if (argc == 5 && std::string(argv[1]) == "make")
        return make(QFile::decodeName(argv[2]), std::atoi(argv[3]), std::atoi(argv[4]));
    if (argc == 4 && std::string(argv[1]) == "read")
        return read(argc, argv);
    std::fprintf(stderr, "usage: %s make ROOT DAYS PER_DAY | read ROOT OUT\n", argv[0]);
    return 2;
}
