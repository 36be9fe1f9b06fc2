#pragma once

#include "platform/classic/PascalString.h"
#include "platform/kickora/Kickora.h"
#include "platform/setora/ModelDescription.h"
#include "preferences/ControlModels.h"
#include "preferences/PrefSession.h"

#include <array>
#include <optional>
#include <span>
#include <vector>

namespace preferences {

// Rows of the applications the program hands pictures to.
enum ApplRowIndex : int { kRowPhotoPrint, kRowAlbum, kRowDiscLabel, kRowPhotoEdit, kRowOCR, kNumPurposeRows };

inline constexpr int kApplRowHeight = 23;

struct ApplRow {
    TextModel title;
    TextModel text;
    bool visible = true;
    int raise = 0; // points the row moved up from its laid-out place
};

// A printer of the printer pop-up.
struct PrinterChoice {
    platform::Str255 printerName;
    platform::Str255 dbFileName;
};

// The basic settings tab: the automatic save folder, the scan temporary
// folder, the printer, the applications the program hands pictures to (shown,
// not edited) and the mail application.
class BasicTab {
public:
    explicit BasicTab(PrefSession& session);

    bool mInitBaseSettingTab();
    // Rows from the launch object's applications; answers the total shift.
    float mSetUpApplItemsInfo();
    // Rows from the printer database's list of a newly chosen printer.
    void setUpApplItemsFromDatabase(std::span<const platform::DBApplInfo> appList);
    // The folders picked in the open panel; false (after the check's alert) when refused.
    bool mAct_SelectFolder(const QString& chosenFolder);
    bool mAct_SelectTempFolder(const QString& chosenFolder);
    // Runs the mail-application list editor on the working list.
    void mAct_SelectMailAppl();
    void mSetDestPathText(const QString& path);
    void mSetTempPathText(const QString& path);

    // The chosen printer, when the pop-up has one.
    std::optional<PrinterChoice> selectedPrinter() const;
    // The identifier of the chosen mail application (-1 none).
    int chosenMailApplication() const;
    int mailApplEntry() const { return m_applH ? int(m_applH->size()) : 0; }
    const std::optional<platform::MailApplList>& workingMailList() const { return m_applH; }

    TextModel destPath, tempPath;
    uikit::PopupState printerPopup;
    TextModel printerName;
    std::vector<PrinterChoice> printers; // per position of the printer pop-up
    QString curPrinterName; // the title of the printer last accepted
    std::array<ApplRow, kNumPurposeRows> rows;
    ApplRow mailRow;
    ApplRow pdfRow;
    int boxShrink = 0;
    uikit::PopupState mailPopup;
    ControlModel scannerSelectorButton;
    int mMailApplKind = -1;
    bool mNowSelectingMailApp = false;

private:
    bool takeFolder(const QString& chosenFolder, QString& workingPath, TextModel& shown);
    void fillPrinters();
    void fillMailPopup();
    // Items for the working list, selecting the entry of `wanted`; answers whether one matched.
    bool addMailItems(int wanted);
    void placeRows(const std::array<std::optional<QString>, kNumPurposeRows>& texts, bool setPdfText);

    PrefSession& m_session;
    std::optional<platform::MailApplList> m_applH;
    std::vector<int> m_mailPopupToEntry;
};

} // namespace preferences
