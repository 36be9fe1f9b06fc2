// The thumbnail grid's two whole-list operations on a large folder: a full
// relayout and a sort by date (dates already read), at level 1 in a grid
// 1,000 points wide.
#include "core/settings/MFPGlobal.h"
#include "pictureview/PicGridModel.h"
#include "pictureview/PicGridWithoutWindow.h"

#include <QGuiApplication>
#include <benchmark/benchmark.h>
#include <random>

namespace {

// Sets up the picture list and grid that each benchmark builds before its timing loop, so filling,
// first layout and first sort stay out of the measured time.
struct Grid {
    explicit Grid(std::int32_t count)
        : list(count, nullptr, nullptr)
    {
        core::gMFPGlobal.thumbnailSizeLevel = 1;
        core::gMFPGlobal.MediaMode = core::kMediaDisk;
        // Seeding with the count gives the same dates on every run at one size, so runs can be
        // compared.
        std::mt19937 random(count);
        for (std::int32_t i = 0; i < count; ++i) {
            platform::PicData& record = list.getPicDataH()[i];
            // Dates run from 3,000,000,000 to 3,299,999,999, which fits in 32 unsigned bits;
            // duplicates can occur.
            record.dateSecs = 3'000'000'000u + random() % 300'000'000u;
            record.displayName = QStringLiteral("IMG_%1.jpg").arg(i, 6, 10, QLatin1Char('0'));
        }
        grid.initWithFrame(QRectF(0, 0, 1000, 700));
        grid.setMode(core::kMediaDisk);
        grid.mSetListora(&list);
        grid.mSetEnabledLabel(true);
        grid.mChangeSeparateMode(3);
        grid.mSort(pictureview::kSortDateAscending, false);
    }
    // Declared before the grid, which is handed the list's address and built on the window, so
    // both outlive it.
    platform::Listora list;
    pictureview::PicGridWithoutWindow window;
    pictureview::PicGridModel grid {window};
};

void FullRelayout(benchmark::State& state)
{
    Grid g(std::int32_t(state.range(0)));
    for (auto _ : state)
        g.grid.mSizeSliderAct(1, false, /*forJumpAction=*/true); // the jump flag always takes the full path
    state.SetComplexityN(state.range(0));
}

void SortByDate(benchmark::State& state)
{
    Grid g(std::int32_t(state.range(0)));
    // The constructor left the list ascending, so starting descending and flipping each pass never
    // requests the order already in place.
    std::int32_t kind = pictureview::kSortDateDescending;
    for (auto _ : state) {
        g.grid.mSort(kind, false);
        kind = kind == pictureview::kSortDateAscending ? pictureview::kSortDateDescending
                                                       : pictureview::kSortDateAscending;
    }
    state.SetComplexityN(state.range(0));
}

} // namespace

void Counts(benchmark::internal::Benchmark* b)
{
    for (const int count : {5000, 10000, 20000, 40000, 80000})
        b->Arg(count);
    // Fits the times to a straight line in the picture count passed to SetComplexityN, instead of
    // picking the best-fitting curve.
    b->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
}

BENCHMARK(FullRelayout)->Apply(Counts);
BENCHMARK(SortByDate)->Apply(Counts);

int main(int argc, char** argv)
{
    // Must precede the application object, which picks its platform plugin on construction;
    // offscreen needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
