#pragma once

#include "platform/acquira/CAcquira.h"
#include "support/TempDir.h"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace orvello::test {

// One callback as the scanner object delivered it.
struct ScanRecord {
    int imageID = 0;
    int event = 0;
    std::optional<platform::FileRef> page;
    std::optional<int> detail;
};

// Collects the events of passes and checks how they were delivered.
struct EventLog {
    std::vector<ScanRecord> events;
    int depth = 0;
    int deepest = 0;
    bool ended = false; // done, cancelled or error seen
    std::function<void(const ScanRecord&)> onEvent;

    static int callback(int imageID, int event, void* data, void* context);
    std::vector<int> kinds() const;
    std::vector<platform::FileRef> pages() const;
    void reset() { *this = EventLog {}; }
};

// SANE's test backend through the built-in test scanner's configuration
// (one device, A4 at 300 dpi, colour), and a fresh folder for the pages.
class ScannerTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Sets up a pass the way the callers do and opens the scanner.
    void prepare(int scanType, int documentType = 0, int sizeCode = 12, int dpi = 75);
    // Runs the event loop until the pass has ended (or a generous safety limit).
    void waitForEnd();
    // Scans with the open scanner, waits for the end of the pass and closes the scanner.
    void scanToEnd();
    // Sets an option of the open test device directly (its test switches).
    void setDeviceOption(const std::string& name, const std::string& value);
    // The files in the page folder, temporary ones included, sorted.
    std::vector<std::string> filesInFolder() const;

    TempDir m_dir;
    std::filesystem::path m_pages;
    std::unique_ptr<platform::CAcquira> m_scanner;
    EventLog m_log;
};

// Width, height, samples per pixel and bits per sample of a TIFF page.
struct TiffShape {
    int width = 0;
    int height = 0;
    int samples = 0;
    int bits = 0;
    friend bool operator==(const TiffShape&, const TiffShape&) = default;
};
std::optional<TiffShape> ReadTiffShape(const std::filesystem::path& file);

} // namespace orvello::test
