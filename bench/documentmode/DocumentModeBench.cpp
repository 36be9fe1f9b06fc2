// document_mode_bench FOLDER PASSES DPI: PASSES feeder passes of ten pages
// each from SANE's test device (colour, A4, DPI) through the documents-and-
// photos mode: thumbnails, the result grid and an image-list strip on a shown
// (offscreen) panel; each pass after the first is the mode's own continued
// scan. Pages go to FOLDER/SCN_MFP. Prints the peak resident memory in kB
// ("peak-rss-kb N"), the longest time the window's event loop went without
// turning ("longest-gui-gap-ms N") and the longest single event with the
// class it went to and its type ("longest-event-ms N CLASS TYPE"), the time
// each scanner event and each report of the scan run took on it (a page's
// step is one of them: "page-steps-ms N..."), and exits 0 only when every page
// is in grid and strip. With ORVELLO_BENCH_CORRECT=1 the pages are
// straightened and turned by their text direction.
#include "browser/imagelist/ImageFile.h"
#include "browser/imagelist/ImageListView.h"
#include "core/settings/MFPGlobal.h"
#include "pictureview/PicGridModel.h"
#include "pictureview/mfpPicView.h"
#include "platform/acquira/CAcquira.h"
#include "platform/listora/Listora.h"
#include "platform/listora/PicData.h"
#include "scanning/action/ScanActionScanner.h"
#include "scanning/modes/ScanModeNeighbours.h"
#include "scanning/modes/mfpPicViewControl_BOOK.h"

#include <QApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <vector>

using scanning::modes::mfpPicViewControl_BOOK;

namespace {

long peakRssKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    }
    return -1;
}

// Times every event the window's thread handles (nested ones count in their
// outermost): the longest one and whom it went to say what held the loop.
class TimedApplication final : public QApplication {
public:
    using QApplication::QApplication;
    bool notify(QObject* receiver, QEvent* event) override
    {
        if (m_depth > 0)
            return QApplication::notify(receiver, event);
        ++m_depth;
        QElapsedTimer timer;
        timer.start();
        const char* const className = receiver->metaObject()->className();
        const int type = int(event->type());
        const bool handled = QApplication::notify(receiver, event);
        const qint64 ms = timer.elapsed();
        --m_depth;
        if (std::strcmp(className, "platform::acquira::ScanEventQueue") == 0 ||
            std::strcmp(className, "scanning::action::ScanRun") == 0)
            pageStepsMs.push_back(ms);
        if (ms > longestMs) {
            longestMs = ms;
            longestReceiver = className;
            longestType = type;
        }
        return handled;
    }
    qint64 longestMs = 0;
    // The scanner's events and the run's reports: a page's step is one of them.
    std::vector<qint64> pageStepsMs;
    QByteArray longestReceiver;
    int longestType = 0;

private:
    int m_depth = 0;
};

