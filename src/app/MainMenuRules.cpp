/*
 * Turns a printer's abilities, a button code or a stored number into button codes, frames, view
 * modes and names, with no state kept between calls. AvailableMainWindowButtons() decides which
 * codes are offered; ButtonInfoName() and ViewModeForTaskButton() then tell what such a code shows
 * and which view it opens. Input outside the known values gives an empty result or a default, not
 * an error.
 */
#include "app/MainMenuRules.h"

#include <algorithm>
#include <array>
#include <utility>

namespace core {

// The order of the pushes is the order of the list: flatbed, film and a card slot give {11, 12,
// 13}. With a feeder as well the list is {11, 15, 13}, and the one-click list is then told that
// film is not offered.
AvailableButtons AvailableMainWindowButtons(const PrinterAbilities& printer)
{
    AvailableButtons buttons;
    bool filmOffered = false;
    if (printer.flatbed)
        buttons.readTabButtons.push_back(kButtonFlatbed);
    if (printer.feeder) {
        buttons.readTabButtons.push_back(kButtonFeeder);
    } else if (printer.film) {
        // A model with a feeder never offers film here.
        buttons.readTabButtons.push_back(kButtonFilm);
        filmOffered = true;
    }
    if (printer.numMemCardProductIDs > 0)
        buttons.readTabButtons.push_back(kButtonMemoryCard);

    buttons.oneClickTabButtons = oneclick::OneClickTabButtons(printer.isSFS, filmOffered);
    buttons.isSFS = printer.isSFS != 2;
    return buttons;
}

std::optional<int> ViewModeForTaskButton(int buttonCode)
{
    switch (buttonCode) {
    case kButtonFlatbed: return 0;
    case kButtonFeeder: return 1;
    case kButtonFilm: return 2;
    case kButtonMemoryCard: return 3;
    case kButtonMyBox: return 4;
    case kButtonFolder: return 5;
    case kButtonHistory: return 6;
    default: return std::nullopt;
    }
}

QString ButtonInfoName(int buttonCode, bool linkPage)
{
    struct Entry {
        int code;
        const char* page13;
        const char* page4;
    };
    // A null name means that the code has no button on that page: 41 has a name on page 4 only, 37
    // on pages 1 to 3 only.
    static constexpr Entry kEntries[] = {
        {11, "BInfo_Platen", nullptr},
        {15, "BInfo_ADF", nullptr},
        {12, "BInfo_Film", nullptr},
        {13, "BInfo_Card", nullptr},
        {14, "BInfo_Driver", nullptr},
        {21, "BInfo_MyBox", nullptr},
        {22, "BInfo_Folder", nullptr},
        {23, "BInfo_History", nullptr},
        {31, "BInfo_Save", "BInfo_MenuOneSave"},
        {32, "BInfo_PDF", "BInfo_MenuOnePDF"},
        {33, "BInfo_Mail", "BInfo_MenuOneMail"},
        {34, "BInfo_Film2", "BInfo_MenuOneFilm2"},
        {35, "BInfo_OCR", "BInfo_MenuOneOCR"},
        {36, "BInfo_Favorite", "BInfo_MenuOneFavorite"},
        {37, "BInfo_User", nullptr},
        {41, nullptr, "BInfo_MenuOneCopy"},
        {42, nullptr, "BInfo_MenuOnePhoto1"},
        {43, nullptr, "BInfo_MenuOnePhoto2"},
        {44, nullptr, "BInfo_MenuOnePrint"},
    };
    for (const Entry& entry : kEntries) {
        if (entry.code == buttonCode) {
            const char* name = linkPage ? entry.page4 : entry.page13;
            return name ? QString::fromLatin1(name) : QString();
        }
    }
    return {};
}

std::vector<QRect> OneClickButtonFrames(bool linkPage, int buttonCount)
{
    // The upper row comes first, as y grows upwards; the button count is not used for this page.
    if (linkPage) {
        std::vector<QRect> frames;
        for (const int y : {177, 30}) {
            for (const int x : {49, 181, 313, 445})
                frames.emplace_back(x, y, 120, 92);
        }
        return frames;
    }
    // Six frames come back whatever the count, those past the shown buttons lying at 0, 0. For
    // five, the lower two stand midway between the upper ones: (43 + 221) / 2 = 132.
    switch (buttonCount) {
    case 4:
        return {{36, 119, 131, 130}, {173, 119, 131, 130}, {310, 119, 131, 130}, {447, 119, 131, 130}, {0, 0, 131, 130},
            {0, 0, 131, 130}};
    case 5:
        return {{43, 181, 171, 130}, {221, 181, 171, 130}, {399, 181, 171, 130}, {132, 51, 171, 130},
            {310, 51, 171, 130}, {0, 0, 171, 130}};
    default:
        return {{43, 181, 171, 130}, {221, 181, 171, 130}, {399, 181, 171, 130}, {43, 51, 171, 130},
            {221, 51, 171, 130}, {399, 51, 171, 130}};
    }
}

QRect ImmediateScanBoxFrame(const std::vector<QRect>& shownButtonFrames, QSize boxSize)
{
    constexpr int kLeft = 16;
    // With no buttons the band is as high as the box, which then sits at y = 0. With the lowest
    // frame at 30, a box 20 high gets (30 - 20) / 2 = 5. Pass the shown frames only: one of the
    // spare frames at y = 0 would pull the box down to the bottom edge.
    int band = boxSize.height();
    if (!shownButtonFrames.empty()) {
        band = std::min_element(shownButtonFrames.begin(), shownButtonFrames.end(), [](const QRect& a, const QRect& b) {
            return a.y() < b.y();
        })->y();
    }
    return {kLeft, std::max(0, (band - boxSize.height()) / 2), boxSize.width(), boxSize.height()};
}

int FirstMainMenuTab(int pendingPanelEvent, int savedMainMenuNo)
{
    if (pendingPanelEvent != 0)
        return 2;
    // Any other saved value, such as 7 or -1, falls back to the scan tab.
    return savedMainMenuNo == 1 || savedMainMenuNo == 2 ? savedMainMenuNo : 0;
}

int BrowserViewModeAtStart(std::optional<int> stored, const PrinterAbilities& printer)
{
    if (!stored)
        return 0;
    switch (*stored) {
    // A stored feeder or film view opens only if the present printer has that unit; a stored card
    // view, 3, opens the first view instead.
    case 1: return printer.feeder ? 1 : 0;
    case 2: return printer.film ? 2 : 0;
    case 3: return 0;
    // The value comes from a file: anything the browser has no view for opens the first view.
    default: return *stored >= 0 && *stored <= 6 ? *stored : 0;
    }
}

QString HelpAnchor(bool browserIsKey, int viewMode, bool simplifiedVisible, int mainMenuNo)
{
    if (browserIsKey) {
        static const char* const kViewAnchors[] = {"RX_SCAN", "RX_ADF", "RX_FAU", "RX_MCS"};
        return QString::fromLatin1(viewMode >= 0 && viewMode < 4 ? kViewAnchors[viewMode] : "RX_VIEW");
    }
    if (simplifiedVisible)
        return QStringLiteral("RX_CLICK");
    static const char* const kMainAnchors[] = {"RX_MAIN1", "RX_MAIN2", "RX_MAIN3"};
    return mainMenuNo >= 0 && mainMenuNo < 3 ? QString::fromLatin1(kMainAnchors[mainMenuNo]) : QString();
}

} // namespace core
