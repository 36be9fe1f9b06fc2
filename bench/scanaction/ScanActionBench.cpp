// scan_action_bench FOLDER: one feeder pass of ten pages from SANE's test
// device (300 dpi colour, A4) through a scan action in high-speed crop with
// tilt and text-direction correction, pages written into FOLDER. Exits when
// the run has all ten pages corrected and listed; status 0 only then.
#include "core/settings/MFPGlobal.h"
#include "platform/acquira/CAcquira.h"
#include "scanning/action/ScanActionHost.h"
#include "scanning/action/ScanActionScanner.h"
#include "scanning/action/mfpScanActionController.h"

#include <QApplication>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

using namespace scanning::action;

namespace {

// No windows: the run's host answers as an unattended program would.
class BenchHost final : public ScanActionHost {
public:
    void setMainWindowAcceptsLeftMouse(bool) override { }
    void setPanelsAcceptLeftMouse(bool) override { }
    void closeMainWindow() override { }
    void openProgressSheet(const QString&) override { }
    void closeProgressSheet() override { }
    void correctSheetBegin(const QString&, QWidget*) override { }
    void correctSheetEnd() override { }
    int messageDialog(const QString&, const QString&, const QString&) override { return 0; }
    bool hasDefaultPrinter() const override { return true; }
    int pendingButtonTaskEvent() const override { return 0; }
    void resetButtonTaskEvent() override { }
    bool closeMainWithButton() const override { return false; }
    int printerButtonNum() const override { return 2; }
    QWidget* activeWindow() const override { return nullptr; }
    int systemRegionCode() const override { return 0; }
    bool checkResolutionAvailable(const platform::FSSpec&) const override { return true; }
    bool pdfHighCompressionAvailable(const platform::FSSpec&) const override { return true; }
    std::optional<QString> resolveAutoSaveDir() override { return std::nullopt; }
    void setScanedFilesBuffer(const std::vector<platform::FSSpec>&) override { }
    void clearScanedFilesBuffer() override { }
};

// The copy action hands the pages over and ends the run at once.
class BenchRun final : public mfpScanActionController {
public:
    using mfpScanActionController::mfpScanActionController;
};

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: scan_action_bench FOLDER\n");
        return 2;
    }
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    const auto folder = std::filesystem::absolute(argv[1]);

    platform::CAcquira scanner;
    scanning::AcquiraScanner seam(scanner);
    BenchHost host;
    ScanActionNeighbours neighbours;
    neighbours.scanner = &seam;
    neighbours.host = &host;
    BenchRun run(neighbours);
    run.mCalledOneClick = true;
    run.mHighSpeedCrop = true;

    core::ScanActionInfo info;
    info.scanInfo.sheetType = 6; // feeder
    auto& type = info.scanInfo.typeInfo[6];
    type.resolution = 300;
    type.sheetSize = 12;
    type.numSizes = 1;
    type.color = 0;
    type.feederDirection = 1;
    type.tiltCorrection = 1;
    type.directionDetection = 1;

    if (!run.mLaunchRaxel(nullptr, platform::Str255("test"), platform::FSSpec::fromPath(folder), 0, kActionCopy, info))
        return 1;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (run.mGetEnableTerm())
            QCoreApplication::quit();
    });
    poll.start(1);
    app.exec();
    return run.getNumScanedFiles() == 10 ? 0 : 1;
}