// The mode's neighbours: the test device's driver, the strip below the
// panel, "Scan more?" answered by `more`; any alert fails the run.
class BenchNeighbours final : public scanning::modes::ScanModeStore,
                              public scanning::modes::ScanPanel,
                              public scanning::modes::ScanPageStrip,
                              public scanning::modes::ScanModeDialogs,
                              public scanning::modes::ScanModeClock {
public:
    BenchNeighbours(browser::ImageListView& strip, std::function<bool()> more, bool& failed)
        : m_strip(strip)
        , m_more(std::move(more))
        , m_failed(failed)
    {
    }
    scanning::modes::ScanModeNeighbours neighbours() { return {*this, *this, *this, *this, m_imageList, *this}; }

    bool loadScanPref(int, core::ScanPref&) override { return false; }
    void storeScanPref(int, const core::ScanPref&) override { }
    QString driverName(int) override { return QStringLiteral("test"); }
    void clearScanFolder() override { }
    void installBookActions(scanning::modes::mfpPicViewControl_BOOK&) override { }
    void installFilmActions(scanning::modes::mfpPicViewControl_FILM&) override { }
    void setEnableAllButtons(bool) override { }
    void setEnableClearButton(bool) override { }
    void resetPopup() override { }
    void addPopupItem(const QString&, const QString&) override { }
    void selectPopup(int) override { }
    void setScanInfo(const QString&, const QString&) override { }
    bool isOpenDriver() override { return false; }
    int count() override { return m_strip.imageCount(); }
    void add(const QString& path, const QImage& thumbnail, int insertAt) override
    {
        if (insertAt >= 0)
            m_strip.setDropDest(insertAt, false);
        platform::PicData record;
        record.pathNSStr = path;
        record.fileSpec = platform::FSSpec::fromPath(path);
        m_strip.addImageFile(browser::ImageFile::createImageFile(thumbnail, path, 0, QString()), record);
        if (insertAt >= 0)
            m_strip.setDropDest(-1, true);
    }
    void remove(const QString&) override { }
    void clear() override { }
    QString selectedPath() override { return {}; }
    void openDetail(const QString&) override { }
    int scanSettingDialog(int, core::ScanPref&, bool) override { return 0; }
    bool messageDialog(const QString&, const QString&, const QString&) override { return m_more(); }
    bool duplexGuide(int, int) override { return false; }
    void alert(int, const QString& key) override
    {
        std::fprintf(stderr, "alert %s\n", qPrintable(key));
        m_failed = true;
    }
    bool okCancelAlert(int level, const QString& key) override
    {
        alert(level, key);
        return false;
    }
    void correctSheetBegin(const QString&) override { }
    void correctSheetEnd() override { }
    // Sixtieths of a second, as the program's clock counts.
    std::int64_t ticks() override { return QDateTime::currentMSecsSinceEpoch() * 60 / 1000; }

private:
    // The grid's zoom and status bar read no image list here.
    class NoImageList final : public scanning::media::MediaImageList {
        QString selectedPath() override { return {}; }
        int hilitedIndex() override { return -1; }
        bool openDetail(const QString&) override { return false; }
        void validateAllImages() override { }
    } m_imageList;
    browser::ImageListView& m_strip;
    std::function<bool()> m_more;
    bool& m_failed;
};

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: document_mode_bench FOLDER PASSES DPI\n");
        return 2;
    }
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    TimedApplication app(argc, argv);
    const auto folder = std::filesystem::absolute(argv[1]);
    const int passes = std::atoi(argv[2]);
    const int dpi = std::atoi(argv[3]);
    if (passes < 1 || dpi < 1)
        return 2;
    core::gMFPGlobal.scanTempDir.pathNSStr = QString::fromStdString(folder.string());

    QWidget window;
    window.resize(1000, 720);
    auto* column = new QVBoxLayout(&window);
    auto* panel = new QWidget(&window);
    auto* strip = new browser::ImageListView(&window);
    strip->setFixedHeight(120);
    column->addWidget(panel, 1);
    column->addWidget(strip);

    int passesDone = 0;
    bool failed = false;
    BenchNeighbours around(
        *strip, [&] { return ++passesDone < passes; }, failed);

    platform::CAcquira scanner;
    scanning::action::AcquiraScanActionScanner seam(scanner);
    mfpPicViewControl_BOOK book(around.neighbours(), panel);
    book.setScanner(&seam);
    core::ScanPref pref;
    pref.sheetType = 0; // colour document, one side
    core::ScanTypeInfo& type = pref.typeInfo[0];
    type.enable = 1;
    type.numSizes = 1;
    type.sheetSize = 12;
    type.resolution = dpi;
    if (qEnvironmentVariableIntValue("ORVELLO_BENCH_CORRECT") == 1) {
        type.tiltCorrection = 1;
        type.directionDetection = 1;
    }
    book.setScanPref(pref);
    window.show();
    book.mModeStart(1);
    book.mShowInit(1);
    bool started = false;
    QTimer::singleShot(0, &book, [&] {
        book.mAct_ScanStart(QString());
        started = true;
    });
    // The run is over when the mode neither scans nor goes on to a further
    // pass: after the last pass, or early when a pass failed without an alert
    // (a page that could not be written, for one).
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (failed || (started && !book.mGetNowScanning() && !book.continueScan()))
            QCoreApplication::quit();
    });
    poll.start(1);
    // A 1 ms beat: the gap between two beats is the time the loop was held.
    QElapsedTimer sinceBeat;
    qint64 longestGap = 0;
    QTimer beat;
    QObject::connect(&beat, &QTimer::timeout, [&] { longestGap = std::max(longestGap, sinceBeat.restart()); });
    QTimer::singleShot(0, [&] {
        sinceBeat.start();
        beat.start(1);
    });
    app.exec();

    const int pages = passes * 10;
    platform::Listora* list = book.mGetContentView()->model().mGetListora();
    const int inGrid = list ? list->numOfItems() : 0;
    std::printf("pages %d grid %d strip %d\n", pages, inGrid, strip->imageCount());
    std::printf("peak-rss-kb %ld\n", peakRssKb());
    std::printf("longest-gui-gap-ms %lld\n", static_cast<long long>(longestGap));
    std::printf("longest-event-ms %lld %s %d\n", static_cast<long long>(app.longestMs), app.longestReceiver.constData(),
        app.longestType);
    std::printf("page-steps-ms");
    for (const qint64 ms : app.pageStepsMs)
        std::printf(" %lld", static_cast<long long>(ms));
    std::printf("\n");
    return !failed && inGrid == pages && strip->imageCount() == pages ? 0 : 1;
}
