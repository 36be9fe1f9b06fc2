// Saves the given scans as JPEG through the save queue, one file per step,
// and prints the time of every step in milliseconds, one per line:
//   savestep_bench FOLDER SCAN...
#include "core/settings/MFPGlobal.h"
#include "pictureview/PicGridModel.h"
#include "pictureview/PicGridWithoutWindow.h"
#include "pictureview/save/SaveEngine.h"
#include "platform/listora/Listora.h"

#include <QApplication>
#include <chrono>
#include <cstdio>

// Lists the scans in a picture list, shows that list to the save engine through a grid model that
// has no window, and queues one save run. The loop then drives the queue by hand, so each printed
// time covers a single engine call.
int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s FOLDER SCAN...\n", argv[0]);
        return 2;
    }
    // Must come before the QApplication, which picks its platform plugin while it is constructed;
    // this replaces a value the caller has set.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const QString folder = QString::fromLocal8Bit(argv[1]);
    core::gMFPGlobal.MediaMode = core::kMediaDocument;
    core::gMFPGlobal.workDir.pathNSStr = folder;

    platform::OSErr error = platform::noErr;
    platform::Listora list(0, &error, nullptr);
    for (int i = 2; i < argc; ++i) {
        platform::PicData record;
        record.pathNSStr = QString::fromLocal8Bit(argv[i]);
        record.checked = 1;
        list.addData(record);
    }
    pictureview::PicGridWithoutWindow window;
    pictureview::PicGridModel view(window);
    view.mSetListora(&list);
    pictureview::save::SaveEngine engine;
    engine.services().sheetWindow = [] { return nullptr; };
    engine.services().addHistoryItem = [](const QString&, const QString&, const QString&) {};
    engine.services().runMessageDialog = [](const QString&, const QString&, const QString&, std::function<bool()>) {
        return 0;
    };
    std::int32_t count = 0;
    platform::FSRef folderRef;
    // Takes count by address, so the progress sheet, which needs the total, starts only
    // afterwards.
    engine.startRun(engine.mMakeSaveFileParamForFile(&view, false, list.numOfCheckedItems(), folder,
                        platform::Str255(QString("IMG")), pictureview::save::kKindJPEG, false, 0, &count, &folderRef, 0,
                        0, -1, false),
        &view);
    engine.mSavingProgressSheet_Start(count);
    int steps = 0;
    while (engine.hasPendingRun()) {
        const auto start = std::chrono::steady_clock::now();
        engine.mSaveOrSendMailFiles();
        // Read before printing, so output time stays out of the figure.
        const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
        std::printf("%.2f\n", took.count());
        ++steps;
    }
    // With a count of 3, three steps but two advances give exit status 1.
    return steps == count && engine.progressRecord().advances == count ? 0 : 1;
}
