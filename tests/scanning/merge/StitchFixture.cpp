/*
 * Opens a stitch window over a scripted scanner and plays queued passes through it. Pressing Next
 * leads to the opener's scan function, which takes one pass from the queue and reports it later
 * from the event loop. Callback forwards those events to the window's acquira object, and the
 * closing of the scanner ends the wait in scanHalf. The opener's functions leave their traces in
 * counters and vectors for the tests to read. SetUp has to run before open, and open before a half
 * is scanned.
 */
#include "StitchFixture.h"

#include "core/settings/MFPGlobal.h"
#include "platform/acquira/ScanEvents.h"
#include "platform/foundation/StringTable.h"
#include "scanning/merge/MergeWindow.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QPushButton>
#include <QTimer>
#include <fstream>

namespace orvello::test {

using namespace scanning::merge;

void StitchWindowTest::SetUp()
{
    m_pages = m_dir / "SCN_MFP";
    std::filesystem::create_directories(m_pages);
    m_alerts = std::make_shared<platform::ScriptedAlertPresenter>(1);
    platform::SetAlertPresenter(m_alerts);
    m_window = std::make_unique<mfpMergeWindowController>();
    QObject::connect(m_window.get(), &mfpMergeWindowController::stitchRunning,
        [this](bool running) { m_stitchRunning.push_back(running); });
    m_window->originType = [this] { return m_origin; };
    m_window->pictureLimit = [] { return 1080.0; };
    core::gMFPGlobal.scanBusy = 0;
}

void StitchWindowTest::TearDown()
{
    // The window goes first: its callbacks capture this fixture, and an alert raised while it
    // closes still finds the scripted presenter.
    m_window.reset();
    platform::SetAlertPresenter(nullptr);
    core::gMFPGlobal.scanBusy = 0;
}

void StitchWindowTest::open(bool oneClick)
{
    core::gMFPGlobal.scanBusy = 1;
    m_window->showWindow();
    mfpMergeAcquira& acquira = m_window->mergeAcquira();
    if (oneClick)
        acquira.setCalledOneclick(true);
    MergeOpener opener;
    opener.scanCallback = &Callback;
    opener.scanContext = this;
    opener.openScanner = [this](int) {
        ++m_opened;
        return m_openResult;
    };
    opener.scan = [this](platform::ScanCallbackProc callback, void* context) -> platform::OSErr {
        // A set error code returns before the queue is touched, so the pass stays queued for a
        // later try.
        if (m_scanResult != 0)
            return m_scanResult;
        if (m_passes.empty())
            return platform::kScanResultFailed;
        const ScriptedHalf half = m_passes.front();
        m_passes.pop_front();
        m_passRunning = true;
        // The zero timer lets scan return before the first event arrives. The pass is captured by
        // value because it has already left the queue.
        QTimer::singleShot(0, [this, half, callback, context] {
            const int imageID = ++m_pageNumber;
            if (half.colour) {
                const auto path = m_pages / ("IMG_" + std::to_string(imageID) + ".jpg");
                if (half.garbage) {
                    std::ofstream(path) << "not a picture";
                } else {
                    QImage page(half.size, QImage::Format_RGB32);
                    page.fill(*half.colour);
                    page.save(QString::fromStdString(path.string()), "JPG", 95);
                }
                // The spec lives on the stack of this timer call, so the pointer to it is valid
                // only until the callback returns.
                platform::FSSpec spec = platform::FSSpec::fromPath(path);
                callback(imageID, platform::ScanEventPageSaved, &spec, context);
            }
            callback(imageID, half.end, nullptr, context);
        });
        return 0;
    };
    opener.closeScanner = [this] {
        ++m_closed;
        m_passRunning = false;
    };
    opener.setScannedImage = [this](const QImage* image, int imageID, const platform::FSSpec& spec) {
        m_pagesHandedOver.push_back({image ? image->size() : QSize(), imageID, spec});
    };
    opener.afterLaunchingRaxel = [this](int code) {
        m_runEnds.push_back(code);
        m_cancelingAtEnd.push_back(m_window->isMergeWindowCanceling());
    };
    acquira.setPicViewBookController(opener);
}

int StitchWindowTest::Callback(int imageID, int event, void* data, void* context)
{
    // As the document and photo controller's callback does while a stitch is under way.
    auto* self = static_cast<StitchWindowTest*>(context);
    mfpMergeAcquira& acquira = self->m_window->mergeAcquira();
    switch (event) {
    case platform::ScanEventPageSaved: acquira.setFileSpec(*static_cast<platform::FSSpec*>(data), imageID); break;
    case platform::ScanEventDone: acquira.postScanCompleteNotification(); break;
    default:
        // The after-scan handling of any other end.
        self->m_passRunning = false;
        // scanHalf waits for this count to grow; without it, a pass with any other end could keep
        // the wait running to its time limit.
        ++self->m_closed;
        acquira.postScannerCloseNotification();
        break;
    }
    return 0;
}

void StitchWindowTest::scanHalf(const ScriptedHalf& half)
{
    m_passes.push_back(half);
    // Read before Next is pressed, so that a close during the press itself is counted too.
    const int closed = m_closed;
    m_window->next();
    runUntil([&] { return m_closed > closed; });
}

void StitchWindowTest::scanBothHalves()
{
    scanHalf({Qt::red});
    scanHalf({Qt::blue});
    ASSERT_EQ(m_window->currentStep(), 2);
}

void StitchWindowTest::runUntil(const std::function<bool()>& done, int milliseconds)
{
    // A safety net against a hang, not a measurement.
    QDeadlineTimer limit(milliseconds);
    while (!done() && !limit.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

QStringList StitchWindowTest::alertKeys() const
{
    QStringList keys;
    for (const auto& request : m_alerts->shown())
        keys << request.message;
    return keys;
}

std::vector<std::string> StitchWindowTest::files(const std::filesystem::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    // Directory order is unspecified; sorting lets tests compare the names with a fixed list.
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace orvello::test
