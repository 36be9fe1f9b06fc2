#pragma once

#include "core/settings/ScanRecords.h"
#include "preferences/ControlModels.h"
#include "preferences/PrefSession.h"

#include <QObject>
#include <QStringList>
#include <QTimer>
#include <array>
#include <functional>
#include <vector>

namespace platform {
class ModelDescription;
}

namespace preferences {

// The document types the device-button tab offers for an operation, in the
// printer database's order (operation 1 never offers types 1 and 2; only
// types 0 to 3 are offered; the film operation takes the list as it is), and
// the database's default type (-1 when it gives no list).
std::vector<int> OfferedDocumentTypes(const platform::ModelDescription& database, int operation, int* defaultType);

// File kinds of the device-button settings.
enum FileKind : int { kKindJPEG = 0, kKindTIFF = 1, kKindPICT = 2, kKindPDF = 3, kKindMultiPagePDF = 4 };

// One position of the file-type pop-up: its file kind and the slot of
// `supportFileTypes` it stands for.
struct FileTypeChoice {
    int kind = 0;
    int slot = 0;
};

// The device-button tab: which operation each panel-button event runs
// (save, PDF, mail or an application), where and how it saves, and the scan
// settings of that operation. It edits push type 0 of the session's working
// device-button settings.
class DeviceButtonTab {
public:
    // The operations in the order the event pop-up lists them.
    static const std::array<int, 13>& operationOrder();
    // 0 save, 1 PDF (both the save column), 2 mail, 3 application; the film operation saves.
    static int operationKind(int operation);
    static QString mGetFileTypeString(platform::OSType code);

    explicit DeviceButtonTab(PrefSession& session);

    // The record of the current operation.
    core::ScanActionInfo& current();
    int currentOperation() const;

    // Operation area.
    void mInitPushButtonSettingTab();
    bool mAct_SelectBtnEventPop(int position);
    void mInitOperationSetting(int operation);
    void mAct_OPChangeRadioBtn(int row);
    void cancelRadioButton();
    void mSetManualSaveMode(bool ask);
    // The folder the user picked for the current operation (after the open panel).
    bool mAct_ReferButton(const QString& chosenFolder);
    void mAct_SaveTodayFolderChk(bool on);
    bool mCheckSavePath();
    QStringList mGetFileNameList();
    void mSaveFileNames(bool ask);
    void mInitSaveName();
    void fileTypeChosen(int position); // pop-up tag 3
    void mailSizeChosen(int position); // pop-up tag 4
    void mAct_OPChangeSetting();
    void mAct_OPAppPop(int position);
    bool chkLinkJpeg(int applicationIndex, int fileKind);
    bool chkAppLink(int applicationIndex, int sizeCode);
    bool mCheckPictLimit(int sizeCode, int resolution, int fileTypePosition);
    // The record's file kinds (at most three) and its current kind.
    static std::vector<FileTypeChoice> mGetSupportFiles(const core::ScanActionInfo& record, int* currentKind);

    // Scan area.
    void mInitScanSetting(int operation);
    void mAct_SCTypePop(int position);
    void sizeChosen(int position); // pop-up tag 1
    void resolutionChosen(int position); // pop-up tag 2
    void customSizeWindow();
    void mAct_SCChangeSetting();
    void mAct_HiSpeedNetworkChk(bool on);
    void mSetHispeedLimit(core::ScanPref& scanPref);

    // What the tab shows.
    uikit::PopupState eventPopup;
    bool saveModeVisible = true;
    int saveModeRow = 1; // 0 save without asking, 1 ask
    int saveModeSpacing = 118;
    TextModel operationTitle;
    ControlModel settingsButton;
    int fileSettingsY = 68;
    TextModel appTitle, appHeading;
    uikit::PopupState appPopup;
    TextModel mailLimitTitle;
    uikit::PopupState mailSizePopup;
    std::array<TextModel, 5> fileLabels; // L1, L2, L3, R1, R2
    TextModel folderText;
    uikit::PopupState nameCombo; // the recent names; `nameText` is what is typed
    QString nameText;
    uikit::PopupState fileTypePopup;
    ControlModel todayCheck;
    ControlModel referButton;
    ControlModel highSpeedCrop;

    TextModel scanTitle, typeTitle, resolutionTitle, sizeTitle, sizeText;
    uikit::PopupState typePopup, resolutionPopup, sizePopup;
    ControlModel detailButton;

    // Position tables: pop-up position to operation, application index, file
    // kind, document type, resolution and size code.
    std::vector<int> pushScanPopToBtnEvent;
    std::vector<int> kindPopIndex2AppOSType;
    std::vector<FileTypeChoice> extPopList;
    std::vector<int> kindPopIndex2ScanType;
    std::vector<int> rezPopList;
    std::vector<int> sizePopList;
    int currentOPAppPopIndex = -1;
    int currentSCPopIndex = -1;
    int scanResPopCurrent = -1;
    int scanSizePopCurrent = -1;
    // Set when a refused automatic save is to fall back to asking (after 0.1 s).
    bool radioFallbackPending = false;
    // Set when a refused file name wants the name field focused.
    bool nameFocusRequested = false;
    // Told when the tab changed by itself (the delayed fall-back to asking).
    std::function<void()> onChanged;

private:
    void fillMailApplications(core::ScanActionInfo& record);
    void fillApplications(core::ScanActionInfo& record);
    void mGetSupportTypes(core::ScanActionInfo& record);
    void mSetLimitSizePop(const core::ScanActionInfo& record);
    void showDestination();
    void mSetResPop(core::ScanActionInfo& record, int sheetType);
    void mSetSizePop(core::ScanActionInfo& record, int sheetType);
    int storedFileTypeSlot(const core::ScanActionInfo& record) const;
    int fileKindAt(int position) const;
    bool highSpeedListsInUse() const;
    QString discLabelName() const;
    core::ScanTypeInfo& currentTypeInfo();

    PrefSession& m_session;
    QObject m_timerContext;
};

} // namespace preferences
