// The program as a user meets it, timed from inside: the real program runs
// in this process on Qt's offscreen platform with SANE's test scanner in a
// fresh home (HOME_FOLDER), and is driven through its windows.
//
//   bench_program make FOLDER COUNT     writes COUNT camera JPEGs (4000x3000, EXIF)
//   bench_program start HOME_FOLDER     program start -> main-menu window drawn
//   bench_program scan HOME_FOLDER      Scan click -> first thumbnail on screen
//   bench_program disk HOME_FOLDER PICTURES
//                                       My Box of PICTURES: first screen and all
//                                       thumbnails, peak memory
//
// Each prints one line of "key=value" figures (milliseconds, megabytes) on
// standard output. `start` measures from this process's exec when the caller
// puts its CLOCK_MONOTONIC time in ns in ORVELLO_BENCH_T0, else from main().
#include "app/AppDelegate.h"
#include "app/ProgramDriver.h"
#include "app/mfpMain.h"
#include "browser/BrowserController.h"
#include "browser/BrowserWindow.h"
#include "browser/ScanViewMgr.h"
#include "core/settings/MFPGlobal.h"
#include "core/settings/PrinterSettings.h"
#include "pictureview/PicGridModel.h"
#include "pictureview/mfpPicView.h"
#include "uikit/AnimButton.h"
#include "uikit/ImageCustomButton.h"
#include "uikit/MMButton.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QImage>
#include <QMessageBox>
#include <QPainter>
#include <QRandomGenerator>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exiv2/exiv2.hpp>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <sys/resource.h>
#include <unistd.h>

namespace {

using app::driver::settle;
using app::driver::waitUntil;
using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

const Clock::time_point gMainEntered = Clock::now();

double msSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Peak resident memory of this process in MB.
double peakMemoryMB()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

// ---- Camera pictures ------------------------------------------------------------

// A camera-sized picture: a gradient with detail, so that it compresses as a photo does.
QImage cameraPixels(int seed)
{
    QImage picture(4000, 3000, QImage::Format_RGB32);
    QPainter painter(&picture);
    QLinearGradient gradient(0, 0, 4000, 3000);
    gradient.setColorAt(0, QColor::fromHsv(seed * 36 % 360, 160, 230));
    gradient.setColorAt(1, QColor::fromHsv((seed * 36 + 120) % 360, 200, 90));
    painter.fillRect(picture.rect(), gradient);
    QRandomGenerator random(quint32(seed + 1));
    for (int i = 0; i < 400; ++i) {
        painter.setBrush(QColor::fromHsv(int(random.bounded(360)), 180, int(random.bounded(256))));
        painter.setPen(Qt::NoPen);
        painter.drawEllipse(QPointF(random.bounded(4000.0), random.bounded(3000.0)), 20 + random.bounded(280.0),
            20 + random.bounded(280.0));
    }
    painter.end();
    // Sensor noise, so that the picture compresses (and decodes) as a photo does.
    for (int y = 0; y < picture.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < picture.width(); ++x) {
            const int noise = int(random.bounded(33)) - 16;
            const QRgb pixel = line[x];
            line[x] = qRgb(std::clamp(qRed(pixel) + noise, 0, 255), std::clamp(qGreen(pixel) + noise, 0, 255),
                std::clamp(qBlue(pixel) + noise, 0, 255));
        }
    }
    return picture;
}

