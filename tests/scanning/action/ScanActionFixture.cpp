#include "ScanActionFixture.h"

#include "core/alerts/AlertText.h"
#include "core/settings/MFPGlobal.h"
#include "platform/classic/FourCharCode.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QImage>
#include <QProcess>
#include <QTimer>

namespace orvello::test {

// Passes are used up in the order they were added, one for each Scan. With a scanResult other than
// 0 that Scan fails and its events are never delivered.
void ScriptedScanner::addPass(std::vector<ScriptedEvent> events, platform::OSErr scanResult)
{
    m_passes.push_back({std::move(events), scanResult});
}

std::vector<ScriptedEvent> ScriptedScanner::pages(const std::string& prefix, int count, int end)
{
    // Page names count from 1, so the prefix P with two pages gives P1 and P2. An end of 0 leaves
    // out the closing event.
    std::vector<ScriptedEvent> events;
    for (int i = 1; i <= count; ++i)
        events.push_back({platform::ScanEventPageSaved, prefix + std::to_string(i), {}});
    if (end)
        events.push_back({end, {}, {}});
    return events;
}

std::vector<ScriptedEvent> ScriptedScanner::pagesReversed(const std::string& prefix, int count, int end)
{
    std::vector<ScriptedEvent> events;
    // Only the names run backwards: three pages arrive as P3, P2, P1, while deliver still numbers
    // them 0, 1, 2.
    for (int i = count; i >= 1; --i)
        events.push_back({platform::ScanEventPageSaved, prefix + std::to_string(i), {}});
    if (end)
        events.push_back({end, {}, {}});
    return events;
}

int ScriptedScanner::OpenScanner(int highSpeedCrop)
{
    recorder.OpenScanner(highSpeedCrop);
    // A failed opening leaves the scanner marked as closed.
    open = openResult == 0;
    return openResult;
}

namespace {
// The events of the current pass, shared with the timer that delivers them. CloseScanner and
// Cancel change this same queue, which is how they reach a pass already under way. There is one
// for all scanners, so passes must not overlap.
std::shared_ptr<std::deque<ScriptedEvent>> gInFlight;
}

platform::OSErr ScriptedScanner::Scan(platform::ScanCallbackProc callback, void* context)
{
    recorder.Scan(callback, context);
    // A Scan for which no pass was prepared fails with 2, so a run that scans more often than the
    // test expects gets an error and does not wait for pages.
    if (m_passes.empty())
        return 2;
    Pass pass = std::move(m_passes.front());
    m_passes.pop_front();
    // The failed pass has already been taken from the queue, so a second attempt gets the next
    // one.
    if (pass.result != 0)
        return pass.result;
    ++passesStarted;
    auto events = std::make_shared<std::deque<ScriptedEvent>>(pass.events.begin(), pass.events.end());
    gInFlight = events;
    // The zero timer fires only from the event loop, so no event reaches the run before Scan has
    // returned to it.
    QTimer::singleShot(0, [this, events, callback] { deliver(events, callback, 0); });
    return 0;
}

platform::OSErr ScriptedScanner::ScanWithUI(platform::ScanCallbackProc callback, void* context)
{
    recorder.ScanWithUI(callback, context);
    recorder.clear();
    return Scan(callback, context);
}

void ScriptedScanner::deliver(
    std::shared_ptr<std::deque<ScriptedEvent>> events, platform::ScanCallbackProc callback, int imageID)
{
    // The queue may have been emptied by CloseScanner after the timer was set; the pass then stops
    // without a further event.
    if (events->empty())
        return;
    // The event is copied and removed before the callback runs, because the callback may call
    // Cancel or CloseScanner, and both clear the queue.
    const ScriptedEvent event = events->front();
    events->pop_front();
    if (event.event == platform::ScanEventPageSaved) {
        const auto path = m_folder / (event.page + ".tif");
        // An existing file is left alone, so a test can put its own picture in place of the 32 x
        // 24 one.
        if (!std::filesystem::exists(path)) {
            QImage picture(32, 24, QImage::Format_RGB32);
            picture.fill(Qt::darkYellow);
            picture.save(QString::fromStdString(path.string()), "TIFF");
        }
        // The callback gets a pointer to this local value, which is valid only during the call.
        platform::FSSpec page = platform::FSSpec::fromPath(path);
        callback(imageID, event.event, &page, nullptr);
        // Only pages advance the ID, so an event that closes a pass of three pages carries 3.
        ++imageID;
    } else if (event.event == platform::ScanEventError && event.detail) {
        // An error with a detail passes a pointer to its number; every other event without a page
        // passes null.
        std::int32_t detail = *event.detail;
        callback(imageID, event.event, &detail, nullptr);
    } else {
        callback(imageID, event.event, nullptr, nullptr);
    }
    // Looked at after the callback, so a Cancel made inside it is seen: the remaining pages are
    // gone and the cancelled event goes out next.
    if (!events->empty())
        QTimer::singleShot(0, [this, events, callback, imageID] { deliver(events, callback, imageID); });
}

void ScriptedScanner::CloseScanner()
{
    recorder.CloseScanner();
    open = false;
    if (gInFlight)
        gInFlight->clear();
}

void ScriptedScanner::Cancel()
{
    recorder.Cancel();
    cancelled = true;
    if (gInFlight) {
        // The pages still waiting are replaced by a single cancelled event. It is delivered by the
        // timer already set or by the callback's own round; once the last event of a pass is out,
        // nothing would pick it up.
        gInFlight->clear();
        gInFlight->push_back({platform::ScanEventCancelled, {}, {}});
    }
}

platform::OSErr ScriptedScanner::GetLightPath(int* path)
{
    recorder.GetLightPath(path);
    *path = lightPath;
    return platform::noErr;
}

int TestHost::messageDialog(const QString& message, const QString& okTitle, const QString& cancelTitle)
{
    // The question is kept here and also goes to the alert presenter, so it appears among the
    // shown alerts too, and the presenter's scripted answer decides.
    questions << message;
    platform::AlertRequest request;
    request.buttons = platform::AlertButtons::Custom;
    request.message = message;
    request.customButtons = {okTitle, cancelTitle};
    return platform::CurrentAlertPresenter()->present(request);
}

ScriptedDuplexGuide::ScriptedDuplexGuide()
{
    guide.setRunner([this] {
        ++shown;
        // Each showing uses up one answer. With none left the guide is cancelled, so a run that
        // asks too often ends instead of going round for ever.
        const bool turned = !answers.empty() && answers.front();
        if (!answers.empty())
            answers.pop_front();
        if (turned)
            guide.ok();
        else
            guide.cancel();
    });
}

RecordingSaveEngine::RecordingSaveEngine()
{
    auto& services = engine.services();
    // The engine asks for the sheet's window when it starts a sheet, so counting the requests
    // counts the sheets. Null means that the sheet has no parent window.
    services.sheetWindow = [this]() -> QWidget* {
        ++sheetStarts;
        return nullptr;
    };
    services.revealFolder = [this](const QString&) { ++finderOpened; };
    services.showInFolderView = [this](const QString&) { ++folderViewsShown; };
    services.runMessageDialog = [this](const QString&, const QString&, const QString&, std::function<bool()>) {
        ++completeQuestions;
        return 0;
    };
    services.pageLayoutApplication = [] { return std::optional<QString>(); };
    services.addHistoryItem = [this](const QString& path, const QString& type, const QString& source) {
        history.push_back({path, type, source});
    };
}

int RecordingSaveEngine::sheetSteps() const
{
    // The progress maximum is the index of the last step, so 2 means three steps. -1 keeps a sheet
    // that never started apart from one with a single step.
    return sheetStarts == 0 ? -1 : engine.progressRecord().maximum + 1;
}

int PlayedDialogHost::runModal(QWidget*)
{
    ++runCount;
    m_code = 0;
    // A dialog nobody was prepared for returns 0 at once and does not block the test; runCount
    // still shows that it was opened.
    if (runs.empty())
        return 0;
    // Taken off the list before it runs, so a dialog opened from within it gets the next entry and
    // not the same one.
    const auto run = std::move(runs.front());
    runs.pop_front();
    run();
    // Read only now, because the code is set while the user's part is running.
    return m_code;
}

void ScanActionTest::SetUp()
{
    m_scans = m_dir / "OSCN_MFP";
    m_out = m_dir / "out";
    std::filesystem::create_directories(m_scans);
    std::filesystem::create_directories(m_out);
    m_scanner = std::make_unique<ScriptedScanner>(m_scans);
    m_alerts = std::make_shared<platform::ScriptedAlertPresenter>(1);
    platform::SetAlertPresenter(m_alerts);
    // These globals outlive a single test, so values left by an earlier one would otherwise change
    // how the next run behaves.
    core::gMFPGlobal.scanBusy = 0;
    core::gMFPGlobal.pushScanDocType = 0;
    core::gMFPGlobal.pushScanOperationID = 0;
    mfpScanActionController::setHeldPassLimit(60 * 1000);
}

void ScanActionTest::TearDown()
{
    // The presenter is global too; without this, later alerts would still land in this test's
    // list.
    platform::SetAlertPresenter(nullptr);
}

core::ScanActionInfo AutoSaveRecord(const std::filesystem::path& folder, int sheetType, int dpi)
{
    core::ScanActionInfo info;
    info.enable = 1;
    info.autoSave = 1;
    info.folderSpec = platform::FSSpec::fromPath(folder);
    info.fileName = platform::Str255("IMG");
    // The order matters, because tests choose a kind by its index here: 0 JPEG, 1 TIFF, 2 the
    // multi-page PDF, 3 a PDF per page.
    info.supportFileTypes = {platform::FourCharCode("JPEG"), platform::FourCharCode("TIFF"),
        platform::FourCharCode("PDFM"), platform::FourCharCode("PDF ")};
    info.curSpportFileID = 0;
    // -1 means that no application is chosen, so a finished run shows the folder instead.
    info.curApplicationID = -1;
    info.scanInfo.sheetType = sheetType;
    // Every type gets the same settings, so a test can switch to any sheet type without filling in
    // more.
    for (auto& type : info.scanInfo.typeInfo) {
        type.enable = 1;
        type.resolution = dpi;
        type.sheetSize = 12;
    }
    return info;
}

core::ScanActionInfo ScanActionTest::record(int sheetType) const
{
    return AutoSaveRecord(m_out, sheetType);
}

ScanActionNeighbours ScanActionTest::neighbours()
{
    // The run gets plain pointers to the fixture's members and must not outlive the fixture. The
    // dialogs and the EXIF list stay unset, and a test that needs one adds it to the result.
    ScanActionNeighbours result;
    result.scanner = m_scanner.get();
    result.host = &m_host;
    result.duplexGuide = &m_guide.guide;
    result.saveEngine = &m_save.engine;
    result.printManager = &m_print;
    result.launchController = &m_launch;
    result.oneClickSettings = &m_taskSettings;
    return result;
}

std::unique_ptr<TestRun> ScanActionTest::makeRun()
{
    auto run = std::make_unique<TestRun>(neighbours());
    run->mCalledOneClick = true;
    return run;
}

void ScanActionTest::runUntil(const std::function<bool()>& done)
{
    // A safety net against a hang, not a measurement.
    QDeadlineTimer limit(30000);
    // Returns both when the condition holds and when the time is up, so callers have to check the
    // state they waited for.
    while (!done() && !limit.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

bool ScanActionTest::start(TestRun& run, const core::ScanActionInfo& info, int actionType, int feederType)
{
    const bool started = run.mLaunchRaxel(
        &info.scanInfo, platform::Str255("test"), platform::FSSpec::fromPath(m_scans), feederType, actionType, info);
    // Until the run ended, acts, waits on the print dialog or handed its pass to the stitch window.
    runUntil([&] {
        // These are the states in which the run waits for the test or is over; without the print
        // dialog's condition, a print run would sit here until the time limit.
        return run.mGetEnableTerm() || run.saveStatus() == 0 || static_cast<bool>(m_print.closePanel) ||
            core::gMFPGlobal.scanBusy != 0;
    });
    // This tells whether the launch was accepted, not how the run went.
    return started;
}

std::vector<std::string> ScanActionTest::pageNames(const TestRun& run) const
{
    std::vector<std::string> names;
    for (const auto& page : run.pageList().pages())
        names.push_back(page.path().stem().string());
    return names;
}

int PdfPageCount(const std::filesystem::path& pdf)
{
    QProcess qpdf;
    qpdf.start(QStringLiteral("qpdf"), {QStringLiteral("--show-npages"), QString::fromStdString(pdf.string())});
    // -1 covers every failure: qpdf missing, too slow or unhappy with the file, and further down
    // an output that is not a number.
    if (!qpdf.waitForFinished() || qpdf.exitCode() != 0)
        return -1;
    bool ok = false;
    const int pages = QString::fromUtf8(qpdf.readAllStandardOutput()).trimmed().toInt(&ok);
    return ok ? pages : -1;
}

QString ScanActionTest::alertText(const char* key)
{
    // Looks the text up by its key, so that a test compares the message actually shown without
    // repeating its wording.
    return core::AlertText(QString::fromLatin1(key));
}

QStringList ScanActionTest::alertTexts() const
{
    QStringList texts;
    for (const auto& request : m_alerts->shown())
        texts << request.message;
    return texts;
}

} // namespace orvello::test
