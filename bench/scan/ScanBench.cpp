// scan_bench FOLDER [BATCHES]: scans BATCHES (default 1) feeder batches from
// SANE's test device (300 dpi colour, A4) into FOLDER through the scanner
// object, as the program does, one pass after the other, and exits when the
// last pass has ended. Exit status 0 only when every batch gave ten pages and
// the end of the feeder.
#include "platform/acquira/CAcquira.h"

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace {

struct Batch {
    int pages = 0;
    int end = 0;
};

int onEvent(int, int event, void*, void* context)
{
    auto* batch = static_cast<Batch*>(context);
    if (event == platform::ScanEventPageSaved)
        ++batch->pages;
    else if (event == platform::ScanEventDone || event == platform::ScanEventCancelled ||
        event == platform::ScanEventError) {
        batch->end = event;
        QCoreApplication::quit();
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: scan_bench FOLDER [BATCHES]\n");
        return 2;
    }
    const int batches = argc == 3 ? std::atoi(argv[2]) : 1;
    if (batches < 1)
        return 2;
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    const auto folder = std::filesystem::absolute(argv[1]);
    platform::CAcquira scanner;
    const platform::FSSpec output = platform::FSSpec::fromPath(folder);
    if (scanner.SetSavedFileInfo("IMG", &output) != platform::noErr)
        return 1;
    scanner.SetDriverName("test");
    scanner.SetScanType(1);
    scanner.SetManuscriptType(0);
    scanner.SetSize(12, nullptr);
    scanner.SetResolution(300);
    if (scanner.OpenScanner(0) != 0)
        return 1;
    for (int i = 0; i < batches; ++i) {
        Batch batch;
        if (scanner.Scan(&onEvent, &batch) != 0)
            return 1;
        app.exec();
        if (batch.pages != 10 || batch.end != platform::ScanEventDone) {
            std::fprintf(stderr, "scan_bench: batch %d gave %d pages and event %d\n", i + 1, batch.pages, batch.end);
            return 1;
        }
    }
    scanner.CloseScanner();
    return 0;
}
