/*
 * Shows the preferences dialog as a thin view over the controller's tab models. The widgets are
 * built once, and refresh copies texts, items, visibility and enabled state into them through the
 * mirror overloads. User actions go the other way: a signal handler changes the model, in most
 * cases through act, which then refreshes the whole dialog because one choice can alter other
 * controls. m_refreshing breaks the loop, since filling a widget can send the same signals as a
 * user does. accept and reject leave the outcome to the controller's ok and cancel.
 */
#include "preferences/ApplPrefDialog.h"

#include "platform/foundation/StringTable.h"
#include "preferences/mfpApplPrefDelegate.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QVBoxLayout>

namespace preferences {

namespace {

using platform::LocalizedString;

} // namespace

ApplPrefDialog::ApplPrefDialog(mfpApplPrefDelegate& controller, QWidget* parent)
    : QDialog(parent)
    , m_controller(controller)
{
    setObjectName(QStringLiteral("mDialog"));
    setWindowTitle(platform::LocalizedString("IDS_SUB_MSG_3"));
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    mTabView = new QTabWidget(this);
    mTabView->setObjectName(QStringLiteral("mTabView"));
    layout->addWidget(mTabView);
    mBasicTab = new QWidget;
    mColorButtonTab = new QWidget(this);
    mMonoButtonTab = new QWidget(this);
    buildBasicTab(mBasicTab);
    buildButtonTab(mColorButtonTab);
    buildLinkTab(mMonoButtonTab);
    mTabView->addTab(mBasicTab, platform::LocalizedString("IDS_SET1_MSG_2"));
    // Connected only after the first tab is in place. Adding a tab to an empty QTabWidget emits
    // currentChanged, and the controller should not take that for a choice by the user.
    connect(mTabView, &QTabWidget::currentChanged, this, [this](int index) { m_controller.tabViewDidSelect(index); });

    auto* buttons = new QDialogButtonBox(this);
    mOK = buttons->addButton(platform::LocalizedString("IDS_SET1_MSG_14"), QDialogButtonBox::AcceptRole);
    mCancel = buttons->addButton(platform::LocalizedString("IDS_SET1_MSG_13"), QDialogButtonBox::RejectRole);
    mOK->setObjectName(QStringLiteral("mOK"));
    mCancel->setObjectName(QStringLiteral("mCancel"));
    mOK->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &ApplPrefDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &ApplPrefDialog::reject);
    layout->addWidget(buttons);

    // Links the controller back to this dialog. The modelsChanged connection ends by itself when
    // the dialog is destroyed; the panel pointer and the callback are plain and hold only while
    // the dialog lives. Nothing is filled in here, so the model-driven fields stay blank until the
    // first refresh.
    m_controller.session().panel = this;
    m_controller.buttonTab().onChanged = [this] { refresh(); };
    connect(&m_controller, &mfpApplPrefDelegate::modelsChanged, this, &ApplPrefDialog::refresh);
}

// Runs a user's change on the model and then shows the result. While refresh is filling the
// widgets the call is dropped; otherwise a setChecked made there would come back as a user action
// and start another refresh. The change runs before act returns, so the lambdas passed in may
// capture locals by reference.
template <typename Change> void ApplPrefDialog::act(Change change)
{
    if (m_refreshing)
        return;
    change();
    refresh();
}