// COUNT pictures in FOLDER: ten distinct camera JPEGs with their shooting
// time, maker, model and embedded EXIF thumbnail, each linked under COUNT/10 names.
int makePictures(const fs::path& folder, int count)
{
    const fs::path bases = folder / ".bases";
    fs::create_directories(bases);
    const int distinct = std::min(count, 10);
    for (int i = 0; i < distinct; ++i) {
        const fs::path base = bases / ("base" + std::to_string(i) + ".jpg");
        const fs::path thumb = bases / ("thumb" + std::to_string(i) + ".jpg");
        const QImage picture = cameraPixels(i);
        if (!picture.save(QString::fromStdString(base.string()), "JPEG", 92) ||
            !picture.scaled(160, 120).save(QString::fromStdString(thumb.string()), "JPEG", 80))
            return 1;
        auto file = Exiv2::ImageFactory::open(base.string());
        file->readMetadata();
        Exiv2::ExifData exif = file->exifData();
        const QDateTime shot(QDate(2025, 6, 1 + i), QTime(9, i, 0));
        exif["Exif.Image.Make"] = "Bench";
        exif["Exif.Image.Model"] = "Camera 10";
        exif["Exif.Photo.DateTimeOriginal"] = shot.toString(QStringLiteral("yyyy:MM:dd HH:mm:ss")).toStdString();
        exif["Exif.Image.Orientation"] = uint16_t(1);
        Exiv2::ExifThumb(exif).setJpegThumbnail(thumb.string());
        file->setExifData(exif);
        file->writeMetadata();
    }
    for (int n = 0; n < count; ++n) {
        char name[32];
        std::snprintf(name, sizeof name, "IMG_%04d.jpg", n + 1);
        std::error_code error;
        fs::create_hard_link(bases / ("base" + std::to_string(n % distinct) + ".jpg"), folder / name, error);
        if (error) {
            std::fprintf(stderr, "bench_program: cannot link %s: %s\n", name, error.message().c_str());
            return 1;
        }
    }
    return 0;
}

// ---- Driving the program --------------------------------------------------------

core::MainMenuWindow* mainMenu()
{
    core::AppDelegate* delegate = core::AppDelegate::sharedAppDelegate();
    return delegate ? delegate->window() : nullptr;
}

QWidget* browserWindow()
{
    return browser::BrowserController::sharedBrowserController().window();
}

pictureview::mfpPicView* shownGrid()
{
    QWidget* browser = browserWindow();
    if (!browser || !browser->isVisible())
        return nullptr;
    for (auto* grid : browser->findChildren<pictureview::mfpPicView*>())
        if (grid->isVisible())
            return grid;
    return nullptr;
}

// A user's click in the middle of `button` once it is on screen and enabled.
bool userClick(QAbstractButton* button)
{
    if (!button || !waitUntil([button] { return button->isVisible() && button->isEnabled(); }, 10000))
        return false;
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    return true;
}

void userHover(QWidget* widget)
{
    if (widget) {
        QTest::mouseMove(widget, widget->rect().center());
        settle(300);
    }
}

// What the shown grid holds now: its pictures, how many are drawn, and how
// many of those on screen are (and of how many).
struct GridState {
    int items = 0;
    int drawn = 0;
    int onScreen = 0;
    int onScreenDrawn = 0;
};

GridState gridState()
{
    GridState state;
    pictureview::mfpPicView* grid = shownGrid();
    if (!grid || !grid->model().mGetListora())
        return state;
    const pictureview::PicGridModel& model = grid->model();
    state.items = model.mGetNumOfItem();
    const platform::PicData* records = model.mGetListora()->getPicDataH();
    // The grid's own idea of what is on screen, as its loader sees it.
    const QRectF visible = model.mGetVisibleBounds();
    for (int i = 0; records && i < state.items; ++i) {
        const bool drawn = records[i].thumbState == 3;
        state.drawn += drawn ? 1 : 0;
        if (records[i].itemRect.intersects(visible)) {
            ++state.onScreen;
            state.onScreenDrawn += drawn ? 1 : 0;
        }
    }
    return state;
}

// Runs `act` from inside the program's event loop once its main menu is up,
// then ends the program. A modal window left open (an alert) is dismissed
// first, so that the program can end.
int runProgram(const std::function<void()>& act)
{
    QTimer::singleShot(0, qApp, [act] {
        if (!waitUntil([] { return mainMenu() && mainMenu()->isVisible(); }, 30000)) {
            std::printf("error=the main menu did not open\n");
        } else {
            act();
        }
        std::fflush(stdout);
        while (QWidget* modal = QApplication::activeModalWidget()) {
            modal->close();
            settle(100);
            if (modal == QApplication::activeModalWidget())
                break;
        }
        QCoreApplication::quit();
        // A program that will not end (it asks about unsaved scans) is ended
        // once its figures are out.
        QTimer::singleShot(5000, qApp, [] { std::_Exit(0); });
    });
    return core::mfpMain({"orvello"});
}

// ---- The measurements -----------------------------------------------------------

// Notes when the main-menu window has been drawn: the end of the outermost
// event (its window's expose or update request) during which its widgets
// were first painted.
class TimedApplication : public QApplication {
public:
    using QApplication::QApplication;
    std::optional<double> menuDrawnMs;
    Clock::time_point menuDrawnAt;

