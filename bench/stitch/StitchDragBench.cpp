// The stitch window with two 300-dpi A4 halves (2480 x 3508 JPEG pages)
// scaled to a 1080-pixel screen height, the second half held down (its
// overlap with the first at half opacity) and dragged back and forth across
// the first: each frame moves the half by the pointer's step and repaints
// the working area at once. Prints the frame count and the frame times.
//
// usage: bench_stitch_drag [FRAMES] [FOLDER]
#include "scanning/merge/MergeWindow.h"
#include "scanning/merge/mfpMergeImageViews.h"
#include "scanning/merge/mfpMergeWindowController.h"
#include "scanning/merge/mfpMergeWorkingView.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

using namespace scanning::merge;

// A page like a scanned document: paper tone, lines of "text", a photo block.
QImage Page(QColor ink, int seed)
{
    QImage page(2480, 3508, QImage::Format_RGB32);
    page.fill(QColor(250, 248, 240));
    QPainter painter(&page);
    painter.setPen(Qt::NoPen);
    for (int line = 0; line < 90; ++line) {
        const int y = 240 + line * 36;
        const int width = 1400 + ((line * 7919 + seed) % 600);
        painter.fillRect(200, y, width, 14, ink);
    }
    QLinearGradient gradient(300, 1800, 2100, 2800);
    gradient.setColorAt(0, QColor(40, 90, 160));
    gradient.setColorAt(1, QColor(200, 120, 40));
    painter.fillRect(300, 1800, 1800, 1000, gradient);
    return page;
}

platform::FSSpec Save(const QImage& page, const QString& path)
{
    page.save(path, "JPG", 90);
    return platform::FSSpec::fromPath(std::filesystem::path(path.toStdString()));
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication application(argc, argv);
    const int frames = argc > 1 ? std::max(10, std::atoi(argv[1])) : 600;
    QTemporaryDir temporary;
    const QString folder = argc > 2 ? QString::fromLocal8Bit(argv[2]) : temporary.path();

    mfpMergeWindowController controller;
    controller.originType = [] { return 2; };
    controller.pictureLimit = [] { return 1080.0; };
    controller.showWindow();
    mfpMergeAcquira& acquira = controller.mergeAcquira();
    acquira.setFileSpec(Save(Page(QColor(30, 30, 30), 1), folder + "/IMG_1.jpg"), 1);
    acquira.postScanCompleteNotification();
    acquira.setFileSpec(Save(Page(QColor(20, 40, 90), 2), folder + "/IMG_2.jpg"), 2);
    acquira.postScanCompleteNotification();
    if (controller.currentStep() != 2) {
        std::fprintf(stderr, "bench_stitch_drag: the halves did not load\n");
        return 1;
    }
    MergeWindow* window = controller.window();
    window->movableImageView->setTransparent(true);
    QApplication::processEvents();

    // Back and forth across the first half, a little up and down, 4 points a frame.
    std::vector<double> milliseconds;
    milliseconds.reserve(std::size_t(frames));
    const QRectF start = controller.movableFrame();
    QElapsedTimer clock;
    for (int i = 0; i < frames; ++i) {
        const double phase = i * 4.0;
        const double dx = -std::fmod(phase, 200.0);
        const double dy = 12.0 * std::sin(i / 15.0);
        clock.start();
        controller.moveMovableImageView(start.translated(dx, dy));
        window->workingView->repaint();
        milliseconds.push_back(double(clock.nsecsElapsed()) / 1e6);
    }
    std::vector<double> sorted = milliseconds;
    std::sort(sorted.begin(), sorted.end());
    auto percentile = [&](double p) { return sorted[std::min(sorted.size() - 1, std::size_t(p * sorted.size()))]; };
    const auto under = std::count_if(milliseconds.begin(), milliseconds.end(), [](double ms) { return ms < 16.7; });
    std::printf("frames %d median %.3f p99 %.3f max %.3f under16.7 %lld\n", frames, percentile(0.5), percentile(0.99),
        sorted.back(), static_cast<long long>(under));
    return 0;
}
