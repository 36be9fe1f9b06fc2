#pragma once

#include "platform/acquira/ScanEventQueue.h"
#include "platform/classic/ResultCodes.h"

#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace platform::acquira {

class SaneDevice;

// Where and how the pages of one pass are written.
struct PassOutput {
    std::filesystem::path folder;
    std::string prefix;
    unsigned firstNumber = 0; // where the search for a free page number starts
    bool feeder = false; // read pages until the feeder is empty
    int quarterTurns = 0; // every page
    int backQuarterTurns = 0; // in addition, every second page (the back sides)
    std::optional<int> jpegQuality; // JPEG pages of that quality instead of TIFF
};

// Reads the pages of one pass on a worker thread: sane_start / sane_read per
// page, each page written while it is read and reported when it sits under
// its final name; then, once the device is free again, exactly one of done,
// cancelled or error. A page that
// does not arrive whole leaves no file. The device is used only by the worker
// until join() has returned.
class ScanPass {
public:
    using PageStarted = std::function<void(int page)>; // called on the worker

    ScanPass(SaneDevice& device, PassOutput output, ScanEventQueue& events, PageStarted pageStarted = {});
    ~ScanPass();
    ScanPass(const ScanPass&) = delete;
    ScanPass& operator=(const ScanPass&) = delete;

    void start();
    // Asks the worker to stop; it ends the pass as cancelled at its next read.
    void requestCancel() { m_cancel = true; }
    void join();
    // The next free page number after the pass (valid after join()).
    unsigned nextNumber() const { return m_nextNumber; }

private:
    void run();
    // Answers false when the pass is over.
    bool scanPage(int page);
    void endWithStatus(int status, int pagesWritten);
    // A page that could not be created, written or kept: an error whose
    // detail is the file-system result code.
    void endWithWriteError(OSErr error, int pagesWritten);

    SaneDevice& m_device;
    PassOutput m_output;
    ScanEventQueue& m_events;
    PageStarted m_pageStarted;
    std::thread m_thread;
    std::atomic<bool> m_cancel {false};
    unsigned m_nextNumber = 0;
    bool m_stoppedMidPage = false; // worker only
    int m_dpi = 0; // worker only; read before the first page starts
    std::vector<QueuedEvent> m_endEvents; // worker only: sent when the device is free
    std::unique_ptr<unsigned char[]> m_buffer; // worker only: what sane_read gives
};

} // namespace platform::acquira
