#pragma once

#include <QDialog>
#include <array>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QWidget;

namespace uikit {
struct PopupState;
} // namespace uikit

namespace preferences {

class mfpApplPrefDelegate;
struct TextModel;
struct ControlModel;

// The preferences panel: a thin view over the controller. Every control
// mirrors a model of the controller's tabs and hands the user's choices back
// to it; the device-button and link tabs come and go with the printer.
class ApplPrefDialog : public QDialog {
    Q_OBJECT
public:
    explicit ApplPrefDialog(mfpApplPrefDelegate& controller, QWidget* parent = nullptr);

    // Shows what the controller's models hold now.
    void refresh();

    void accept() override;
    void reject() override;

    QTabWidget* tabView() const { return mTabView; }

private:
    void buildBasicTab(QWidget* tab);
    void buildButtonTab(QWidget* tab);
    void buildLinkTab(QWidget* tab);
    void syncTabs();
    // Runs `change` on the controller and shows the result.
    template <typename Change> void act(Change change);
    static void mirror(QComboBox* box, const uikit::PopupState& model);
    static void mirror(QLabel* label, const TextModel& model);
    static void mirror(QPushButton* button, const ControlModel& model);
    static void mirror(QCheckBox* box, const ControlModel& model);
    QString chooseFolder(const QString& start);

    mfpApplPrefDelegate& m_controller;
    bool m_refreshing = false;

    QTabWidget* mTabView;
    QWidget* mBasicTab;
    QWidget* mColorButtonTab;
    QWidget* mMonoButtonTab;
    QPushButton* mOK;
    QPushButton* mCancel;

    // Basic tab.
    QLabel* mDestPathText;
    QLabel* mTempPathField;
    QComboBox* mPrinterPop;
    QLabel* mPrinterNameST;
    QGroupBox* mApplFrame;
    std::array<QLabel*, 5> mRowTitles {};
    std::array<QLabel*, 5> mRowTexts {};
    QLabel* mAPPL_Mail_Title;
    QComboBox* mMailerPop;
    QPushButton* mSelectMailAppButton;
    QLabel* mAPPL_PDF_Title;
    QLabel* mAPPL_PDF;
    QPushButton* mLaunchSCSelectorBtn;

    // Device-button tab.
    QComboBox* mButtonKindPop;
    QRadioButton* mAutoSaveRadio;
    QRadioButton* mAskRadio;
    QLabel* mOPTextField;
    std::array<QLabel*, 3> mOPTexts {}; // labels of folder, name and file type
    QPushButton* mReferButton;
    QCheckBox* mSaveTodayFolderChk;
    QComboBox* mSaveNameCombo;
    QComboBox* mSaveFileTypePop;
    QPushButton* mOPChangeSetting;
    QLabel* mMailLimit_Title;
    QComboBox* mMailLimit_pop;
    QLabel* mOPAppPop_Title;
    QComboBox* mOPAppPop;
    QComboBox* mSCTypePop;
    QPushButton* mSCDetailBtn;
    QComboBox* mSC_ResolutionPop;
    QLabel* mSCType_Title;
    QLabel* mSCResolution_Title;
    QLabel* mSCSize_Title;
    QComboBox* mSC_SizePop;
    QCheckBox* mHigh_Speed_CropChk;

    // Link tab.
    std::array<QLabel*, 4> mSFSPopTitles {};
    std::array<QComboBox*, 4> mSFSPopups {};
    QCheckBox* mCloseFromKXScanCK;
    QPushButton* mSFS_SetDefault;
};

} // namespace preferences