    bool notify(QObject* receiver, QEvent* event) override
    {
        if (menuDrawnMs)
            return QApplication::notify(receiver, event);
        if (event->type() == QEvent::Paint && !m_menuPainted) {
            auto* widget = qobject_cast<QWidget*>(receiver);
            m_menuPainted = widget && dynamic_cast<core::MainMenuWindow*>(widget->window());
        }
        ++m_depth;
        const bool result = QApplication::notify(receiver, event);
        if (--m_depth == 0 && m_menuPainted) {
            menuDrawnAt = Clock::now();
            menuDrawnMs = msSince(gMainEntered);
        }
        return result;
    }

private:
    int m_depth = 0;
    bool m_menuPainted = false;
};

int measureStart(TimedApplication& app)
{
    return runProgram([&app] {
        if (!waitUntil([&app] { return app.menuDrawnMs.has_value(); }, 10000)) {
            std::printf("error=the main menu was not drawn\n");
            return;
        }
        std::printf("from_main=%.1f", *app.menuDrawnMs);
        if (const char* t0 = std::getenv("ORVELLO_BENCH_T0")) {
            const auto exec = Clock::time_point(std::chrono::nanoseconds(std::atoll(t0)));
            std::printf(" from_exec=%.1f", std::chrono::duration<double, std::milli>(app.menuDrawnAt - exec).count());
        }
        std::printf(" peak_mb=%.1f\n", peakMemoryMB());
    });
}

// The document mode's stored setting made a flatbed page at 300 dpi, through
// the program's own printer settings; answers what it holds.
QString flatbedAt300()
{
    core::PrinterSettings settings(core::gMFPGlobal);
    core::ScanPref pref;
    if (!settings.mGetCurrentScanPref(0, pref))
        return QStringLiteral("none");
    core::ScanTypeInfo& type = pref.typeInfo[std::size_t(pref.sheetType)];
    if (type.resolution != 300) {
        type.resolution = 300;
        settings.mSetCurrentScanPref(0, pref);
        settings.mGetCurrentScanPref(0, pref);
    }
    return QStringLiteral("type%1/%2dpi")
        .arg(pref.sheetType)
        .arg(pref.typeInfo[std::size_t(pref.sheetType)].resolution);
}

int measureScan()
{
    return runProgram([] {
        const QString setting = flatbedAt300();
        if (!userClick(mainMenu()->oScanButtons[0]) ||
            !waitUntil([] { return browserWindow() && browserWindow()->isVisible(); }, 10000)) {
            std::printf("error=the browser did not open in document mode\n");
            return;
        }
        browser::ScanViewMgr* panel = browser::ScanViewMgr::sharedManager();
        if (!panel) {
            std::printf("error=the browser has no scan panel\n");
            return;
        }
        settle(1000);
        // Polled from whatever loop runs: the scan may run a modal window of its own.
        std::optional<double> firstMs;
        QString modalSeen;
        Clock::time_point clicked;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (QWidget* modal = QApplication::activeModalWidget(); modal && modalSeen.isEmpty()) {
                auto* box = qobject_cast<QMessageBox*>(modal);
                modalSeen = box ? box->text()
                                : QStringLiteral("%1 %2").arg(
                                      QString::fromLatin1(modal->metaObject()->className()), modal->windowTitle());
            }
            if (!firstMs && gridState().drawn > 0)
                firstMs = msSince(clicked);
            // Measured: the question that follows a page ("scan more?") is answered No.
            if (firstMs) {
                if (QWidget* modal = QApplication::activeModalWidget())
                    modal->close();
            }
        });
        poll.start(2);
        const QByteArray timeoutSetting = qgetenv("SCAN_TIMEOUT_MS");
        const int timeoutMs = timeoutSetting.isEmpty() ? 30000 : timeoutSetting.toInt();
        // A modal window the scan leaves open (an alert, a progress window)
        // is closed at the deadline, so that the click returns.
        QTimer deadline;
        deadline.setSingleShot(true);
        QObject::connect(&deadline, &QTimer::timeout, [] {
            if (QWidget* modal = QApplication::activeModalWidget())
                modal->close();
        });
        deadline.start(timeoutMs);
        clicked = Clock::now();
        if (!userClick(panel->scanButton())) {
            std::printf("error=the Scan button is not on screen\n");
            return;
        }
        waitUntil([&firstMs] { return firstMs.has_value(); }, timeoutMs - int(msSince(clicked)));
        poll.stop();
        if (firstMs)
            std::printf("first_thumbnail=%.1f", *firstMs);
        else
            std::printf("first_thumbnail=none");
        std::printf(" setting=%s modal=\"%s\" peak_mb=%.1f\n", qPrintable(setting),
            qPrintable(modalSeen.simplified().replace(QLatin1Char('"'), QLatin1Char('\''))), peakMemoryMB());
    });
}