// An empty string means that the user cancelled, and callers then leave the model alone.
QString ApplPrefDialog::chooseFolder(const QString& start)
{
    QFileDialog dialog(this, QString(), start);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

void ApplPrefDialog::buildBasicTab(QWidget* tab)
{
    auto* layout = new QVBoxLayout(tab);
    auto* head =
        new QLabel(platform::LocalizedString("IDS_SET1_MSG_15").arg(platform::LocalizedString("IDS_TITLE_MSG")), tab);
    head->setWordWrap(true);
    layout->addWidget(head);

    auto* folders = new QFormLayout;
    // Builds one folder line. The field is taken as a reference to the member pointer, so the new
    // label ends up in mDestPathText or mTempPathField, where refresh finds it. The handler is an
    // auto parameter because each row passes a lambda of its own type.
    auto folderRow = [&](const char* titleKey, QLabel*& field, const char* tipKey, auto pick) {
        field = new QLabel(tab);
        field->setTextInteractionFlags(Qt::TextSelectableByMouse);
        auto* button = new QPushButton(platform::LocalizedString("IDS_SET1_MSG_5"), tab);
        button->setToolTip(platform::LocalizedString(tipKey));
        connect(button, &QPushButton::clicked, this, pick);
        auto* row = new QHBoxLayout;
        row->addWidget(field, 1);
        row->addWidget(button);
        folders->addRow(platform::LocalizedString(titleKey), row);
    };
    folderRow("IDS_SET1_MSG_4", mDestPathText, "IDS_SET2_MSG_2", [this] {
        // The picker runs outside act, so cancelling it causes neither a change nor a refresh. It
        // starts from the folder held in the session, which makes a second pick begin at the place
        // the session currently names.
        const QString folder = chooseFolder(m_controller.session().newDestDir);
        if (!folder.isEmpty())
            act([&] { m_controller.basicTab().mAct_SelectFolder(folder); });
    });
    folderRow("IDS_PREFERNCE_MSG_1", mTempPathField, "IDS_ORVEX_MSG_62", [this] {
        const QString folder = chooseFolder(m_controller.session().newTempDir);
        if (!folder.isEmpty())
            act([&] { m_controller.basicTab().mAct_SelectTempFolder(folder); });
    });
    layout->addLayout(folders);

    auto* printerBox = new QGroupBox(platform::LocalizedString("STR_APPL_PREF_DLOG_TITLE_PRINTER_AREA"), tab);
    auto* printerRow = new QHBoxLayout(printerBox);
    printerRow->addWidget(new QLabel(platform::LocalizedString("IDS_SET1_MSG_3"), printerBox));
    mPrinterPop = new QComboBox(printerBox);
    mPrinterPop->setObjectName(QStringLiteral("mPrinterPop"));
    mPrinterNameST = new QLabel(printerBox);
    printerRow->addWidget(mPrinterPop, 1);
    printerRow->addWidget(mPrinterNameST, 1);
    mLaunchSCSelectorBtn = new QPushButton(printerBox);
    printerRow->addWidget(mLaunchSCSelectorBtn);
    // QComboBox emits activated only for a choice made by the user, even if the same entry is
    // picked again, and not when refresh sets the index.
    connect(mPrinterPop, &QComboBox::activated, this,
        [this](int index) { act([&] { m_controller.mAct_PrinterPop(index); }); });
    // Called without act, so this handler does not refresh; any update of the dialog has to come
    // through modelsChanged or onChanged.
    connect(mLaunchSCSelectorBtn, &QPushButton::clicked, this, [this] { m_controller.mAct_LaunchScannerSelector(); });
    layout->addWidget(printerBox);

    mApplFrame = new QGroupBox(platform::LocalizedString("IDS_SET1_MSG_6"), tab);
    auto* rows = new QGridLayout(mApplFrame);
    // The mail and PDF lines below sit at the fixed grid rows 5 and 6, so mRowTitles may hold at
    // most five entries. A sixth would land in the same cells as the mail line.
    for (std::size_t i = 0; i < mRowTitles.size(); ++i) {
        mRowTitles[i] = new QLabel(mApplFrame);
        mRowTexts[i] = new QLabel(mApplFrame);
        rows->addWidget(mRowTitles[i], int(i), 0);
        rows->addWidget(mRowTexts[i], int(i), 1, 1, 2);
    }
    mAPPL_Mail_Title = new QLabel(mApplFrame);
    mMailerPop = new QComboBox(mApplFrame);
    mMailerPop->setObjectName(QStringLiteral("mMailerPop"));
    mSelectMailAppButton = new QPushButton(platform::LocalizedString("IDS_SET1_MSG_5"), mApplFrame);
    connect(mSelectMailAppButton, &QPushButton::clicked, this,
        [this] { act([&] { m_controller.basicTab().mAct_SelectMailAppl(); }); });
    // The index goes straight into the model; the refresh that follows in act then selects it in
    // the box again.
    connect(mMailerPop, &QComboBox::activated, this,
        [this](int index) { act([&] { m_controller.basicTab().mailPopup.selected = index; }); });
    rows->addWidget(mAPPL_Mail_Title, 5, 0);
    rows->addWidget(mMailerPop, 5, 1);
    rows->addWidget(mSelectMailAppButton, 5, 2);
    mAPPL_PDF_Title = new QLabel(mApplFrame);
    mAPPL_PDF = new QLabel(mApplFrame);
    rows->addWidget(mAPPL_PDF_Title, 6, 0);
    rows->addWidget(mAPPL_PDF, 6, 1, 1, 2);
    layout->addWidget(mApplFrame);
    layout->addStretch();
}

void ApplPrefDialog::buildButtonTab(QWidget* tab)
{
    // The handlers below capture this reference, which means the controller's own tab object and
    // not a local copy. They stay valid after this method returns, but the controller has to
    // outlive the dialog.
    DeviceButtonTab& logic = m_controller.buttonTab();
    auto* layout = new QVBoxLayout(tab);
    layout->addWidget(new QLabel(platform::LocalizedString("IDS_SET1_MSG_30"), tab));
    auto* eventBox = new QGroupBox(platform::LocalizedString("IDS_SET1_MSG_21"), tab);
    auto* eventRow = new QHBoxLayout(eventBox);
    eventRow->addWidget(new QLabel(platform::LocalizedString("IDS_PREFERNCE_MSG_4"), eventBox));
    mButtonKindPop = new QComboBox(eventBox);
    mButtonKindPop->setObjectName(QStringLiteral("mButtonKindPop_Tab1"));
    eventRow->addWidget(mButtonKindPop, 1);
    layout->addWidget(eventBox);
    connect(mButtonKindPop, &QComboBox::activated, this,
        [this, &logic](int index) { act([&] { logic.mAct_SelectBtnEventPop(index); }); });

    auto* contents = new QGroupBox(platform::LocalizedString("IDS_SET1_MSG_22"), tab);
    auto* grid = new QGridLayout(contents);
    mAutoSaveRadio = new QRadioButton(contents);
    mAskRadio = new QRadioButton(contents);
    grid->addWidget(mAutoSaveRadio, 0, 0, 1, 3);
    grid->addWidget(mAskRadio, 1, 0, 1, 3);
    for (std::size_t i = 0; i < mOPTexts.size(); ++i)
        mOPTexts[i] = new QLabel(contents);
    // The radio buttons use clicked, which setChecked does not emit, so refresh can set them
    // without setting off an action. The numbers 0 and 1 match saveModeRow, where 0 selects
    // mAutoSaveRadio and any other value mAskRadio.
    connect(
        mAutoSaveRadio, &QRadioButton::clicked, this, [this, &logic] { act([&] { logic.mAct_OPChangeRadioBtn(0); }); });
    connect(mAskRadio, &QRadioButton::clicked, this, [this, &logic] { act([&] { logic.mAct_OPChangeRadioBtn(1); }); });

    mOPTextField = new QLabel(contents);
    mReferButton = new QPushButton(contents);
    mSaveTodayFolderChk = new QCheckBox(contents);
    grid->addWidget(mOPTexts[0], 2, 0);
    grid->addWidget(mOPTextField, 2, 1);
    grid->addWidget(mReferButton, 2, 2);
    grid->addWidget(mSaveTodayFolderChk, 3, 1, 1, 2);
    connect(mReferButton, &QPushButton::clicked, this, [this, &logic] {
        const QString folder = chooseFolder(logic.folderText.text);
        if (!folder.isEmpty())
            act([&] { logic.mAct_ReferButton(folder); });
    });
    // toggled fires for setChecked as well, so a refresh that changes the tick arrives here too;
    // the check in act discards it.
    connect(mSaveTodayFolderChk, &QCheckBox::toggled, this,
        [this, &logic](bool on) { act([&] { logic.mAct_SaveTodayFolderChk(on); }); });

    mSaveNameCombo = new QComboBox(contents);
    mSaveNameCombo->setEditable(true);
    mSaveNameCombo->setObjectName(QStringLiteral("mSaveNameCombo"));
    grid->addWidget(mOPTexts[1], 4, 0);
    grid->addWidget(mSaveNameCombo, 4, 1, 1, 2);
    // Typing only updates the model. A refresh per keystroke would rebuild the box and disturb the
    // cursor. The check of m_refreshing is vital, because mirror clears the box first and the
    // resulting empty text would wipe nameText before refresh can write it back.
    connect(mSaveNameCombo, &QComboBox::currentTextChanged, this, [this, &logic](const QString& typed) {
        if (!m_refreshing)
            logic.nameText = typed;
    });
    mSaveFileTypePop = new QComboBox(contents);
    mOPChangeSetting = new QPushButton(contents);
    grid->addWidget(mOPTexts[2], 5, 0);
    grid->addWidget(mSaveFileTypePop, 5, 1);
    grid->addWidget(mOPChangeSetting, 5, 2);
    connect(mSaveFileTypePop, &QComboBox::activated, this,
        [this, &logic](int index) { act([&] { logic.fileTypeChosen(index); }); });
    connect(
        mOPChangeSetting, &QPushButton::clicked, this, [this, &logic] { act([&] { logic.mAct_OPChangeSetting(); }); });
    mMailLimit_Title = new QLabel(contents);
    mMailLimit_pop = new QComboBox(contents);
    grid->addWidget(mMailLimit_Title, 6, 0);
    grid->addWidget(mMailLimit_pop, 6, 1, 1, 2);
    connect(mMailLimit_pop, &QComboBox::activated, this,
        [this, &logic](int index) { act([&] { logic.mailSizeChosen(index); }); });
    mOPAppPop_Title = new QLabel(contents);
    mOPAppPop = new QComboBox(contents);
    grid->addWidget(mOPAppPop_Title, 7, 0);
    grid->addWidget(mOPAppPop, 7, 1, 1, 2);
    connect(mOPAppPop, &QComboBox::activated, this,
        [this, &logic](int index) { act([&] { logic.mAct_OPAppPop(index); }); });
    layout->addWidget(contents);

    auto* scan = new QGroupBox(platform::LocalizedString("IDS_SET1_MSG_26"), tab);
    auto* scanGrid = new QGridLayout(scan);
    mSCTypePop = new QComboBox(scan);
    mSCDetailBtn = new QPushButton(scan);
    mSC_ResolutionPop = new QComboBox(scan);
    mSCSize_Title = new QLabel(scan);
    mSC_SizePop = new QComboBox(scan);
    // The caption is set here because mirror leaves a check box's text alone when its model has no
    // title.
    mHigh_Speed_CropChk = new QCheckBox(platform::LocalizedString("IDS_PREFERNCE_MSG_3"), scan);
    mHigh_Speed_CropChk->setToolTip(platform::LocalizedString("IDS_ORVEX_MSG_56"));
    mSCType_Title = new QLabel(scan);
    mSCResolution_Title = new QLabel(scan);
    scanGrid->addWidget(mSCType_Title, 0, 0);
    scanGrid->addWidget(mSCTypePop, 0, 1);
    scanGrid->addWidget(mSCDetailBtn, 0, 2);
    scanGrid->addWidget(mSCResolution_Title, 1, 0);
    scanGrid->addWidget(mSC_ResolutionPop, 1, 1);
    scanGrid->addWidget(mSCSize_Title, 2, 0);
    scanGrid->addWidget(mSC_SizePop, 2, 1);
    scanGrid->addWidget(mHigh_Speed_CropChk, 3, 1, 1, 2);
    connect(mSCTypePop, &QComboBox::activated, this,
        [this, &logic](int index) { act([&] { logic.mAct_SCTypePop(index); }); });
    connect(mSCDetailBtn, &QPushButton::clicked, this, [this, &logic] { act([&] { logic.mAct_SCChangeSetting(); }); });
    connect(mSC_ResolutionPop, &QComboBox::activated, this,
        [this, &logic](int index) { act([&] { logic.resolutionChosen(index); }); });
    connect(
        mSC_SizePop, &QComboBox::activated, this, [this, &logic](int index) { act([&] { logic.sizeChosen(index); }); });
    connect(mHigh_Speed_CropChk, &QCheckBox::toggled, this,
        [this, &logic](bool on) { act([&] { logic.mAct_HiSpeedNetworkChk(on); }); });
    layout->addWidget(scan);
    layout->addStretch();
}

void ApplPrefDialog::buildLinkTab(QWidget* tab)
{
    LinkTab& logic = m_controller.linkTab();
    auto* layout = new QVBoxLayout(tab);
    layout->addWidget(new QLabel(platform::LocalizedString("IDS_PREFERNCE_MSG_6"), tab));
    auto* form = new QGridLayout;
    for (std::size_t i = 0; i < mSFSPopups.size(); ++i) {
        mSFSPopTitles[i] = new QLabel(tab);
        mSFSPopups[i] = new QComboBox(tab);
        form->addWidget(mSFSPopTitles[i], int(i), 0);
        form->addWidget(mSFSPopups[i], int(i), 1);
        // i is captured by value, since the handler runs long after the loop; it tells mAct_SFSPop
        // which of the popups was used.
        connect(mSFSPopups[i], &QComboBox::activated, this,
            [this, &logic, i](int index) { act([&] { logic.mAct_SFSPop(int(i), index); }); });
    }
    layout->addLayout(form);
    mCloseFromKXScanCK = new QCheckBox(tab);
    mSFS_SetDefault = new QPushButton(tab);
    layout->addWidget(mCloseFromKXScanCK);
    layout->addWidget(mSFS_SetDefault, 0, Qt::AlignRight);
    // Nothing else is redrawn for this tick, so the model is set directly without act. That makes
    // its own check of m_refreshing necessary.
    connect(mCloseFromKXScanCK, &QCheckBox::toggled, this, [this, &logic](bool on) {
        if (!m_refreshing)
            logic.closeMainCheck.checked = on;
    });
    connect(mSFS_SetDefault, &QPushButton::clicked, this, [this, &logic] { act([&] { logic.mAct_SFSSetDefault(); }); });
    layout->addStretch();
}

// Rebuilds the box from its model. The items must be in place before the index is set, because
// setCurrentIndex can only select an existing row; an index of -1 leaves nothing selected.
// Clearing and filling emit change signals, so this should run only while m_refreshing is set.
void ApplPrefDialog::mirror(QComboBox* box, const uikit::PopupState& model)
{
    box->clear();
    for (const uikit::PopupItem& item : model.items)
        box->addItem(item.title);
    // Single entries can be disabled only through the item model. QComboBox uses a
    // QStandardItemModel by default; with any other model the cast gives null and all entries stay
    // selectable.
    if (auto* items = qobject_cast<QStandardItemModel*>(box->model())) {
        for (int i = 0; i < model.count(); ++i)
            items->item(i)->setEnabled(model.items[std::size_t(i)].enabled);
    }
    box->setCurrentIndex(model.selected);
    box->setVisible(model.visible);
    box->setEnabled(model.enabled);
    box->setToolTip(model.toolTip);
}

void ApplPrefDialog::mirror(QLabel* label, const TextModel& model)
{
    label->setText(model.text);
    label->setToolTip(model.toolTip);
    label->setVisible(model.visible);
    // A grey text is shown by disabling the label, which leaves the colour to the current style.
    label->setEnabled(!model.grey);
}

void ApplPrefDialog::mirror(QPushButton* button, const ControlModel& model)
{
    button->setText(model.title);
    button->setToolTip(model.toolTip);
    button->setVisible(model.visible);
    button->setEnabled(model.enabled);
}

void ApplPrefDialog::mirror(QCheckBox* box, const ControlModel& model)
{
    // An empty title means that the caption given when the box was built stays, as for
    // mHigh_Speed_CropChk.
    if (!model.title.isEmpty())
        box->setText(model.title);
    box->setToolTip(model.toolTip);
    box->setVisible(model.visible);
    box->setEnabled(model.enabled);
    box->setChecked(model.checked);
}

// Brings the optional tabs in line with what the controller wants. A tab is touched only if its
// presence differs, so repeated calls change nothing. removeTab does not delete the page: its
// widgets live on, refresh keeps filling them, and the page can be added again later.
void ApplPrefDialog::syncTabs()
{
    const auto place = [this](QWidget* tab, bool wanted, const char* titleKey) {
        const int index = mTabView->indexOf(tab);
        if (wanted && index < 0)
            mTabView->addTab(tab, platform::LocalizedString(titleKey));
        else if (!wanted && index >= 0)
            mTabView->removeTab(index);
    };
    place(mColorButtonTab, m_controller.showsButtonTab(), "IDS_PREFERNCE_MSG_14");
    place(mMonoButtonTab, m_controller.showsLinkTab(), "IDS_PREF_LINK_TAB");
}

// Copies all three tab models into the widgets, including those on tabs that are not shown. The
// flag covers the whole run, so handlers set off by the filling leave the models alone. Nothing
// called from here should start another refresh: the inner run would clear the flag while the
// outer one is still filling widgets.
void ApplPrefDialog::refresh()
{
    m_refreshing = true;
    // Adding or removing tabs can change the current tab. Blocking the signal until the end of
    // this method keeps tabViewDidSelect for changes that happen outside a refresh.
    const QSignalBlocker tabs(mTabView);
    syncTabs();

    BasicTab& basic = m_controller.basicTab();
    mirror(mDestPathText, basic.destPath);
    mirror(mTempPathField, basic.tempPath);
    mirror(mPrinterPop, basic.printerPopup);
    mirror(mPrinterNameST, basic.printerName);
    mirror(mLaunchSCSelectorBtn, basic.scannerSelectorButton);
    for (std::size_t i = 0; i < mRowTitles.size(); ++i) {
        mirror(mRowTitles[i], basic.rows[i].title);
        mirror(mRowTexts[i], basic.rows[i].text);
        // mirror has just set the visibility from the title and text models. The row's own flag is
        // applied afterwards so that it has the last word on both labels.
        mRowTitles[i]->setVisible(basic.rows[i].visible);
        mRowTexts[i]->setVisible(basic.rows[i].visible);
    }
    mirror(mAPPL_Mail_Title, basic.mailRow.title);
    mirror(mMailerPop, basic.mailPopup);
    mirror(mAPPL_PDF_Title, basic.pdfRow.title);
    mirror(mAPPL_PDF, basic.pdfRow.text);

    DeviceButtonTab& button = m_controller.buttonTab();
    mirror(mButtonKindPop, button.eventPopup);
    mAutoSaveRadio->setText(platform::LocalizedString("IDS_SET1_MSG_24"));
    mAskRadio->setText(platform::LocalizedString("IDS_SET1_MSG_25"));
    mAutoSaveRadio->setVisible(button.saveModeVisible);
    mAskRadio->setVisible(button.saveModeVisible);
    (button.saveModeRow == 0 ? mAutoSaveRadio : mAskRadio)->setChecked(true);
    mirror(mOPTextField, button.folderText);
    for (std::size_t i = 0; i < mOPTexts.size(); ++i)
        mirror(mOPTexts[i], button.fileLabels[i]);
    mirror(mSCType_Title, button.typeTitle);
    mirror(mSCResolution_Title, button.resolutionTitle);
    mirror(mReferButton, button.referButton);
    mirror(mSaveTodayFolderChk, button.todayCheck);
    mirror(mSaveNameCombo, button.nameCombo);
    // Has to follow mirror, which clears the editable box and, on selecting an entry, puts that
    // entry's title in the edit field. The name from the model, possibly typed and not in the
    // list, is restored on top.
    mSaveNameCombo->setEditText(button.nameText);
    mirror(mSaveFileTypePop, button.fileTypePopup);
    mirror(mOPChangeSetting, button.settingsButton);
    mirror(mMailLimit_Title, button.mailLimitTitle);
    mirror(mMailLimit_pop, button.mailSizePopup);
    mirror(mOPAppPop_Title, button.appTitle);
    mirror(mOPAppPop, button.appPopup);
    mirror(mSCTypePop, button.typePopup);
    mirror(mSCDetailBtn, button.detailButton);
    mirror(mSC_ResolutionPop, button.resolutionPopup);
    mirror(mSCSize_Title, button.sizeTitle);
    mirror(mSC_SizePop, button.sizePopup);
    mirror(mHigh_Speed_CropChk, button.highSpeedCrop);
    // A one-time request from the model. It is cleared as it is served; otherwise each later
    // refresh would pull the focus back to the name field.
    if (button.nameFocusRequested) {
        button.nameFocusRequested = false;
        mSaveNameCombo->setFocus();
    }

    LinkTab& links = m_controller.linkTab();
    for (std::size_t i = 0; i < mSFSPopups.size(); ++i) {
        mirror(mSFSPopTitles[i], links.titles[i]);
        mirror(mSFSPopups[i], links.popups[i]);
    }
    mirror(mCloseFromKXScanCK, links.closeMainCheck);
    mirror(mSFS_SetDefault, links.defaultButton);
    m_refreshing = false;
}

// When the controller's ok returns false the dialog stays open, and the refresh shows whatever the
// attempt changed in the models, such as a request to focus the name. Only success reaches done,
// with 1, the value of QDialog::Accepted.
void ApplPrefDialog::accept()
{
    if (!m_controller.ok()) {
        refresh();
        return;
    }
    done(1);
}

// QDialog also calls this for the Escape key and the window's close button, so cancel runs on
// those ways out as well, before the dialog ends with 0, the value of QDialog::Rejected.
void ApplPrefDialog::reject()
{
    m_controller.cancel();
    done(0);
}

} // namespace preferences
