#pragma once

#include "support/TempDir.h"

#include <QString>
#include <filesystem>
#include <string>
#include <sys/types.h>

namespace orvello::test {

// A print server of the test's own: cupsd in the foreground on a socket in a
// temporary folder (spool, state, cache and logs there too), with one default
// queue "OrvelloTest" whose PPD passes PDF through unchanged into
// <folder>/printed.pdf. CUPS_SERVER points at it from start() on; libcups
// keeps the first server it was given, so one process starts one server.
// Every wait is bounded; the server is stopped by its PID.
class PrivateCupsd {
public:
    PrivateCupsd() = default;
    ~PrivateCupsd();
    PrivateCupsd(const PrivateCupsd&) = delete;
    PrivateCupsd& operator=(const PrivateCupsd&) = delete;

    // Starts the server and makes the queue; false with the reason in error().
    bool start();
    void stop();
    const std::string& error() const { return m_error; }

    std::filesystem::path printedFile() const { return m_dir / "printed.pdf"; }
    // Waits until every job is done and the file is written; false on timeout.
    bool waitForPrinted(int timeoutMs = 20000) const;
    // Forgets what was printed so far.
    void clearPrinted() const;
    // Pages and title of the printed PDF (pdfinfo); -1 / empty when unreadable.
    int printedPages() const;
    QString printedTitle() const;
    // Page `page` (from 1) rendered at `dpi` (pdftoppm), as a PNG path; empty on failure.
    std::filesystem::path renderPage(int page, int dpi) const;

private:
    bool run(const std::vector<std::string>& argv, std::string* output = nullptr, int timeoutMs = 10000) const;

    TempDir m_dir;
    pid_t m_pid = -1;
    std::string m_error;
};

} // namespace orvello::test
