// Opens the detail window on one picture as the picture view does and loads
// it at full size on the next idle tick, then exits. With a second argument
// it writes the milliseconds until the first picture was shown, and until
// the full-size one was, into that file ("first full").
#include "platform/inspekta/DetailWindow.h"
#include "platform/inspekta/mfpInspektaDelegate.h"
#include "platform/listora/Listora.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <cstdio>

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_detail PICTURE [TIMINGS_FILE]\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication application(argc, argv);

    platform::OSErr error = 0;
    platform::Listora list(0, &error, nullptr);
    platform::PicData record;
    record.pathNSStr = QString::fromLocal8Bit(argv[1]);
    record.fileSpec = platform::FileRef::fromPath(record.pathNSStr);
    list.addData(record);
    platform::Listora::setCurrentListora(&list);

    // The program's main window is up before any picture can be opened.
    QWidget mainWindow;
    auto* label = new QLabel(QStringLiteral("Orvello"), &mainWindow);
    label->adjustSize();
    mainWindow.show();
    QApplication::processEvents();

    platform::mfpInspektaDelegate delegate;
    delegate.loadWindow();
    QElapsedTimer clock;
    clock.start();
    delegate.mAct_Show(0, false, 4, nullptr, nullptr, false);
    const qint64 first = clock.elapsed();
    platform::DetailWindow* window = delegate.detailWindow();
    if (!delegate.isWindowVisible() || window->picture().isNull()) {
        std::fprintf(stderr, "bench_detail: the picture was not shown\n");
        return 1;
    }
    while (!window->isFullSize())
        delegate.idle();
    const qint64 full = clock.elapsed();
    if (window->picture().size() != window->fullSize()) {
        std::fprintf(stderr, "bench_detail: the full-size picture did not load\n");
        return 1;
    }
    if (argc > 2) {
        QFile out(QString::fromLocal8Bit(argv[2]));
        if (!out.open(QIODevice::WriteOnly))
            return 1;
        out.write(QByteArray::number(first) + ' ' + QByteArray::number(full) + '\n');
    }
    delegate.ending();
    return 0;
}
