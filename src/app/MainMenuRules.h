#pragma once

#include "oneclick/OneClickCodes.h"

#include <QRect>
#include <QString>
#include <optional>
#include <vector>

// The rules of the main-menu window that do not need a window: which task
// buttons a printer offers, where they go, what a code or a panel event means.
namespace core {

// Scan-mode task buttons.
enum MainMenuButtonCode {
    kButtonFlatbed = 11,
    kButtonFilm = 12,
    kButtonMemoryCard = 13,
    kButtonDriverDialog = 14,
    kButtonFeeder = 15,
    kButtonMyBox = 21,
    kButtonFolder = 22,
    kButtonHistory = 23,
};

// One-click task buttons.
enum OneClickButtonCode {
    kOneClickSave = 31,
    kOneClickPDF = 32,
    kOneClickMail = 33,
    kOneClickFilm = 34,
    kOneClickOCR = 35,
    kOneClickFavorite = 36,
    kOneClickCustomSettings = 37,
    kOneClickCopy = 41,
    kOneClickPhoto1 = 42,
    kOneClickPhoto2 = 43,
    kOneClickPrint = 44,
};

// What the current printer can do, as the printer database answers it.
struct PrinterAbilities {
    bool flatbed = false;
    bool feeder = false;
    bool film = false;
    int numMemCardProductIDs = 0;
    int isSFS = 2; // 2: no linkable panel buttons; 7: seven; otherwise eight
};

struct AvailableButtons {
    std::vector<int> readTabButtons; // "ReadTabButtonsKey"
    std::vector<int> oneClickTabButtons; // "OneClickTabButtonsKey"
    bool isSFS = false; // "IsSFS"
};

AvailableButtons AvailableMainWindowButtons(const PrinterAbilities& printer);

// The one-click codes live with the one-click mode.
using oneclick::LinkTypeForPanelEvent;
using oneclick::OneClickKindForButton;
using oneclick::PanelEventLink;
using oneclick::TaskCodeForLinkButtonType;

// The browser view mode a scan or browse task button opens; none for others.
std::optional<int> ViewModeForTaskButton(int buttonCode);

// The button information list of a button code, on page 1–3 or on page 4.
// Empty: the button gets none (hidden and disabled).
QString ButtonInfoName(int buttonCode, bool linkPage);

// Frames of the one-click buttons (page coordinates, origin lower left):
// page 3 for 4, 5 or 6 buttons, page 4 always eight places.
std::vector<QRect> OneClickButtonFrames(bool linkPage, int buttonCount);

// The frame of a one-click page's scan-at-once box of `boxSize` (page
// coordinates, origin lower left): at the page's left, in the middle of the
// band below the lowest of the shown buttons' frames.
QRect ImmediateScanBoxFrame(const std::vector<QRect>& shownButtonFrames, QSize boxSize);

// The main-menu tab shown first: one-click while a panel-button event waits,
// else the saved choice (1 browse, 2 one-click, otherwise scan).
int FirstMainMenuTab(int pendingPanelEvent, int savedMainMenuNo);

// The browser view mode opened at start instead of the main-menu window,
// from the stored "BrowserViewMode".
int BrowserViewModeAtStart(std::optional<int> stored, const PrinterAbilities& printer);

// The help anchor for what is on screen: the browser's view mode while the
// browser is the key window, else the simplified window, else the main-menu
// tab. Empty: the help book without an anchor.
QString HelpAnchor(bool browserIsKey, int viewMode, bool simplifiedVisible, int mainMenuNo);

} // namespace core
