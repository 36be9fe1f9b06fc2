// Select all in a folder view: every picture of the grid joins the disk
// image list through the browser (one checked record after the other, as the
// grid hands them over), then the list is drawn once. The strip is shown at
// 1,000 x 140 points, in the browser's own window.
#include "browser/BrowserController.h"
#include "browser/ImageListServices.h"
#include "browser/imagelist/ImageListAreaMgr.h"
#include "browser/imagelist/ImageListView.h"
#include "platform/listora/PicData.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <vector>

namespace {

std::vector<platform::PicData> Records(int count)
{
    QImage thumbnail(160, 120, QImage::Format_RGB32);
    thumbnail.fill(Qt::darkCyan);
    std::vector<platform::PicData> records(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        platform::PicData& record = records[std::size_t(i)];
        record.itemID = i + 1;
        record.pathNSStr = QStringLiteral("/home/user/Pictures/2026/IMG_%1.jpg").arg(i, 6, 10, QLatin1Char('0'));
        record.checked = 1;
        record.thumbImage = thumbnail;
        record.toolTipText = QStringLiteral("IMG_%1.jpg").arg(i);
    }
    return records;
}

void SelectAllIntoTheDiskList(benchmark::State& state)
{
    browser::BrowserController& browser = browser::BrowserController::sharedBrowserController();
    static const bool installed = [&] {
        browser::InstallImageListArea(browser);
        return true;
    }();
    (void)installed;
    browser.imageListArea()->show(2);
    browser::ImageListView* list = browser.currentImageList();
    list->fillTimer().stop();
    list->resize(1000, 110);
    const std::vector<platform::PicData> records = Records(int(state.range(0)));
    QImage target(1000, 110, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        state.PauseTiming();
        list->removeAllImages();
        state.ResumeTiming();
        for (const platform::PicData& record : records)
            browser.addImageToSelectedImageView(record);
        list->render(&target);
    }
    if (list->imageCount() != int(records.size()))
        state.SkipWithError("not every picture was listed");
    state.SetComplexityN(state.range(0));
}

} // namespace

BENCHMARK(SelectAllIntoTheDiskList)
    ->Arg(500)
    ->Arg(1000)
    ->Arg(2000)
    ->Arg(4000)
    ->Arg(8000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
