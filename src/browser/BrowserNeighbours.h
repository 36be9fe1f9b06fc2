#pragma once

#include <memory>
#include <vector>

class QWidget;

namespace browser {

class BrowserController;
class PicViewLink;

// The application controller as the browser's mode switches ask it.
class BrowserApplication {
public:
    virtual ~BrowserApplication() = default;
    // Ends the media mode the browser runs; false when it could not be ended.
    virtual bool returnMain() = 0;
    // Starts a media mode for the browser; false when it could not start.
    virtual bool changeMediaMode(int mediaMode, int adfMode) = 0;
    // The current printer's scan sources: codes 11, 15 or 12, 13.
    virtual std::vector<int> readTabButtons() = 0;
    // Whether the current printer answers, once the look for scanners is over.
    virtual bool checkMACAddress() = 0;
    // Opens the memory card's import objects again.
    virtual void memCardUpdate() = 0;
    // Whether the program may end as the browser's window closes.
    virtual bool applCanQuit() = 0;
};

// The program's other windows, as the browser's return, input gate and
// left-mouse switch look at them. Each is null while it is not made.
class BrowserOtherWindows {
public:
    virtual ~BrowserOtherWindows() = default;
    virtual QWidget* mainWindow() = 0;
    virtual QWidget* stitchWindow() = 0;
    virtual QWidget* oneClickSettingsWindow() = 0;
    virtual bool pdfEditorVisible() = 0;
};

// What the browser is given when it is made.
struct BrowserNeighbours {
    BrowserApplication& application;
    BrowserOtherWindows& windows;
    PicViewLink& picView;
};

// Makes the program's one browser, with its neighbours and its reports
// connected, when it is first needed.
class BrowserMaker {
public:
    virtual ~BrowserMaker() = default;
    virtual std::unique_ptr<BrowserController> makeBrowser() = 0;
};

} // namespace browser
