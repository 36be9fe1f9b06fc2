#include "platform/acquira/ScanPass.h"

#include "platform/acquira/Logging.h"
#include "platform/acquira/PageWriter.h"
#include "platform/acquira/SaneApi.h"
#include "platform/acquira/SaneDevice.h"
#include "platform/acquira/ScanEvents.h"
#include "platform/foundation/TerminationSignals.h"

#include <chrono>
#include <memory>
#include <sane/sane.h>
#include <sane/saneopts.h>
#include <thread>

namespace platform::acquira {

namespace {

// A read asks for no more than a pipe holds: backends that feed their pages
// through one (SANE's test backend, sanei_thread readers) then keep writing
// while the page is read, instead of waiting for each larger read to empty
// the pipe, which made a batch markedly slower.
constexpr std::size_t kReadChunk = 64 * 1024;

// Some backends (SANE's test backend among them) feed a page from a reader
// thread that they end by asynchronous cancellation at the read that brings
// the page's last bytes, or when the pass stops. Cancelled inside malloc or
// free, that thread would take the heap lock with it and the process would
// hang; so a pass that stops mid-page gives the reader a moment to settle
// (into its pipe write) before it is ended. (A reader that ends itself first
// loads the C library's unwinder, under the loader's locks: SaneLibrary loads
// it before any reader runs.)
constexpr auto kReaderSettleAtStop = std::chrono::milliseconds(250);

SANE_Handle handleOf(SaneDevice& device)
{
    return static_cast<SANE_Handle>(device.handle());
}

// Backends that feed a page from a reader thread (SANE's test backend among
// them) put SIGTERM's default back in that thread when the page starts: the
// program's handler is put back after every call that may start, feed or end
// a reader, so that a session's end is never met by the default action once
// the page's first bytes have come (and never after the pass).
SANE_Status startPage(SaneDevice& device)
{
    const SANE_Status status = Sane().start(handleOf(device));
    KeepTerminationHandler();
    return status;
}

SANE_Status readChunk(SaneDevice& device, SANE_Byte* buffer, SANE_Int* length)
{
    const SANE_Status status = Sane().read(handleOf(device), buffer, static_cast<SANE_Int>(kReadChunk), length);
    KeepTerminationHandler();
    return status;
}

void endReading(SaneDevice& device)
{
    Sane().cancel(handleOf(device));
    KeepTerminationHandler();
}

} // namespace

ScanPass::ScanPass(SaneDevice& device, PassOutput output, ScanEventQueue& events, PageStarted pageStarted)
    : m_device(device)
    , m_output(std::move(output))
    , m_events(events)
    , m_pageStarted(std::move(pageStarted))
    , m_nextNumber(m_output.firstNumber)
{
}

ScanPass::~ScanPass()
{
    requestCancel();
    join();
}

void ScanPass::start()
{
    m_thread = std::thread([this] { run(); });
}

void ScanPass::join()
{
    if (m_thread.joinable())
        m_thread.join();
}

void ScanPass::run()
{
    // One read buffer for the whole pass; the pages are written straight from it.
    m_buffer = std::make_unique_for_overwrite<SANE_Byte[]>(kReadChunk);
    // Backends may answer no option while a page is being scanned (SANE's
    // test backend refuses them), so the pages' resolution is read before.
    m_dpi = static_cast<int>(m_device.getNumber(SANE_NAME_SCAN_RESOLUTION).value_or(0));
    int page = 0;
    while (scanPage(page))
        ++page;
    if (m_stoppedMidPage)
        std::this_thread::sleep_for(kReaderSettleAtStop);
    // Ends the batch, or the half-read page after an error or a cancel; the
    // end is reported once the device is free for the next pass.
    endReading(m_device);
    for (QueuedEvent& event : m_endEvents)
        m_events.push(std::move(event));
}

void ScanPass::endWithStatus(int status, int pagesWritten)
{
    if (m_cancel || status == SANE_STATUS_CANCELLED) {
        m_endEvents.push_back({pagesWritten, ScanEventCancelled, {}, {}});
        return;
    }
    switch (status) {
    case SANE_STATUS_EOF: m_endEvents.push_back({pagesWritten, ScanEventDone, {}, {}}); return;
    case SANE_STATUS_NO_DOCS:
        // An empty feeder at the start is the paper alert; after pages it is
        // the end of the stack.
        if (pagesWritten == 0)
            m_endEvents.push_back({0, ScanEventNoPaper, {}, {}});
        m_endEvents.push_back({pagesWritten, ScanEventDone, {}, {}});
        return;
    case SANE_STATUS_JAMMED: m_endEvents.push_back({pagesWritten, ScanEventError, {}, kScanDetailPaperJam}); return;
    case SANE_STATUS_COVER_OPEN:
        m_endEvents.push_back({pagesWritten, ScanEventError, {}, kScanDetailCoverOpen});
        return;
    default: m_endEvents.push_back({pagesWritten, ScanEventError, {}, {}}); return;
    }
}

void ScanPass::endWithWriteError(OSErr error, int pagesWritten)
{
    if (m_cancel) {
        endWithStatus(SANE_STATUS_CANCELLED, pagesWritten);
        return;
    }
    // The file-system result code is the detail: negative, unlike the
    // scanner's own details, so the caller can tell the user why the page
    // was lost.
    m_endEvents.push_back({pagesWritten, ScanEventError, {}, std::int32_t(error < 0 ? error : ioErr)});
}

bool ScanPass::scanPage(int page)
{
    if (m_cancel) {
        endWithStatus(SANE_STATUS_CANCELLED, page);
        return false;
    }
    if (m_pageStarted)
        m_pageStarted(page);
    SANE_Status status = startPage(m_device);
    if (status != SANE_STATUS_GOOD) {
        qCDebug(lcAcquira) << "sane_start for page" << page << ":" << Sane().strstatus(status);
        endWithStatus(status, page);
        return false;
    }
    SANE_Parameters parameters {};
    status = Sane().getParameters(handleOf(m_device), &parameters);
    if (status != SANE_STATUS_GOOD) {
        endWithStatus(status, page);
        return false;
    }
    if (parameters.format != SANE_FRAME_GRAY && parameters.format != SANE_FRAME_RGB) {
        qCWarning(lcAcquira) << "pages sent as separate colour frames are not supported";
        endWithStatus(SANE_STATUS_UNSUPPORTED, page);
        return false;
    }
    PageFormat format;
    format.width = parameters.pixels_per_line;
    format.height = parameters.lines;
    format.channels = parameters.format == SANE_FRAME_RGB ? 3 : 1;
    format.depth = parameters.depth;
    format.bytesPerLine = parameters.bytes_per_line;
    format.dpi = m_dpi;
    const bool back = m_output.feeder && page % 2 == 1;
    const int turns = m_output.quarterTurns + (back ? m_output.backQuarterTurns : 0);

    OSErr error = noErr;
    auto writer = PageWriter::create(m_output.folder, format, turns, m_output.jpegQuality, &error);
    if (!writer) {
        qCWarning(lcAcquira) << "cannot write a page into" << m_output.folder.c_str() << ": error" << error;
        // A page shape the writer does not take is the device's fault, not the disk's.
        if (error == paramErr)
            endWithStatus(SANE_STATUS_IO_ERROR, page);
        else
            endWithWriteError(error, page);
        return false;
    }
    m_stoppedMidPage = true;
    bool whole = false; // every announced line has arrived
    while (!whole) {
        if (m_cancel) {
            endWithStatus(SANE_STATUS_CANCELLED, page);
            return false;
        }
        SANE_Int length = 0;
        status = readChunk(m_device, m_buffer.get(), &length);
        if (status == SANE_STATUS_EOF)
            break;
        if (status != SANE_STATUS_GOOD) {
            qCDebug(lcAcquira) << "sane_read on page" << page << ":" << Sane().strstatus(status);
            endWithStatus(status, page);
            return false;
        }
        if (length > 0) {
            error = writer->append(m_buffer.get(), static_cast<std::size_t>(length));
            if (error != noErr) {
                qCWarning(lcAcquira) << "writing page" << page << "failed: error" << error;
                endWithWriteError(error, page);
                return false;
            }
            whole = format.height > 0 && writer->rowsReceived() >= format.height;
        }
    }
    m_stoppedMidPage = false;
    if (!writer->isWhole()) {
        // The device ended the page early: a broken transfer, not a write error.
        qCWarning(lcAcquira) << "page" << page << "ended after" << writer->rowsReceived() << "of" << format.height
                             << "lines";
        endWithStatus(SANE_STATUS_IO_ERROR, page);
        return false;
    }
    FileRef file;
    error = writer->commit(m_output.prefix, m_nextNumber, &file);
    if (error != noErr) {
        qCWarning(lcAcquira) << "page" << page << "could not be kept: error" << error;
        endWithWriteError(error, page);
        return false;
    }
    qCDebug(lcAcquira) << "page" << page << "written to" << file.qpath();
    m_events.push({page, ScanEventPageSaved, file, {}});
    if (whole) {
        // The read that answers the end of the page (any bytes beyond the
        // announced lines are not part of it).
        SANE_Int length = 0;
        do
            status = readChunk(m_device, m_buffer.get(), &length);
        while (status == SANE_STATUS_GOOD && !m_cancel);
        if (m_cancel || status != SANE_STATUS_EOF) {
            endWithStatus(status, page + 1);
            return false;
        }
    }
    if (!m_output.feeder) {
        endWithStatus(SANE_STATUS_EOF, page + 1);
        return false;
    }
    return true;
}

} // namespace platform::acquira
