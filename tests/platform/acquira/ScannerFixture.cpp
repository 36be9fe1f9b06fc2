/*
 * Drives a CAcquira object over SANE's test backend and records what it reports. SetUp() chooses
 * the configuration and the page folder, prepare() applies the settings and opens the scanner, and
 * scanToEnd() runs one pass and closes it. During the pass the callback fills m_log, and
 * waitForEnd() turns the event loop until the log has seen a final event.
 */
#include "ScannerFixture.h"

#include "platform/acquira/ScanSession.h"
#include "support/SaneTestBackend.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <algorithm>
#include <cstdlib>
#include <tiffio.h>

namespace orvello::test {

// The context is the log that was given to Scan(). What data points to depends on the event, a
// FileRef for a saved page and a 32-bit code for an error, so it is read for these two only and
// copied into the record.
int EventLog::callback(int imageID, int event, void* data, void* context)
{
    auto* log = static_cast<EventLog*>(context);
    ScanRecord record {imageID, event, {}, {}};
    if (event == platform::ScanEventPageSaved && data)
        record.page = *static_cast<platform::FileRef*>(data);
    if (event == platform::ScanEventError && data)
        record.detail = *static_cast<std::int32_t*>(data);
    // Counts the callbacks now running. If one arrives while onEvent is still busy, deepest
    // reaches 2; events delivered one after the other leave it at 1.
    ++log->depth;
    log->deepest = std::max(log->deepest, log->depth);
    log->events.push_back(record);
    if (event == platform::ScanEventDone || event == platform::ScanEventCancelled || event == platform::ScanEventError)
        log->ended = true;
    // Called last, so a handler already finds the event in the log and the ended flag up to date.
    if (log->onEvent)
        log->onEvent(record);
    --log->depth;
    return 0;
}

std::vector<int> EventLog::kinds() const
{
    std::vector<int> result;
    for (const auto& record : events)
        result.push_back(record.event);
    return result;
}

std::vector<platform::FileRef> EventLog::pages() const
{
    std::vector<platform::FileRef> result;
    for (const auto& record : events) {
        if (record.page)
            result.push_back(*record.page);
    }
    return result;
}

void ScannerTest::SetUp()
{
    KeepSaneTestBackendLoaded();
    const auto config = std::filesystem::path(ORVELLO_RESOURCE_DIR) / "sane";
    // A fatal failure in SetUp() makes GoogleTest skip the test body.
    ASSERT_TRUE(std::filesystem::exists(config / "dll.conf"));
    ::setenv("SANE_CONFIG_DIR", config.c_str(), 1);
    m_pages = m_dir / "SCN_MFP";
    std::filesystem::create_directories(m_pages);
    m_scanner = std::make_unique<platform::CAcquira>();
    // Parent folder and name together give the same folder as m_pages.
    const platform::FSSpec folder {m_dir.path(), "SCN_MFP"};
    ASSERT_EQ(m_scanner->SetSavedFileInfo("IMG", &folder), platform::noErr);
}

void ScannerTest::TearDown()
{
    // Members are destroyed in reverse order, m_log before m_scanner. Releasing the scanner here
    // lets it go while the log it may report to still exists.
    m_scanner.reset();
}

void ScannerTest::prepare(int scanType, int documentType, int sizeCode, int dpi)
{
    m_scanner->SetDriverName("test");
    m_scanner->SetScanType(scanType);
    m_scanner->SetManuscriptType(documentType);
    m_scanner->SetSize(sizeCode, nullptr);
    m_scanner->SetResolution(dpi);
    // A failed assertion leaves only this function, not the test that called it.
    ASSERT_EQ(m_scanner->OpenScanner(0), 0);
}

void ScannerTest::waitForEnd()
{
    // A safety net against a hang, not a measurement: passes take milliseconds.
    QDeadlineTimer limit(60000);
    // Each round handles events for at most 50 ms, so the flag and the time limit are looked at
    // often.
    while (!m_log.ended && !limit.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    ASSERT_TRUE(m_log.ended) << "the pass never ended";
}

void ScannerTest::scanToEnd()
{
    // The log is not cleared here. After an earlier pass ended would still be true and the wait
    // would stop at once, so a second pass needs m_log.reset() first.
    ASSERT_EQ(m_scanner->Scan(&EventLog::callback, &m_log), 0);
    ASSERT_NO_FATAL_FAILURE(waitForEnd());
    m_scanner->CloseScanner();
}

void ScannerTest::setDeviceOption(const std::string& name, const std::string& value)
{
    // Needs the open device, so prepare() has to come first.
    platform::acquira::SaneDevice* device = m_scanner->session().device();
    ASSERT_NE(device, nullptr);
    ASSERT_TRUE(device->setString(name, value)) << name << " = " << value;
}

std::vector<std::string> ScannerTest::filesInFolder() const
{
    return namesIn(m_pages);
}

std::optional<TiffShape> ReadTiffShape(const std::filesystem::path& file)
{
    TIFF* tiff = TIFFOpen(file.c_str(), "r");
    if (!tiff)
        return std::nullopt;
    std::uint32_t width = 0, height = 0;
    std::uint16_t samples = 0, bits = 0;
    TIFFGetField(tiff, TIFFTAG_IMAGEWIDTH, &width);
    TIFFGetField(tiff, TIFFTAG_IMAGELENGTH, &height);
    // TIFF files may omit these two tags, in which case libtiff supplies the standard value of 1.
    TIFFGetFieldDefaulted(tiff, TIFFTAG_SAMPLESPERPIXEL, &samples);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_BITSPERSAMPLE, &bits);
    TIFFClose(tiff);
    return TiffShape {static_cast<int>(width), static_cast<int>(height), samples, bits};
}

} // namespace orvello::test
