/*
 * Builds a complete one-click environment around the scripted scanner: a model database with a
 * test printer made current, preferences, the save dialogs and a filled task table. SetUp ends in
 * install, which links these objects into a new OneClickRuns; startTask then launches a task and
 * waits, and tickUntilReleased steps the poll by hand until the shared controller is gone. The
 * model name and scan folder sit in the global gMFPGlobal, so TearDown clears them before the next
 * test.
 */
#include "RunFixture.h"

#include "core/settings/MFPGlobal.h"
#include "pictureview/save/MFPExifListManager.h"
#include "platform/classic/FourCharCode.h"

#include <QCoreApplication>
#include <QDeadlineTimer>

namespace orvello::test {

void OneClickRunFixture::SetUp()
{
    ScanActionTest::SetUp();
    // Only the test steps the poll, unless it lets the run go on its own.
    oneclick::run::OneClickActionController::setTickInterval(3600 * 1000);
    m_models = std::make_unique<platform::ModelDescription>(std::filesystem::path(ORVELLO_RESOURCE_DIR) / "models");
    ASSERT_EQ(m_models->setDatabaseFolder(), platform::noErr);
    m_models->setAvailableDeviceProvider([] {
        return std::vector<platform::AvailableDevice> {{"test", "Noname", "frontend-tester", false}};
    });
    platform::Str255 name, dbFile, address;
    bool network = false;
    ASSERT_GT(m_models->getNumberOfAvailablePrinters(), 0);
    ASSERT_EQ(m_models->getAvailablePrinterName(0, name, nullptr, dbFile, network, address), platform::noErr);
    ASSERT_EQ(m_models->setDatabaseByPrinterName(name, dbFile), platform::noErr);
    m_modelName = name.utf8();
    core::gMFPGlobal.currentModelName = name;
    core::gMFPGlobal.scanTempDir.pathNSStr = QString::fromStdString((m_dir.path() / "scantemp").string());

    m_prefs = std::make_unique<platform::PreferenceManager>(m_dir.path() / "prefs.plist");
    m_exifSettings = std::make_unique<dialogs::ExifSettingDlogController>(
        pictureview::save::MFPExifListManager::sharedMFPExifListManager(), m_prefs.get());
    m_saveFiles = std::make_unique<dialogs::MFPSaveFilesDlog>(*m_exifSettings);
    for (int kind = 0; kind < core::kNumOneClickKinds; ++kind)
        task(kind) = record(0);
    install();
}

void OneClickRunFixture::TearDown()
{
    // The links given to the runs carry raw pointers to the save dialog, so the runs go first. The
    // save dialog in turn was built on a reference to the EXIF settings and has to go before them.
    m_runs.reset();
    m_saveFiles.reset();
    m_exifSettings.reset();
    core::gMFPGlobal.scanTempDir = {};
    core::gMFPGlobal.currentModelName = {};
    ScanActionTest::TearDown();
}

void OneClickRunFixture::install(scanning::ScanRunScanner* scanner)
{
    // Plain assignment would build the new runs while the old ones still exist; resetting first
    // keeps the two from overlapping.
    m_runs.reset();
    oneclick::run::OneClickRunLinks links;
    links.tasks = &m_tasks;
    links.prefs = m_prefs.get();
    links.saveFilesDialog = m_saveFiles.get();
    links.neighbours = neighbours();
    if (scanner)
        links.neighbours.scanner = scanner;
    links.neighbours.modelDesc = m_models.get();
    links.neighbours.launcher = &m_launcher;
    m_runs = std::make_unique<oneclick::run::OneClickRuns>(links);
}

bool OneClickRunFixture::startTask(int kind)
{
    const bool started = oneclick::run::OneClickActionController::oneClickAction(kind);
    // The null check comes first because a run that has already ended leaves no controller to ask.
    // The result returned below is that of oneClickAction, not of this wait.
    runUntil([this] {
        auto* current = run();
        return !current || current->mGetEnableTerm() || current->saveStatus() == 0 ||
            static_cast<bool>(m_print.closePanel);
    });
    return started;
}

void OneClickRunFixture::tickUntilReleased()
{
    QDeadlineTimer limit(30000);
    while (run() && !limit.hasExpired()) {
        // The controller is looked up afresh on each pass, since a step or the event processing
        // may release it.
        if (auto* current = run())
            current->idleWhileScanning();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
}

void OneClickRunFixture::makePage(const std::string& name, int width, int height, int dpi, bool gray) const
{
    QImage picture(width, height, gray ? QImage::Format_Grayscale8 : QImage::Format_RGB32);
    picture.fill(gray ? Qt::gray : Qt::darkCyan);
    // An inch is 0.0254 m, so 300 dpi becomes 11811 dots per metre after rounding.
    const int dotsPerMeter = qRound(dpi / 0.0254);
    picture.setDotsPerMeterX(dotsPerMeter);
    picture.setDotsPerMeterY(dotsPerMeter);
    ASSERT_TRUE(picture.save(QString::fromStdString((m_scans / (name + ".tif")).string()), "TIFF"));
}

} // namespace orvello::test
