// Times the work of one save tick of a one-click run, as many times as asked:
// the page's EXIF record made current and handed to the writer, the scanned
// page written as a JPEG, the record taken back. Prints each tick's
// milliseconds, one per line:
//   oneclick_save_bench PAGE OUTDIR TICKS
#include "core/settings/MFPGlobal.h"
#include "pictureview/save/SaveEngine.h"
#include "platform/emitra/CEmitra.h"
#include "scanning/action/SharedPageExifList.h"

#include <QApplication>
#include <QDir>
#include <chrono>
#include <cstdio>

int main(int argc, char** argv)
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s PAGE OUTDIR TICKS\n", argv[0]);
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const QString page = QString::fromLocal8Bit(argv[1]);
    const QString out = QString::fromLocal8Bit(argv[2]);
    const int ticks = std::atoi(argv[3]);
    core::gMFPGlobal.currentModelName = platform::Str255("Tamix MX-720");

    scanning::action::SharedPageExifList exif;
    exif.removeAllData();
    exif.addExifDataAtPath(page, false, false);
    platform::CEmitra::SetJPEGCompressionMode(1);
    pictureview::save::SaveEngine engine;
    for (int tick = 0; tick < ticks; ++tick) {
        platform::FSSpec dest {out.toStdString(), QStringLiteral("IMG_%1.jpg").arg(tick).toStdString()};
        const auto start = std::chrono::steady_clock::now();
        exif.setCurrentExifDataAtItemID(0);
        exif.applyCurrentUserData();
        const platform::OSErr error = engine.mExe_SaveJPEG(page, dest);
        exif.disposeUserData();
        exif.setCurrentExifDataAtItemID(-1);
        const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
        if (error != platform::noErr) {
            std::fprintf(stderr, "oneclick_save_bench: writing failed (%d)\n", int(error));
            return 1;
        }
        std::printf("%.2f\n", took.count());
    }
    return 0;
}
