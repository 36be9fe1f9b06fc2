// A folder grid of camera pictures at size level 1 in a 1280 x 800 view:
// each load step of the thumbnail timer (thumbnail, compositing into the row
// image, row-image file) measured against the 0.1 s tick, then repaints of a
// screen of complete rows measured against a 60 Hz frame. The decoding of
// each picture, done by a worker between the ticks, is shown beside them.
#include "core/settings/MFPGlobal.h"
#include "pictureview/PicGridModel.h"
#include "pictureview/PicGridWithoutWindow.h"
#include "platform/fundora/FileUtil.h"
#include "platform/ingesta/CIngesta.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <sys/resource.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double milliseconds(Clock::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

struct Summary {
    double median, p95, max;
};

Summary summarise(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    const auto at = [&](double q) { return times[std::min(times.size() - 1, std::size_t(q * double(times.size())))]; };
    return {at(0.5), at(0.95), times.back()};
}

// A folder of `count` small camera-sized JPEGs, made quickly: sixteen
// distinct pictures, each linked under many names.
int makeFolder(const std::filesystem::path& folder, int count)
{
    std::filesystem::create_directories(folder / "base");
    for (int i = 0; i < 16; ++i) {
        QImage picture(640, 480, QImage::Format_RGB32);
        QPainter painter(&picture);
        painter.fillRect(picture.rect(), QColor::fromHsv(i * 22, 120, 230));
        painter.fillRect(QRect(40 + i * 20, 60, 300, 200), QColor::fromHsv((i * 22 + 180) % 360, 200, 120));
        painter.end();
        if (!picture.save(
                QString::fromStdString((folder / "base" / ("base" + std::to_string(i) + ".jpg")).string()), "JPEG", 85))
            return 1;
    }
    std::filesystem::create_directories(folder / "src");
    for (int n = 0; n < count; ++n) {
        char name[32];
        std::snprintf(name, sizeof name, "IMG_%06d.jpg", n);
        std::error_code error;
        std::filesystem::create_hard_link(
            folder / "base" / ("base" + std::to_string(n % 16) + ".jpg"), folder / "src" / name, error);
        if (error && error != std::errc::file_exists)
            return 1;
    }
    return 0;
}

long peakResidentMiB()
{
    rusage usage {};
    ::getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr,
            "usage: bench_gridloading PICTURE_FOLDER LINECACHE_FOLDER [LOAD_STEPS]\n"
            "       bench_gridloading --make FOLDER COUNT   (FOLDER/src: COUNT small JPEGs)\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc == 4 && std::string_view(argv[1]) == "--make")
        return makeFolder(std::filesystem::absolute(argv[2]), std::atoi(argv[3]));
    const std::filesystem::path folder = std::filesystem::absolute(argv[1]);
    const std::filesystem::path lineCache = std::filesystem::absolute(argv[2]);
    const int loadSteps = argc > 3 ? std::atoi(argv[3]) : 400;
    std::filesystem::create_directories(lineCache);
    for (const auto& entry : std::filesystem::directory_iterator(lineCache))
        std::filesystem::remove(entry.path());

    core::gMFPGlobal.MediaMode = core::kMediaDisk;
    core::gMFPGlobal.thumbnailSizeLevel = 1;
    if (platform::mfp_File_GetDirInfoFromNSStrPath(
            QString::fromStdString(lineCache.string()), core::gMFPGlobal.lineCacheDir) != platform::noErr) {
        std::fprintf(stderr, "bench_gridloading: %s is not a folder\n", lineCache.c_str());
        return 1;
    }
    platform::CIngesta cache;
    const std::int32_t count = cache.CardInit(
        platform::FileRef::fromPath(folder), -1, 0, platform::CIngesta::kModeFolderOnly, nullptr, nullptr, 0);
    if (count <= 0) {
        std::fprintf(stderr, "bench_gridloading: no pictures in %s\n", folder.c_str());
        return 1;
    }
    pictureview::PicGridWithoutWindow window;
    pictureview::PicGridModel grid(window);
    grid.initWithFrame(QRectF(0, 0, 1280, 800));
    grid.mInitPicData(core::kMediaDisk, &cache, count);
    grid.mSort(pictureview::kSortNameAscending, false);

    // The screen: the top of the grid, as the widget paints it.
    QImage screen(1280, 800, QImage::Format_ARGB32_Premultiplied);
    auto repaint = [&] {
        QPainter painter(&screen);
        painter.translate(0, -(grid.frame().height() - grid.visibleRect().bottom()));
        grid.drawRect(painter, grid.visibleRect());
    };
    repaint();

    // The idle step queues a picture and its decoding starts on a worker; the
    // tick that shows it comes once the worker is done, as the 0.1 s between
    // two ticks allows. Only the tick runs on the GUI thread.
    std::vector<double> loads, decodes;
    for (int step = 0; step < std::min(loadSteps, int(count)); ++step) {
        grid.mIdle();
        const auto queued = Clock::now();
        grid.waitForThumbnailDecode();
        decodes.push_back(milliseconds(Clock::now() - queued));
        const auto start = Clock::now();
        grid.drawTimer();
        loads.push_back(milliseconds(Clock::now() - start));
    }
    bool complete = true;
    for (const pictureview::ViewKeepEntry& row : grid.rows()) {
        const double top = grid.frame().height() - row.rowRect.y();
        if (top <= 800 && !row.separator && !row.imageComplete)
            complete = false;
    }

    std::vector<double> repaints;
    for (int i = 0; i < (std::getenv("GRID_BENCH_REPAINTS") ? std::atoi(std::getenv("GRID_BENCH_REPAINTS")) : 200);
         ++i) {
        const auto start = Clock::now();
        repaint();
        repaints.push_back(milliseconds(Clock::now() - start));
    }

    const Summary load = summarise(loads);
    const Summary decode = summarise(decodes);
    const Summary paint = summarise(repaints);
    std::printf("grid loading: %d pictures, level 1, 1280x800, %zu load steps, %zu repaints%s\n", int(count),
        loads.size(), repaints.size(), complete ? "" : " (WARNING: visible rows not complete)");
    std::printf("  load step  median %6.2f ms  p95 %6.2f ms  max %6.2f ms   (target p95 <= 25 ms; tick 100 ms)\n",
        load.median, load.p95, load.max);
    std::printf(
        "  (worker)   median %6.2f ms  p95 %6.2f ms  max %6.2f ms   (decoding between ticks, off the GUI thread)\n",
        decode.median, decode.p95, decode.max);
    std::printf("  repaint    median %6.2f ms  p95 %6.2f ms  max %6.2f ms   (target <= 8 ms; frame 16.7 ms)\n",
        paint.median, paint.p95, paint.max);
    std::printf("  memory     thumbnails held %lld MiB of a %lld MiB budget (%zu pictures), peak RSS %ld MiB\n",
        static_cast<long long>(grid.thumbnailMemory().heldBytes() >> 20),
        static_cast<long long>(grid.thumbnailMemory().budget() >> 20), grid.thumbnailMemory().heldCount(),
        peakResidentMiB());
    return load.p95 <= 25 && paint.p95 <= 8 ? 0 : 1;
}
