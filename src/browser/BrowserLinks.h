#pragma once

#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

namespace browser {

class PicViewLink;

// What the browser asks of the application controller, its bridge and the
// windows of later layers. The program connects them at start; until then
// (and in tests that leave a member empty): every media mode starts and
// ends, the printer offers no scan source, the printer check passes, no card
// can be opened, quitting is allowed, nothing else is open and the actions
// do nothing.
struct BrowserLinks {
    std::function<bool()> returnMain;
    std::function<bool(int mediaMode, int adfMode)> changeMediaMode;
    std::function<std::vector<int>()> readTabButtons; // source codes 11, 15 or 12, 13 of the printer
    std::function<bool()> checkMACAddress;
    std::function<bool()> applCanQuit;
    std::function<void(bool)> setMainMenuEnable;
    std::function<void()> raxelUIAction; // scan through the scanner driver's own dialog
    std::function<QWidget*()> mainWindow;
    std::function<void()> launchScannerSelector;
    std::function<void()> memCardUpdate; // opens the card import objects again
    std::function<void()> openGuidance;
    std::function<void()> applPrefDlog;
    std::function<void()> checkScanGuidance;
    std::function<bool()> pdfEditorVisible;
    std::function<QWidget*()> stitchWindow;
    std::function<QWidget*()> oneClickSettingsWindow;
    std::shared_ptr<PicViewLink> picView;
};

void SetBrowserLinks(BrowserLinks links);
const BrowserLinks& browserLinks();
// The picture-view manager, or one that does nothing.
PicViewLink& picViewLink();

// Each answers the link's default when the member is empty.
bool LinkReturnMain();
bool LinkChangeMediaMode(int mediaMode, int adfMode);
bool LinkCheckMACAddress();
bool LinkApplCanQuit();
bool LinkPdfEditorVisible();
QWidget* LinkWindow(const std::function<QWidget*()>& link);
void LinkRun(const std::function<void()>& action);

} // namespace browser
