/*
 * Translates between the numberings of one-click mode and describes the settings dialog for each
 * task button. The functions keep no state, so they can be called in any order. A PDF panel event
 * passes through several of them: it gives link type 4, then a PDF tab, then a task kind, and
 * ContinueSheetCodeForKind leads from that kind back to the event. Inputs outside the tables get a
 * default in some functions and an empty optional in others.
 */
#include "oneclick/OneClickCodes.h"

#include <array>
#include <utility>

namespace oneclick {

bool KindInMask(int kind, unsigned mask)
{
    // The range is tested before the shift, since shifting by a negative or too large count is
    // undefined. Kind 10 in 0xC02: shifted right by 10 this gives 3, whose lowest bit is set, so
    // it is in the mask.
    return kind >= 0 && kind < kNumKinds && ((mask >> kind) & 1U) != 0;
}

std::optional<int> OneClickKindForButton(int buttonCode)
{
    // The kind cannot be computed from the code: 34 is Film with kind 4, while 35 is OCR with kind
    // 3. The PDF button gives only kKindPDF; the mono and favourite kinds come from KindForPdfTab.
    static constexpr std::array<std::pair<int, int>, 10> kKinds {{
        {kCodeSave, kKindSave},
        {kCodePDF, kKindPDF},
        {kCodeMail, kKindMail},
        {kCodeFilm, kKindFilm},
        {kCodeOCR, kKindOCR},
        {kCodeCustom, kKindCustom},
        {kCodeCopy, kKindCopy},
        {kCodePhoto1, kKindPhoto1},
        {kCodePhoto2, kKindPhoto2},
        {kCodePrint, kKindPrint},
    }};
    for (const auto& [code, kind] : kKinds) {
        if (code == buttonCode)
            return kind;
    }
    return std::nullopt;
}

std::vector<int> OneClickTabButtons(int isSFS, bool filmOffered)
{
    // Any answer but 2 gets the eight-button list, and `filmOffered` has no effect there.
    if (isSFS != 2)
        return {kCodeSave, kCodeCopy, kCodePrint, kCodeMail, kCodeOCR, kCodePhoto1, kCodePhoto2, kCodePDF};
    std::vector<int> buttons {kCodeSave, kCodePDF, kCodeMail};
    if (filmOffered)
        buttons.push_back(kCodeFilm);
    buttons.push_back(kCodeOCR);
    buttons.push_back(kCodeCustom);
    return buttons;
}

PanelEventLink LinkTypeForPanelEvent(int event)
{
    switch (event) {
    case 2:
    case 32: return {3, std::nullopt};
    case 4:
    case 48: return {2, std::nullopt};
    // Starts PDF like the four events below, but without choosing a tab.
    case 3: return {4, std::nullopt};
    case 64:
    case 80:
    case 96:
    // The event is passed on unchanged, as PdfTabForPanelEvent expects the event and not a tab
    // number.
    case 112: return {4, event};
    default: return {1, std::nullopt};
    }
}

// Types 1 to 8 follow the order of the eight-button list in OneClickTabButtons: 4 is its fourth
// entry, Mail. Type 1 and unknown types give Save.
int TaskCodeForLinkButtonType(int buttonType)
{
    switch (buttonType) {
    case 2: return kCodeCopy;
    case 3: return kCodePrint;
    case 4: return kCodeMail;
    case 5: return kCodeOCR;
    case 6: return kCodePhoto1;
    case 7: return kCodePhoto2;
    case 8: return kCodePDF;
    default: return kCodeSave;
    }
}

int PushedKxButtonForPanelEvent(int event)
{
    switch (event) {
    case 96: return 2;
    case 80: return 1;
    case 112: return -1;
    default: return 0;
    }
}

std::optional<int> PdfTabForPanelEvent(int event)
{
    // The -1 for event 112 is a signal and not a tab, so it becomes an empty optional here. Event
    // 64 gives 0, which is a real tab.
    const int pushed = PushedKxButtonForPanelEvent(event);
    return pushed < 0 ? std::nullopt : std::optional<int>(pushed);
}

int KindForPdfTab(int tab)
{
    switch (tab) {
    case 1: return kKindMonoPDF;
    case 2: return kKindFavoritePDF;
    default: return kKindPDF;
    }
}

// Reverses the way from event to kind: event 80 selects tab 1, tab 1 edits kKindMonoPDF, and that
// kind gives 80 again.
int ContinueSheetCodeForKind(int kind)
{
    switch (kind) {
    case kKindPDF: return 64;
    case kKindMonoPDF: return 80;
    case kKindFavoritePDF: return 96;
    default: return 112;
    }
}

std::optional<TaskLayout> TaskLayoutForCode(int code, int isSFS, int pdfTab, int pdfTabViewHeight)
{
    // Sets only the kind and the texts. Tabs, height and positions keep the defaults of TaskLayout
    // unless a case below changes them, so Save, Film, Custom and both Photo tasks share one
    // geometry.
    auto layout = [](int kind, const char* title, const char* header, const char* image) {
        TaskLayout l;
        l.kind = kind;
        l.titleKey = QString::fromLatin1(title);
        l.headerKey = QString::fromLatin1(header);
        l.headerImage = QString::fromLatin1(image);
        return l;
    };
    TaskLayout l;
    switch (code) {
    case kCodeSave: return layout(kKindSave, "IDS_ONECLICK_MSG_52", "IDS_ONECLICK_DLG_MSG_4", "SaveDlogIcon1");
    case kCodePDF:
        l = layout(kKindPDF, "IDS_ONECLICK_MSG_55", "IDS_ONECLICK_DLG_MSG_5", "Backgrownd_PDF");
        // `pdfTab` and `pdfTabViewHeight` matter only here. With tab 2 and a view height of 400,
        // the kind is kKindFavoritePDF and the window is 696 high; on other devices PDF keeps the
        // default layout.
        if (isSFS == kSevenPanelButtons) {
            l.kind = KindForPdfTab(pdfTab);
            l.topTab = -1; // the top view is hidden
            l.middleTab = 1;
            l.windowHeight = pdfTabViewHeight + kPdfTabExtraHeight;
        }
        return l;
    case kCodeMail:
        l = layout(kKindMail, "IDS_ONECLICK_MSG_56", "IDS_ONECLICK_DLG_MSG_6", "MailDlogIcon");
        l.middleTab = 4;
        l.windowHeight = 669;
        l.topViewY = 376;
        return l;
    case kCodeFilm: return layout(kKindFilm, "IDS_ONECLICK_MSG_57", "IDS_ONECLICK_DLG_MSG_7", "Backgrownd_Film");
    case kCodeOCR:
        l = layout(kKindOCR, "IDS_ONECLICK_MSG_58", "IDS_ONECLICK_DLG_MSG_9", "Backgrownd_OCR");
        l.middleTab = 5;
        l.windowHeight = 641;
        l.topViewY = 348;
        return l;
    case kCodeCustom: return layout(kKindCustom, "IDS_ONECLICK_MSG_59", "IDS_ONECLICK_DLG_MSG_8", "Backgrownd_Custom");
    case kCodeCopy:
        l = layout(kKindCopy, "IDS_ONECLICK_MSG_53", "IDS_ONECLICK_DLG_MSG_10", "Backgrownd_Copy");
        l.topTab = 3;
        l.middleTab = 3;
        // Copy and Print have no application area, and each sets its own height and view
        // positions.
        l.applicationArea = false;
        l.windowHeight = 577;
        l.topViewY = 238;
        l.middleViewY = 108;
        return l;
    case kCodePhoto1: return layout(kKindPhoto1, "IDS_ONECLICK_MSG_60", "IDS_ONECLICK_DLG_MSG_8", "Backgrownd_Photo");
    case kCodePhoto2: return layout(kKindPhoto2, "IDS_ONECLICK_MSG_61", "IDS_ONECLICK_DLG_MSG_8", "Backgrownd_Photo");
    case kCodePrint:
        l = layout(kKindPrint, "IDS_ONECLICK_MSG_54", "IDS_ONECLICK_DLG_MSG_11", "Backgrownd_Print");
        l.topTab = 2;
        l.middleTab = 2;
        l.applicationArea = false;
        l.windowHeight = 419;
        l.topViewY = 112;
        l.middleViewY = 108;
        return l;
    default: return std::nullopt;
    }
}

} // namespace oneclick
