#pragma once

#include "platform/foundation/AlertPresenter.h"
#include "scanning/merge/MergeOpener.h"
#include "scanning/merge/mfpMergeWindowController.h"
#include "support/TempDir.h"

#include <QColor>
#include <QImage>
#include <QSize>
#include <QStringList>
#include <deque>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <vector>

namespace orvello::test {

// One pass of the scripted scanner: the page it writes (none: a pass that
// ends without a page) and how it ends.
struct ScriptedHalf {
    std::optional<QColor> colour; // a plain page of this colour
    QSize size {200, 280};
    int end = 4; // ScanEventDone
    bool garbage = false; // a page file that cannot be read
};

// A stitch window opened the way the document and photo controller opens
// it, over a scanner that writes JPEG pages and reports them from the event
// loop; the opener's callback forwards them as that controller does while a
// stitch is under way.
class StitchWindowTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // scanBusy set, the window shown, the opener handed over.
    void open(bool oneClick = false);
    // Queues a pass, presses Next and runs the event loop until the scanner was closed again.
    void scanHalf(const ScriptedHalf& half);
    // Both halves of one colour each: left red, right blue.
    void scanBothHalves();
    void runUntil(const std::function<bool()>& done, int milliseconds = 5000);
    QStringList alertKeys() const;
    static std::vector<std::string> files(const std::filesystem::path& folder);

    static int Callback(int imageID, int event, void* data, void* context);

    TempDir m_dir;
    std::filesystem::path m_pages;
    std::unique_ptr<scanning::merge::mfpMergeWindowController> m_window;
    std::shared_ptr<platform::ScriptedAlertPresenter> m_alerts;
    int m_origin = 2;

    // The scanner.
    std::deque<ScriptedHalf> m_passes;
    int m_openResult = 0;
    platform::OSErr m_scanResult = 0;
    int m_opened = 0;
    int m_closed = 0;
    int m_pageNumber = 0;
    bool m_passRunning = false;

    // What reached the opener.
    struct HandedOver {
        QSize imageSize;
        int imageID;
        platform::FSSpec spec;
    };
    std::vector<HandedOver> m_pagesHandedOver;
    std::vector<int> m_runEnds;
    std::vector<bool> m_cancelingAtEnd;
    // What the window reported: true as a stitch began, false as it ended.
    std::vector<bool> m_stitchRunning;
};

} // namespace orvello::test
