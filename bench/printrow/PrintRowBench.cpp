// The print dialog's row over 50 camera-sized JPEGs (4000 x 3000): the first
// showing decodes every thumbnail once; a redraw of the whole row then draws
// the kept thumbnails only, checked by their cache keys.
#include "pdfedit/print/MFPPrintImageListView.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <vector>

namespace {

constexpr int kPictures = 50;

const QStringList& CameraPictures()
{
    static QTemporaryDir folder;
    static const QStringList paths = [] {
        QImage picture(4000, 3000, QImage::Format_RGB32);
        QPainter painter(&picture);
        QLinearGradient gradient(0, 0, 4000, 3000);
        gradient.setColorAt(0, QColor(0x2E, 0x86, 0xC1));
        gradient.setColorAt(1, QColor(0xE6, 0x7E, 0x22));
        painter.fillRect(picture.rect(), gradient);
        auto* random = QRandomGenerator::global();
        for (int i = 0; i < 400; ++i)
            painter.fillRect(QRect(random->bounded(4000), random->bounded(3000), 120, 90), QColor(random->generate()));
        painter.end();
        const QString first = folder.filePath(QStringLiteral("IMG_0000.jpg"));
        picture.save(first, "JPEG", 90);
        QStringList list {first};
        for (int i = 1; i < kPictures; ++i) {
            const QString copy = folder.filePath(QStringLiteral("IMG_%1.jpg").arg(i, 4, 10, QLatin1Char('0')));
            QFile::copy(first, copy);
            list << copy;
        }
        return list;
    }();
    return paths;
}

std::vector<qint64> CacheKeys(pdfedit::MFPPrintImageListView& row)
{
    std::vector<qint64> keys;
    for (int i = 0; i < row.count(); ++i)
        keys.push_back(row.image(i).thumbnail().cacheKey());
    return keys;
}

// setFiles and one drawing of the whole row: every thumbnail decoded.
void FirstShowing(benchmark::State& state)
{
    pdfedit::MFPPrintImageListView row(160);
    QImage target(int(kPictures * row.cellSize().width()), 160, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        row.setFiles(CameraPictures());
        row.render(&target);
    }
    for (int i = 0; i < row.count(); ++i) {
        if (row.image(i).thumbnail().isNull())
            state.SkipWithError("a thumbnail did not load");
    }
}

// A redraw of the whole row once it is shown. Target: under 16 ms.
void Redraw(benchmark::State& state)
{
    pdfedit::MFPPrintImageListView row(160);
    QImage target(int(kPictures * row.cellSize().width()), 160, QImage::Format_ARGB32_Premultiplied);
    row.setFiles(CameraPictures());
    row.render(&target);
    const std::vector<qint64> shown = CacheKeys(row);
    for (auto _ : state)
        row.render(&target);
    if (CacheKeys(row) != shown)
        state.SkipWithError("a redraw decoded a thumbnail again");
}

} // namespace

BENCHMARK(FirstShowing)->Unit(benchmark::kMillisecond);
BENCHMARK(Redraw)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