int measureDisk()
{
    return runProgram([] {
        const double peakBefore = peakMemoryMB();
        core::MainMenuWindow* menu = mainMenu();
        userHover(menu->oModeButtons[1]);
        std::optional<double> firstScreenMs;
        std::optional<double> allMs;
        GridState first;
        GridState last;
        Clock::time_point clicked;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            last = gridState();
            if (!firstScreenMs && last.onScreen > 0 && last.onScreenDrawn == last.onScreen) {
                firstScreenMs = msSince(clicked);
                first = last;
            }
            if (!allMs && last.items > 0 && last.drawn == last.items)
                allMs = msSince(clicked);
        });
        poll.start(10);
        // Timed from the click itself: the hover's tab change shows the My
        // Box button only once its cross-fade has run.
        QAbstractButton* myBox = menu->oBrowseButtons[0];
        if (!myBox || !waitUntil([myBox] { return myBox->isVisible() && myBox->isEnabled(); }, 10000)) {
            std::printf("error=the My Box button is not on screen\n");
            return;
        }
        clicked = Clock::now();
        userClick(myBox);
        const int count = [] {
            std::error_code error;
            int pictures = 0;
            for (const auto& entry :
                fs::directory_iterator(QDir::home().filePath("Pictures/Orvello").toStdString(), error))
                pictures += entry.is_regular_file() ? 1 : 0;
            return pictures;
        }();
        // One thumbnail a 0.1 s tick; a busy machine may take several times that.
        const int timeoutMs = 60000 + count * 500;
        waitUntil([&allMs] { return allMs.has_value(); }, timeoutMs);
        poll.stop();
        std::printf("pictures=%d shown=%d", count, last.items);
        if (firstScreenMs)
            std::printf(" first_screen=%.1f first_screen_count=%d", *firstScreenMs, first.onScreen);
        else
            std::printf(" first_screen=none");
        if (allMs)
            std::printf(" all=%.1f", *allMs);
        else
            std::printf(" all=none drawn=%d", last.drawn);
        std::printf(" peak_before_mb=%.1f peak_mb=%.1f\n", peakBefore, peakMemoryMB());
    });
}

int usage()
{
    std::fprintf(stderr, "usage: bench_program make FOLDER COUNT | start HOME | scan HOME | disk HOME PICTURES\n");
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3)
        return usage();
    const std::string mode = argv[1];
    if (mode == "make")
        return argc == 4 ? makePictures(argv[2], std::atoi(argv[3])) : usage();
    if (mode != "start" && mode != "scan" && mode != "disk")
        return usage();
    if ((mode == "disk") != (argc == 4))
        return usage();

    const QString home = QFile::decodeName(argv[2]);
    app::driver::useFreshHome(home, QStringLiteral(ORVELLO_RESOURCE_DIR "/sane"));
    const fs::path myBox = fs::path(argv[2]) / "Pictures/Orvello";
    fs::create_directories(myBox);
    if (mode == "disk") {
        // My Box holds the pictures, linked in (the caller makes them once).
        for (const auto& entry : fs::directory_iterator(argv[3])) {
            if (!entry.is_regular_file())
                continue;
            std::error_code error;
            fs::create_hard_link(entry.path(), myBox / entry.path().filename(), error);
            if (error)
                fs::copy_file(entry.path(), myBox / entry.path().filename(), error);
        }
    }

    TimedApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Orvello"));
    QApplication::setOrganizationName(QStringLiteral("Orvello"));
    int status = 0;
    if (mode == "start")
        status = measureStart(app);
    else if (mode == "scan")
        status = measureScan();
    else
        status = measureDisk();
    std::fflush(stdout);
    return status;
}
