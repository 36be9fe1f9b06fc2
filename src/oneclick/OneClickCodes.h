#pragma once

#include <QString>
#include <optional>
#include <vector>

// The vocabulary of one-click mode: task kinds, task-button codes, link
// types, panel events, kind masks and the per-code layout of the task
// settings dialog. Plain constants and pure functions.
namespace oneclick {

// The kind of a task; also its index in the table of twelve task records.
enum OneClickKind : int {
    kKindSave = 0,
    kKindPDF = 1,
    kKindMail = 2,
    kKindOCR = 3,
    kKindFilm = 4,
    kKindCustom = 5,
    kKindCopy = 6,
    kKindPhoto1 = 7,
    kKindPhoto2 = 8,
    kKindPrint = 9,
    kKindMonoPDF = 10,
    kKindFavoritePDF = 11,
};
inline constexpr int kNumKinds = 12;

// The task-button codes.
enum TaskButtonCode : int {
    kCodeSave = 31,
    kCodePDF = 32,
    kCodeMail = 33,
    kCodeFilm = 34,
    kCodeOCR = 35,
    kCodeCustom = 36,
    kCodeLegacySettings = 37,
    kCodeCopy = 41,
    kCodePhoto1 = 42,
    kCodePhoto2 = 43,
    kCodePrint = 44,
};

// Bit n stands for kind n; a kind outside 0-11 is in no mask.
inline constexpr unsigned kPDFKinds = 0xC02; // 1, 10, 11
inline constexpr unsigned kKindsHandingApplication = 0xDAA; // 1, 3, 5, 7, 8, 10, 11
inline constexpr unsigned kKindsNeedingApplication = 0x1A0; // 5, 7, 8 (and OCR when none was found)

bool KindInMask(int kind, unsigned mask);
inline bool IsPDFKind(int kind)
{
    return KindInMask(kind, kPDFKinds);
}

// The kind a task button starts; none for 37 and for codes outside 31-36 and 41-44.
std::optional<int> OneClickKindForButton(int buttonCode);

// The device's answer on its panel buttons: 2 none that can be linked, 7 seven, otherwise eight.
inline constexpr int kSevenPanelButtons = 7;

// The task buttons offered, in order: on a device without linkable panel
// buttons (isSFS 2) Save, PDF, Mail, Film (only when `filmOffered`: film
// without a feeder), OCR, Custom; on any other Save, Copy, Print, Mail, OCR,
// Photo1, Photo2, PDF.
std::vector<int> OneClickTabButtons(int isSFS, bool filmOffered);

// A device panel button's event, as the link type it starts (1 Copy, 2 Mail,
// 3 Photo, 4 PDF); the PDF events 64, 80, 96 and 112 are also handed to the
// PDF tab selection.
struct PanelEventLink {
    int linkType = 1;
    std::optional<int> pdfTabSelection;
};
PanelEventLink LinkTypeForPanelEvent(int event);

// The task button a link button of a given button type stands for.
int TaskCodeForLinkButtonType(int buttonType);

// The pending panel PDF button a PDF tab selection leaves: 96 → 2 (favourite),
// 80 → 1 (mono), 112 → -1 (finish, the tab stays), any other → 0 (colour).
int PushedKxButtonForPanelEvent(int event);
// The PDF tab to select for the event; none for 112.
std::optional<int> PdfTabForPanelEvent(int event);
// The kind a PDF tab edits (0 PDF, 1 MonoPDF, 2 FavoritePDF).
int KindForPdfTab(int tab);
// The code the continue sheet expects for a kind: 64, 80, 96, or 112 for any non-PDF kind.
int ContinueSheetCodeForKind(int kind);

// How the task settings dialog is laid out for a task-button code.
struct TaskLayout {
    int kind = 0;
    QString titleKey;
    QString headerKey;
    QString headerImage;
    int topTab = 1;
    int middleTab = 0;
    bool applicationArea = true;
    int windowHeight = 688;
    int topViewY = 395;
    int middleViewY = 198;
};
// The layout of a code; none for codes the dialog refuses (37-40 and
// anything outside 31-36 and 41-44). On a seven-button device the PDF task
// hides the top view, sizes the window to the PDF tab view's height + 296
// and takes its kind from `pdfTab`.
std::optional<TaskLayout> TaskLayoutForCode(int code, int isSFS = 2, int pdfTab = 0, int pdfTabViewHeight = 0);
inline constexpr int kPdfTabExtraHeight = 296;

} // namespace oneclick
