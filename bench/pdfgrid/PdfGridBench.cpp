// pdfgrid_bench write OUT.pdf PAGES: writes a PDF of PAGES scanned-looking
// A4 pages (150 dpi JPEGs) with the program's PDF writer.
// pdfgrid_bench thumbnails FILE.pdf: fills a page grid with the PDF's pages
// and waits for every thumbnail; prints the time from filling to the last
// page's announcement and the longest time the GUI thread did not get back
// to its event loop. Exits 1 when a page has no thumbnail.
#include "pdfedit/grid/QECImageFile.h"
#include "pdfedit/grid/QECImagePage.h"
#include "pdfedit/grid/QECImagePageTableView.h"
#include "platform/foliamend/FoliaUtility.h"
#include "platform/foundation/NotificationCenter.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

int writePdf(const QString& out, int pages)
{
    QTemporaryDir pictures;
    QVariantList list;
    for (int i = 0; i < pages; ++i) {
        QImage page(1240, 1754, QImage::Format_RGB32);
        page.fill(QColor::fromHsv((i * 37) % 360, 40, 245));
        QPainter painter(&page);
        painter.setPen(Qt::black);
        QFont font = painter.font();
        font.setPixelSize(28);
        painter.setFont(font);
        for (int line = 0; line < 50; ++line)
            painter.drawText(120, 160 + line * 30, QStringLiteral("Page %1, line %2 of a letter").arg(i + 1).arg(line));
        painter.end();
        const QString path = pictures.filePath(QStringLiteral("page%1.jpg").arg(i));
        if (!page.save(path, "JPEG", 85))
            return 1;
        list.push_back(QVariantMap {{"path", path}, {"page", -1}, {"rotate", 0}});
    }
    return platform::FoliaUtility::SavePDF(out, list, 0, 0, false, 0) ? 0 : 1;
}

int thumbnails(const QString& pdf)
{
    pdfedit::QECImagePageTableView grid(false);
    grid.setCellSize(QSizeF(102, 144), 6);
    grid.setVisibleRect(QRectF(0, 0, 600, 400));

    QElapsedTimer clock;
    qint64 lastTick = 0;
    qint64 longestStall = 0;
    QTimer ticker; // fires whenever the event loop comes round
    ticker.setInterval(0);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        longestStall = std::max(longestStall, now - lastTick);
        lastTick = now;
    });

    int pages = 0;
    int prepared = 0;
    qint64 finished = 0;
    platform::NotificationCenter::defaultCenter().addObserver(
        nullptr, pdfedit::kQECImageFilePrepared, nullptr, [&](const platform::Notification&) {
            if (++prepared == pages) {
                finished = clock.nsecsElapsed();
                QCoreApplication::quit();
            }
        });
    QTimer::singleShot(0, [&] {
        clock.start();
        grid.setFiles({pdf});
        pages = grid.numOfCells();
        lastTick = clock.nsecsElapsed();
        ticker.start();
        if (pages == 0)
            QCoreApplication::quit();
    });
    QTimer::singleShot(120000, [] { QCoreApplication::exit(2); });
    QApplication::exec();
    ticker.stop();
    const auto all = grid.imagePages();
    const bool complete = pages > 0 && std::all_of(all.begin(), all.end(), [](const auto& page) {
        return page->hasThumbnail() && std::max(page->thumbnail().width(), page->thumbnail().height()) <= 120;
    });
    std::printf("pages %d prepared %d in %.1f ms, longest GUI stall %.1f ms\n", pages, prepared, finished / 1e6,
        longestStall / 1e6);
    return complete ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    if (argc == 4 && std::strcmp(argv[1], "write") == 0)
        return writePdf(QString::fromLocal8Bit(argv[2]), std::atoi(argv[3]));
    if (argc == 3 && std::strcmp(argv[1], "thumbnails") == 0)
        return thumbnails(QString::fromLocal8Bit(argv[2]));
    std::fprintf(stderr, "usage: pdfgrid_bench write OUT.pdf PAGES | thumbnails FILE.pdf\n");
    return 2;
}
