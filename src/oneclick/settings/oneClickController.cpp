/*
 * Builds and runs a modal dialog in which a user edits the one-click scan tasks, one stacked page
 * per task kind. The constructor creates the widgets and their fixed captions; initDialog then
 * fetches the stored records into m_tasks and m_launchApp and fills the pages, so it has to
 * succeed before runModal is called. Control callbacks change those working copies and redraw the
 * affected page, and ok writes them back while cancel leaves the store alone. Separately, the
 * tooltip methods at the end describe the main window's buttons from freshly fetched records, not
 * from the working copies.
 */
#include "oneclick/settings/oneClickController.h"

#include "core/alerts/Alerts.h"
#include "core/settings/MFPGlobal.h"
#include "core/settings/PathChecks.h"
#include "core/settings/Titles.h"
#include "dialogs/mfpMailSendDlogDelegate.h"
#include "dialogs/mfpSavePCDlog.h"
#include "oneclick/OneClickCodes.h"
#include "oneclick/settings/ApplicationFinder.h"
#include "oneclick/settings/OneClickDDTextField.h"
#include "oneclick/settings/OneClickTextMatrix.h"
#include "oneclick/settings/TaskSettingsDialog.h"
#include "platform/classic/FourCharCode.h"
#include "platform/foundation/StringTable.h"
#include "platform/fundora/FileUtil.h"
#include "platform/kickora/Kickora.h"
#include "platform/setora/PreferenceManager.h"
#include "scanning/ScanDlog.h"
#include "scanning/ScanDlogFILM.h"
#include "uikit/Image.h"
#include "uikit/RollOverButton.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace oneclick::settings {
namespace {

using platform::LocalizedString;

// With these values column i of the tab row starts at x = i * (78 + 4), so column 2 starts at 164.
// The icon labels are placed by hand from the same numbers that are given to the text matrix,
// which is what keeps icons above their captions.
constexpr QSize kTabCell {78, 18};
constexpr int kTabSpacing = 4;
constexpr int kIconSize = 44;
constexpr int kPathFieldWidth = 300;

// Tags of the controls on a tab.
enum Tag {
    // Values need to be unique because they key each page's control map. kFolderTitle (9) to
    // kKindText (14) must also stay contiguous, since autoSaveSetting greys that whole span with a
    // counting loop; a new tag placed between them would be greyed too.
    kTypeTitle = 1,
    kResolutionTitle = 2,
    kSizeTitle = 3,
    kTypePopup = 4,
    kResolutionText = 5,
    kSizeText = 6,
    kScanDetails = 7,
    kAutoSaveChoice = 8,
    kFolderTitle = 9,
    kNameTitle = 10,
    kKindTitle = 11,
    kFolderText = 12,
    kNameText = 13,
    kKindText = 14,
    kSaveDetails = 15,
    kApplicationTitle = 16,
    kApplicationText = 17,
    kRegisterApplication = 18,
    kUnregisterApplication = 19,
    kScanGroupTitle = 20,
    kSaveGroupTitle = 21,
    kOpenGroupTitle = 22,
};

// The Mail page has no folder or file name rows, and its kKindText shows the mail program where
// the other pages show the file type.
bool isMailTab(int tab)
{
    return tab == kKindMail;
}

// The Film page shows its sheet type as plain text instead of a popup and has no size row, so code
// handling kTypePopup must branch on this.
bool isFilmTab(int tab)
{
    return tab == kKindFilm;
}

QLabel* makeText(QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setTextInteractionFlags(Qt::NoTextInteraction);
    return label;
}

// Changes colours without disabling the widget. Both roles are set because labels draw with
// WindowText and line edits with Text. A null widget is accepted, which lets callers pass the
// result of control() for a tag the page doesn't have.
void setGrey(QWidget* widget, bool grey)
{
    if (!widget)
        return;
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, grey ? QColor(Qt::gray) : QColor(Qt::black));
    palette.setColor(QPalette::Text, grey ? QColor(Qt::gray) : QColor(Qt::black));
    widget->setPalette(palette);
}

// Reads the file type in the slot that curSpportFileID selects. An index outside the table gives 0
// instead of reading past the array.
platform::OSType currentFileType(const core::ScanActionInfo& record)
{
    const int id = record.curSpportFileID;
    return id >= 0 && id < core::kNumSupportFiles ? record.supportFileTypes[std::size_t(id)] : 0;
}

QPixmap iconPixmap(const QString& name)
{
    QPixmap pixmap(kIconSize, kIconSize);
    // A new QPixmap has undefined contents, so it is cleared before the icon is drawn over it.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    uikit::Image::named(name).draw(painter, QRectF(0, 0, kIconSize, kIconSize));
    return pixmap;
}

// The disk is asked last, after the spec is known to be set and to carry a name.
bool hasFile(const platform::FSSpec& spec)
{
    return !spec.isNone() && !spec.name.empty() && spec.exists();
}

} // namespace

// prefs may be null: the list of mail programs then starts empty and isn't written back on OK. The
// other collaborators are used without such a check.
oneClickController::oneClickController(TaskRecordStore& records, const ApplicationFinder& applications,
    platform::PreferenceManager* prefs, const core::MFPGlobal& global, std::function<std::vector<int>()> offeredButtons,
    QWidget* parent)
    : QDialog(parent)
    , m_records(records)
    , m_applications(applications)
    , m_prefs(prefs)
    , m_global(global)
    , m_offeredButtons(std::move(offeredButtons))
{
    setObjectName(QStringLiteral("oneClickDialog"));
    setModal(true);
    buildWindow();
    // Must follow buildWindow, because it dereferences controls that the pages have just
    // registered.
    setDefaultItemValue();
}

oneClickController::~oneClickController() = default;

void oneClickController::buildWindow()
{
    setWindowTitle(LocalizedString("IDS_ONECLICK_MSG_1"));
    auto* layout = new QVBoxLayout(this);
    mTitleLabel = new QLabel(LocalizedString("IDS_ONECLICK_MSG_2"), this);
    mTitleLabel->setWordWrap(true);
    layout->addWidget(mTitleLabel);

    auto* imageRow = new QWidget(this);
    // The width is that of all cells plus the gaps between them, one gap fewer than there are
    // cells: three columns would need 3 * 78 + 2 * 4 = 242 pixels.
    imageRow->setFixedSize(kLegacyTabColumns * kTabCell.width() + (kLegacyTabColumns - 1) * kTabSpacing, kIconSize);
    for (int i = 0; i < kLegacyTabColumns; ++i) {
        auto* image = new QLabel(imageRow);
        image->setAlignment(Qt::AlignCenter);
        image->setGeometry(i * (kTabCell.width() + kTabSpacing), 0, kTabCell.width(), kIconSize);
        m_images[std::size_t(i)] = image;
    }
    imageRow->setToolTip(LocalizedString("IDS_ONECLICK_MSG_12"));
    m_labels = new OneClickTextMatrix(kLegacyTabColumns, kTabCell, kTabSpacing, this);
    m_labels->setToolTip(LocalizedString("IDS_ONECLICK_MSG_12"));
    // A column number isn't a tab number. The clicked column is translated through m_columns,
    // whose content depends on the offered buttons, and a click on a disabled column or on none is
    // ignored.
    m_labels->setTarget([this](OneClickTextMatrix* row) {
        const int column = row->selectedColumn();
        if (column >= 0 && m_columns[std::size_t(column)].enabled())
            selectTab(m_columns[std::size_t(column)].tab);
    });
    layout->addWidget(imageRow);
    layout->addWidget(m_labels);

    mTabView = new QStackedWidget(this);
    // Pages are added in tab order, so a page's index in the stack equals its tab number.
    // currentTab and selectTab both rely on this.
    for (int tab = 0; tab < kLegacyTabs; ++tab) {
        m_pages[std::size_t(tab)] = buildPage(tab);
        mTabView->addWidget(m_pages[std::size_t(tab)].view);
    }
    layout->addWidget(mTabView);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    mCancelButton = new QPushButton(LocalizedString("IDS_ONECLICK_MSG_35"), this);
    mOKButton = new QPushButton(LocalizedString("IDS_ONECLICK_MSG_34"), this);
    mOKButton->setDefault(true);
    buttons->addWidget(mCancelButton);
    buttons->addWidget(mOKButton);
    layout->addLayout(buttons);
    connect(mOKButton, &QPushButton::clicked, this, &oneClickController::ok);
    connect(mCancelButton, &QPushButton::clicked, this, &oneClickController::cancel);
}

// Lays out one page from top to bottom with a running row counter and registers each control under
// its tag, so later code can find it through control() without a member per widget. The map holds
// plain pointers; the widgets belong to the page through Qt's parent chain.
oneClickController::Page oneClickController::buildPage(int tab)
{
    Page page;
    // Created without a parent; the stacked widget takes ownership when buildWindow adds the page.
    page.view = new QWidget;
    auto* grid = new QGridLayout(page.view);
    auto add = [&page](int tag, QWidget* widget) {
        widget->setProperty("tag", tag);
        page.controls[tag] = widget;
        return widget;
    };
    int row = 0;
    auto titleRow = [&](int tag) {
        auto* title = makeText(page.view);
        QFont bold = title->font();
        bold.setBold(true);
        title->setFont(bold);
        grid->addWidget(add(tag, title), row++, 0, 1, 3);
    };
    // The title is placed without advancing the row and the value then advances it, so both land
    // on the same line. Swapping the two statements would split the pair.
    auto pairRow = [&](int titleTag, int valueTag, QWidget* value) {
        grid->addWidget(add(titleTag, makeText(page.view)), row, 0);
        grid->addWidget(add(valueTag, value), row++, 1, 1, 2);
    };

    titleRow(kScanGroupTitle);
    if (isFilmTab(tab)) {
        pairRow(kTypeTitle, kTypePopup, makeText(page.view));
    } else {
        auto* popup = new QComboBox(page.view);
        pairRow(kTypeTitle, kTypePopup, popup);
        // activated is emitted for a user's choice and not for changes made in code, so refilling
        // the popup doesn't come back through changePopUp.
        connect(popup, &QComboBox::activated, this, [this, tab](int index) { changePopUp(tab, index); });
    }
    pairRow(kResolutionTitle, kResolutionText, makeText(page.view));
    if (!isFilmTab(tab))
        pairRow(kSizeTitle, kSizeText, makeText(page.view));
    auto* scanDetails = new QPushButton(page.view);
    grid->addWidget(add(kScanDetails, scanDetails), row++, 2, Qt::AlignRight);
    connect(scanDetails, &QPushButton::clicked, this, &oneClickController::pushScanDetail);

    titleRow(kSaveGroupTitle);
    auto* choice = new QWidget(page.view);
    auto* choiceLayout = new QHBoxLayout(choice);
    choiceLayout->setContentsMargins(0, 0, 0, 0);
    auto* group = new QButtonGroup(choice);
    // The creation order carries meaning: id 0 is automatic saving and id 1 is asking each time.
    // The click handler tests the id, while the code that labels and checks the radios finds them
    // by position among the children.
    for (int id = 0; id < 2; ++id) {
        auto* radio = new QRadioButton(choice);
        radio->setObjectName(id == 0 ? QStringLiteral("autoSave") : QStringLiteral("askEachTime"));
        group->addButton(radio, id);
        choiceLayout->addWidget(radio);
    }
    choiceLayout->addStretch();
    // idClicked reports user clicks, not setChecked, so showing a record's state on the page
    // doesn't write to the record.
    connect(group, &QButtonGroup::idClicked, this, [this, tab](int id) { pushRadioButton(tab, id == 0); });
    grid->addWidget(add(kAutoSaveChoice, choice), row++, 0, 1, 3);
    if (!isMailTab(tab)) {
        pairRow(kFolderTitle, kFolderText, makeText(page.view));
        pairRow(kNameTitle, kNameText, makeText(page.view));
    }
    pairRow(kKindTitle, kKindText, makeText(page.view));
    auto* saveDetails = new QPushButton(page.view);
    grid->addWidget(add(kSaveDetails, saveDetails), row++, 2, Qt::AlignRight);
    connect(saveDetails, &QPushButton::clicked, this, &oneClickController::pushSaveDetail);

    titleRow(kOpenGroupTitle);
    QLineEdit* application = nullptr;
    // The Custom page alone gets a field that accepts a dropped application. The redraw after a
    // drop goes through openAppSettingAtKindID, which also clears a launch application whose file
    // doesn't exist. Other pages get a read-only line edit under the same tag.
    if (tab == kKindCustom) {
        auto* field = new OneClickDDTextField(page.view);
        connect(field, &OneClickDDTextField::applicationDropped, this, [this] { openAppSettingAtKindID(kKindCustom); });
        application = field;
    } else {
        application = new QLineEdit(page.view);
        application->setReadOnly(true);
    }
    pairRow(kApplicationTitle, kApplicationText, application);
    auto* registerButton = new QPushButton(page.view);
    auto* unregisterButton = new QPushButton(page.view);
    auto* appButtons = new QHBoxLayout;
    appButtons->addStretch();
    appButtons->addWidget(add(kRegisterApplication, registerButton));
    appButtons->addWidget(add(kUnregisterApplication, unregisterButton));
    grid->addLayout(appButtons, row++, 0, 1, 3);
    const bool custom = tab == kKindCustom;
    // Both buttons exist on each page and are merely hidden outside Custom. setDefaultItemValue
    // sets their tooltips without a null check, so leaving them out of a page would crash there.
    registerButton->setVisible(custom);
    unregisterButton->setVisible(custom);
    connect(registerButton, &QPushButton::clicked, this, [this] {
        const QString chosen = PickApplication(this);
        if (!chosen.isEmpty())
            pushRegistAppli(chosen);
    });
    connect(unregisterButton, &QPushButton::clicked, this, &oneClickController::pushUnregistAppli);
    grid->setColumnStretch(1, 1);
    // By now row is one past the last used row. Giving that empty row the stretch pushes the
    // controls to the top of the page.
    grid->setRowStretch(row, 1);
    return page;
}

// Gives null both when the page lacks the tag and when the control is of another type, so one null
// test covers both cases.
template <typename T> T* oneClickController::controlAs(int tab, int tag) const
{
    return qobject_cast<T*>(control(tab, tag));
}

// Looks a control up by tag and returns null for a tab out of range or a tag the page doesn't
// have, such as kSizeText on Film or kFolderText on Mail.
QWidget* oneClickController::control(int tab, int tag) const
{
    if (tab < 0 || tab >= kLegacyTabs)
        return nullptr;
    const auto& controls = m_pages[std::size_t(tab)].controls;
    const auto found = controls.find(tag);
    return found == controls.end() ? nullptr : found->second;
}

// Sets the captions that don't depend on a record. The same tags are walked for each tab, and the
// helper quietly skips those a page lacks; direct dereferences are limited to controls that
// buildPage creates on every page.
void oneClickController::setDefaultItemValue()
{
    auto setText = [this](int tab, int tag, const char* key) {
        QWidget* widget = control(tab, tag);
        if (auto* label = qobject_cast<QLabel*>(widget))
            label->setText(LocalizedString(key));
        else if (auto* button = qobject_cast<QAbstractButton*>(widget))
            button->setText(LocalizedString(key));
        else if (auto* field = qobject_cast<QLineEdit*>(widget))
            field->setText(LocalizedString(key));
    };
    for (int tab = 0; tab < kLegacyTabs; ++tab) {
        const bool mail = isMailTab(tab);
        setText(tab, kTypeTitle, isFilmTab(tab) ? "IDS_ONECLICK_MSG_17" : "IDS_PREFERNCE_MSG_5");
        setText(tab, kResolutionTitle, "IDS_ONECLICK_MSG_19");
        setText(tab, kSizeTitle, "IDS_ONECLICK_MSG_18");
        setText(tab, kScanDetails, "IDS_ONECLICK_MSG_20");
        control(tab, kScanDetails)->setToolTip(LocalizedString("IDS_ONECLICK_MSG_38"));
        // findChildren lists the radios in the order they were created, so index 0 is automatic
        // saving.
        const auto radios = control(tab, kAutoSaveChoice)->findChildren<QRadioButton*>();
        radios[0]->setText(LocalizedString(mail ? "IDS_ONECLICK_MSG_29" : "IDS_ONECLICK_MSG_22"));
        radios[1]->setText(LocalizedString(mail ? "IDS_ONECLICK_MSG_30" : "IDS_ONECLICK_MSG_23"));
        setText(tab, kFolderTitle, "IDS_ONECLICK_MSG_24");
        setText(tab, kNameTitle, "IDS_ONECLICK_MSG_25");
        setText(tab, kKindTitle, mail ? "IDS_ONECLICK_MSG_31" : "IDS_ONECLICK_MSG_26");
        setText(tab, kSaveDetails, "IDS_ONECLICK_MSG_27");
        control(tab, kSaveDetails)->setToolTip(LocalizedString(mail ? "IDS_ONECLICK_MSG_39" : "IDS_ONECLICK_MSG_36"));
        setText(tab, kApplicationTitle, "IDS_ONECLICK_MSG_33");
        setText(tab, kApplicationText, "IDS_ONECLICK_MSG_9");
        // Custom and OCR have their application text replaced later by openAppSettingAtKindID. The
        // other pages keep this fixed text, shown in grey.
        setGrey(control(tab, kApplicationText), tab != kKindCustom && tab != kKindOCR);
        setText(tab, kRegisterApplication, "IDS_ONECLICK_MSG_10");
        control(tab, kRegisterApplication)->setToolTip(LocalizedString("IDS_ONECLICK_MSG_13"));
        setText(tab, kUnregisterApplication, "IDS_ONECLICK_MSG_11");
        control(tab, kUnregisterApplication)->setToolTip(LocalizedString("IDS_ONECLICK_MSG_14"));
        setText(tab, kScanGroupTitle, "IDS_ONECLICK_MSG_15");
        setText(tab, kSaveGroupTitle, mail ? "IDS_ONECLICK_MSG_28" : "IDS_ONECLICK_MSG_21");
        setText(tab, kOpenGroupTitle, "IDS_ONECLICK_MSG_32");
    }
}

// Loads the stored records and fills the dialog. If the fetch fails it returns false before any
// member or widget has changed, so the dialog keeps its earlier state.
bool oneClickController::initDialog()
{
    TaskTable tasks {};
    platform::FSSpec launchApp;
    if (!m_records.fetch(tasks, launchApp))
        return false;
    // The mail list has to be read before the records are sanitized, because its size is handed to
    // SanitizeTaskRecord along with each record; the Mail task refers to its program by position
    // in this list.
    m_mailers = m_prefs ? MailerListFromStored(m_prefs->prefObjectForKey(MailerListKey())) : MailerList();
    for (int kind = 0; kind < core::kNumOneClickKinds; ++kind)
        SanitizeTaskRecord(tasks[std::size_t(kind)], kind, int(m_mailers.size()));
    m_tasks = tasks;
    m_launchApp = launchApp;
    m_filling = true;
    const int current = currentTab();
    // Rebuilds m_columns, so it must run before markColumn, which looks the tab up there.
    adjustNumOfTabButton();
    markColumn(current, true);
    m_kinds.clear();
    for (int kind = 0; kind < kLegacyTabs; ++kind) {
        // Pages of tasks that aren't enabled are not filled and keep their fixed captions.
        if (m_tasks[std::size_t(kind)].enable == 1)
            m_kinds.push_back(kind);
    }
    for (const int kind : m_kinds) {
        scanSettingAtKindID(kind);
        // Runs before saveSettingAtKindID because that method displays the record's current file
        // type, which has to be settled first.
        checkFileType(m_tasks[std::size_t(kind)], kind);
        saveSettingAtKindID(kind);
        openAppSettingAtKindID(kind);
    }
    selectTab(0);
    m_filling = false;
    return true;
}

// Blocks until the dialog closes and returns 1 after ok or 0 after cancel.
int oneClickController::runModal()
{
    return exec();
}

// Commits the working copies. The Mail task stores a position in m_mailers, and mailerPlace may
// have appended to that list, so records and list are saved together. The list is written only if
// its stored form differs from what the preferences already hold.
void oneClickController::ok()
{
    m_records.store(m_tasks, m_launchApp);
    if (m_prefs && m_prefs->prefObjectForKey(MailerListKey()) != MailerListToStored(m_mailers))
        m_prefs->setPrefObject(MailerListToStored(m_mailers), MailerListKey());
    done(1);
}

// Nothing needs undoing: edits live in m_tasks, m_launchApp and m_mailers, and the next successful
// initDialog replaces all three.
void oneClickController::cancel()
{
    done(0);
}

int oneClickController::currentTab() const
{
    return mTabView->currentIndex();
}

void oneClickController::selectTab(int tab)
{
    if (tab < 0 || tab >= kLegacyTabs)
        return;
    // The old column is unmarked before the new one is marked. In the reverse order, selecting the
    // tab that is already showing would leave it unmarked.
    markColumn(currentTab(), false);
    mTabView->setCurrentIndex(tab);
    markColumn(tab, true);
    if (tab == kKindCustom) {
        if (auto* field = controlAs<OneClickDDTextField>(tab, kApplicationText))
            field->initDragging(&m_launchApp);
    }
}

// Recomputes which task sits in which column from the buttons offered now and redraws the row. It
// clears all selection marks, so the caller has to mark the current tab again.
void oneClickController::adjustNumOfTabButton()
{
    m_columns = TabButtonColumns(m_offeredButtons());
    for (int i = 0; i < kLegacyTabColumns; ++i) {
        const TabColumn& column = m_columns[std::size_t(i)];
        m_labels->setCellSelected(i, false);
        m_labels->setCellText(i, column.enabled() ? LocalizedString(column.labelKey) : QString());
        m_labels->setCellEnabled(i, column.enabled());
        QLabel* image = m_images[std::size_t(i)];
        image->setEnabled(column.enabled());
        image->setPixmap(column.enabled() ? iconPixmap(column.icon) : QPixmap());
    }
}

void oneClickController::markColumn(int tab, bool selected)
{
    // A tab that has no column in the current layout has nothing to mark.
    const std::optional<int> column = ColumnOfTab(m_columns, tab);
    if (!column)
        return;
    const TabColumn& info = m_columns[std::size_t(*column)];
    m_labels->setCellSelected(*column, selected);
    // Tabs from kKindSave to kKindCustom also swap their icon with the selection; for a tab
    // outside that range the text cell alone changes.
    if (tab >= kKindSave && tab <= kKindCustom) {
        m_images[std::size_t(*column)]->setPixmap(iconPixmap(selected ? info.selectedIcon : info.icon));
    }
}

// Lists the sheet types offered for a task, in popup order. The position in this list is the popup
// index, so scanSettingAtKindID and changePopUp must both take their codes from here.
std::vector<int> oneClickController::typeCodes(int kind) const
{
    std::vector<int> codes;
    if (m_global.modelDesc) {
        std::array<int, core::kNumSheetTypes> buffer {};
        int defaultType = 0;
        const int count = m_global.modelDesc->getTypeList(0, platform::FourCharCode("OSIT"), buffer, defaultType, kind);
        // The reported count is clamped to the buffer and codes outside the type table are
        // dropped, since they later index typeInfo. A reply of 3 codes {0, -1, 2} gives {0, 2} if
        // 2 is a valid type, and popup index 1 then means code 2.
        for (int i = 0; i < std::clamp(count, 0, core::kNumSheetTypes); ++i) {
            if (buffer[std::size_t(i)] >= 0 && buffer[std::size_t(i)] < core::kNumSheetTypes)
                codes.push_back(buffer[std::size_t(i)]);
        }
    }
    const int current = m_tasks[std::size_t(kind)].scanInfo.sheetType;
    // With no model description or no usable codes, the record's own type becomes the single
    // choice. If that is out of range too, the list stays empty.
    if (codes.empty() && current >= 0 && current < core::kNumSheetTypes)
        codes.push_back(current);
    return codes;
}

// Redraws the scan part of a page from its record without changing the record. A sheet type out of
// range leaves size and resolution blank, because both are read from the typeInfo entry of that
// type.
void oneClickController::scanSettingAtKindID(int kind)
{
    const core::ScanActionInfo& task = m_tasks[std::size_t(kind)];
    const int sheetType = task.scanInfo.sheetType;
    const bool validType = sheetType >= 0 && sheetType < core::kNumSheetTypes;
    if (isFilmTab(kind)) {
        if (auto* label = controlAs<QLabel>(kind, kTypePopup))
            label->setText(FilmTypeLabel(sheetType));
    } else if (auto* popup = controlAs<QComboBox>(kind, kTypePopup)) {
        // Clearing and refilling moves the current index; the blocker keeps the resulting signals
        // from leaving the popup.
        const QSignalBlocker blocker(popup);
        popup->clear();
        popup->setToolTip(LocalizedString("IDS_ONECLICK_MSG_37"));
        for (const int code : typeCodes(kind)) {
            popup->addItem(SheetTypeLabel(code), code);
            if (code == sheetType)
                popup->setCurrentIndex(popup->count() - 1);
        }
        mCurrentSheetTypePopIndex[std::size_t(kind)] = popup->currentIndex();
        if (auto* size = controlAs<QLabel>(kind, kSizeText)) {
            QString title;
            if (validType) {
                const core::ScanTypeInfo& type = task.scanInfo.typeInfo[std::size_t(sheetType)];
                // Each type remembers two sizes, and nowADFAuto decides which of them the title
                // describes.
                title = core::mfp_Util_MakeScanSizeTitle(type.nowADFAuto ? type.sheetSize_ADFAuto : type.sheetSize,
                    type.sheetSizeCustom, std::uint8_t(type.customScanSize_filler));
            }
            size->setText(title);
        }
    }
    if (auto* resolution = controlAs<QLabel>(kind, kResolutionText)) {
        resolution->setText(validType
                ? core::mfp_Util_MakeResolutionTitle(task.scanInfo.typeInfo[std::size_t(sheetType)].resolution)
                : QString());
    }
}

// Redraws the save part of a page. It can also correct the record on the way: an unusable folder
// is replaced here, and mailApplicationName resets a mail program that can't be found. OK then
// stores those corrections.
void oneClickController::saveSettingAtKindID(int kind)
{
    if (kind < 0 || kind >= kLegacyTabs)
        return;
    core::ScanActionInfo& task = m_tasks[std::size_t(kind)];
    if (!isMailTab(kind)) {
        QString folder = task.folderSpec.qpath();
        // A folder that is unset or no longer a directory falls back to the automatic save folder,
        // provided that one is available; otherwise the record keeps what it had.
        if ((task.folderSpec.isNone() || !QFileInfo(folder).isDir()) && m_global.autoSaveDir.ok) {
            folder = m_global.autoSaveDir.pathNSStr;
            task.folderSpec = platform::FSSpec::fromPath(folder);
        }
        // Only the displayed path gets the dated subfolder. Writing it into folderSpec would add
        // another level at each redraw.
        if (task.makeTodayDir)
            folder = platform::mfp_File_MakePathTodaySubDir(0, folder);
        if (auto* text = controlAs<QLabel>(kind, kFolderText)) {
            // The label shows at most 300 pixels of the path with its middle cut out, so the
            // tooltip carries it in full.
            text->setToolTip(folder);
            text->setText(text->fontMetrics().elidedText(folder, Qt::ElideMiddle, kPathFieldWidth));
        }
        if (auto* name = controlAs<QLabel>(kind, kNameText))
            name->setText(task.fileName.toQString());
        if (auto* fileKind = controlAs<QLabel>(kind, kKindText))
            fileKind->setText(FileTypeLabel(currentFileType(task)));
    } else if (auto* mailer = controlAs<QLabel>(kind, kKindText)) {
        mailer->setText(mailApplicationName(task, m_mailers));
    }
    const auto radios = control(kind, kAutoSaveChoice)->findChildren<QRadioButton*>();
    radios[task.autoSave ? 0 : 1]->setChecked(true);
    // Called explicitly because setChecked doesn't trigger the click handler that otherwise
    // updates the greyed state.
    autoSaveSetting(task.autoSave != 0, kind);
}

// Greys the save rows and disables the details button when automatic saving is off. The loop runs
// over tags 9 to 14; on the Mail page the missing folder and name rows come back as null, which
// setGrey ignores.
void oneClickController::autoSaveSetting(bool on, int tab)
{
    for (int tag = kFolderTitle; tag <= kKindText; ++tag)
        setGrey(control(tab, tag), !on);
    if (QWidget* details = control(tab, kSaveDetails))
        details->setEnabled(on);
}

void oneClickController::pushRadioButton(int tab, bool autoSave)
{
    if (tab < 0 || tab >= kLegacyTabs)
        return;
    m_tasks[std::size_t(tab)].autoSave = autoSave ? 1 : 0;
    autoSaveSetting(autoSave, tab);
}

// Refreshes the application name on the OCR and Custom pages and leaves other pages alone. For
// Custom, a launch application whose file is gone is cleared in the working copy, so OK would
// store none.
void oneClickController::openAppSettingAtKindID(int kind)
{
    auto* field = controlAs<QLineEdit>(kind, kApplicationText);
    if (!field)
        return;
    if (kind == kKindOCR) {
        field->setText(ocrApplicationName(m_tasks[std::size_t(kind)]));
    } else if (kind == kKindCustom) {
        if (!hasFile(m_launchApp))
            m_launchApp = {};
        field->setText(customApplicationName(m_launchApp, "IDS_ONECLICK_MSG_9"));
    }
}

// A path that doesn't pass as a single application is ignored and the earlier choice stays. The
// accepted path is made absolute, so it doesn't depend on the working directory.
void oneClickController::pushRegistAppli(const QString& application)
{
    if (!IsOneApplication({application}))
        return;
    m_launchApp = platform::FSSpec::fromPath(QFileInfo(application).absoluteFilePath());
    openAppSettingAtKindID(kKindCustom);
}

void oneClickController::pushUnregistAppli()
{
    m_launchApp = {};
    openAppSettingAtKindID(kKindCustom);
}

// Applies a sheet type picked in the popup. Choosing the current type again does nothing.
void oneClickController::changePopUp(int tab, int index)
{
    if (isFilmTab(tab) || tab < 0 || tab >= kLegacyTabs)
        return;
    // The index is resolved against a newly built list, not the popup's own items, so it is
    // checked against that list's size.
    const std::vector<int> codes = typeCodes(tab);
    if (index < 0 || index >= int(codes.size()))
        return;
    core::ScanActionInfo& task = m_tasks[std::size_t(tab)];
    const int chosen = codes[std::size_t(index)];
    if (chosen == task.scanInfo.sheetType)
        return;
    const core::ScanTypeInfo& type = task.scanInfo.typeInfo[std::size_t(chosen)];
    // PICT files aren't possible with some combinations of size and resolution. The check uses the
    // settings remembered for the chosen type, before the record changes, so a refusal needs
    // nothing more than redrawing the page to put the popup back on the old type.
    if (SaveKindForFileType(currentFileType(task)) == kFilePICT &&
        !core::mfp_Util_AvailableToSelectPictWithScan(type.sheetSize, type.resolution)) {
        core::mfp_Alert_StdOkAlert_ResStr(2, QStringLiteral("IDS_ERROR13_MSG_2"), {}, this);
        scanSettingAtKindID(tab);
        return;
    }
    task.scanInfo.sheetType = chosen;
    mCurrentSheetTypePopIndex[std::size_t(tab)] = index;
    // The scan part is redrawn for the new type, then the file type is checked against the record
    // before the save part displays it.
    scanSettingAtKindID(tab);
    checkFileType(task, tab);
    saveSettingAtKindID(tab);
}

// Opens the film or flatbed scan dialog on the record's own scanInfo, passed by address, so the
// settings are edited in place. The page is redrawn when the dialog answers 1. If the matching
// shared dialog isn't there, nothing happens.
void oneClickController::pushScanDetail()
{
    const int tab = currentTab();
    core::ScanActionInfo& task = m_tasks[std::size_t(tab)];
    // Both dialogs are shared, so the PICT limit is set on each opening, on or off, and one task's
    // limit doesn't carry over to the next.
    const bool pict = SaveKindForFileType(currentFileType(task)) == kFilePICT;
    int answer = 0;
    if (isFilmTab(tab)) {
        auto* film = qobject_cast<scanning::mfpScanDlog_FILMDelegate*>(m_global.sharedScanDlogFILM);
        if (!film)
            return;
        film->mSetPictLimit(pict);
        answer = film->mStart(2, &task.scanInfo, platform::kContextOneClick, false, tab);
    } else {
        auto* flatbed = qobject_cast<scanning::mfpScanDlogDelegate*>(m_global.sharedScanDlog);
        if (!flatbed)
            return;
        flatbed->mSetPictLimit(pict);
        answer = flatbed->mStart(0, &task.scanInfo, platform::kContextOneClick, false, tab);
    }
    if (answer == 1)
        scanSettingAtKindID(tab);
}

void oneClickController::pushSaveDetail()
{
    const int tab = currentTab();
    if (tab < 0 || tab >= kLegacyTabs)
        return;
    core::ScanActionInfo& task = m_tasks[std::size_t(tab)];
    QString folder;
    // The task's folder is used if it passes the check, otherwise the automatic save folder. With
    // neither, no details dialog is opened.
    if (core::mfp_Util_CheckFilePath(task.folderSpec.qpath(), true, this))
        folder = task.folderSpec.qpath();
    else if (m_global.autoSaveDir.ok)
        folder = m_global.autoSaveDir.pathNSStr;
    if (folder.isEmpty())
        return;
    std::array<int, 3> kinds {};
    int count = 0;
    int current = 0;
    bool jpegDropped = false;
    if (!core::mfp_Util_GetCheckedSupportFiles(&task, tab, &kinds, &count, &current, &jpegDropped))
        return;
    // The array has room for three kinds, but only the first count entries are filled in, and the
    // span limits the save dialog to those.
    const std::span<const int> offered(kinds.data(), std::size_t(count));
    const bool changed =
        isMailTab(tab) ? mailDetail(task, folder, current, jpegDropped) : saveDetail(task, folder, current, offered);
    if (changed)
        saveSettingAtKindID(tab);
}

// Runs the shared save dialog on the task's settings and copies the answers back when it returns
// 1. Any other answer returns false with the record untouched.
bool oneClickController::saveDetail(
    core::ScanActionInfo& task, const QString& folder, int current, std::span<const int> kinds)
{
    auto* save = dialogs::mfpSavePCDlog::shared();
    if (!save)
        return false;
    save->mSetDetailSettingParam(task.jpegQuality, task.pdfQuality, task.pdfCorrection, 1);
    save->mInitDlog(task.fileName.toQString(), folder, int(kinds.size()), kinds, current, task.makeTodayDir != 0, false,
        char(task.pdfSearchable), task.pdfRegCode, nullptr, LocalizedString("IDS_SET1_MSG_47"));
    save->mChangeSaveButtonString(false);
    const int sheetType = task.scanInfo.sheetType;
    if (sheetType >= 0 && sheetType < core::kNumSheetTypes) {
        const core::ScanTypeInfo& type = task.scanInfo.typeInfo[std::size_t(sheetType)];
        // The limit is applied when the current size and resolution rule PICT out, matching the
        // test changePopUp makes when the sheet type is changed.
        if (!core::mfp_Util_AvailableToSelectPictWithScan(type.sheetSize, type.resolution))
            save->mSetPictLimit(1);
    }
    const int answer = save->mStartDialog();
    // The dialog object is shared, so its button text is restored before the answer is looked at;
    // that way a cancelled run restores it too.
    save->mChangeSaveButtonString(true);
    if (answer != 1)
        return false;
    task.fileName = platform::Str255(save->mGetSigName());
    task.folderSpec = platform::FSSpec::fromPath(save->mGetDestPath());
    takeFileKind(task, save->mGetKind());
    task.makeTodayDir = save->mGetCreateTodayDirFlag() ? 1 : 0;
    task.pdfSearchable = std::uint8_t(save->mGetSearchable());
    task.pdfRegCode = std::int16_t(save->mGetPDFRegCode());
    task.jpegQuality = std::int16_t(save->mGetJPEGQuality());
    task.pdfQuality = std::int16_t(save->mGetPDFQuality());
    task.pdfCorrection = std::int16_t(save->mGetPDFCorrection());
    return true;
}

// Works like saveDetail for the Mail task, with the added job of translating the mail program
// between two numberings: before the dialog by mailerIdForPath, afterwards by mailerPlace.
bool oneClickController::mailDetail(core::ScanActionInfo& task, const QString& folder, int current, bool jpegDropped)
{
    auto* mail = dialogs::mfpMailSendDlogDelegate::shared();
    if (!mail)
        return false;
    // The task names its mail program by its place in the stored mail list;
    // the mail dialog offers the launch layer's list, whose entries have ids.
    const int stored = task.curApplicationID;
    const bool storedKnown = stored >= 0 && stored < int(m_mailers.size());
    const int offered = storedKnown ? mailerIdForPath(m_mailers[std::size_t(stored)].path) : -1;
    mail->mSetDetailSettingParam(task.jpegQuality, task.pdfQuality, task.pdfCorrection, 1);
    mail->mInitDlogForPushScan(task.fileName.toQString(), folder, current, true, task.sendMailFileSize, offered,
        task.makeTodayDir != 0, task.changeSendFileSize, char(task.pdfSearchable), task.pdfRegCode, nullptr,
        LocalizedString("IDS_SET1_MSG_48"), jpegDropped);
    if (mail->mStartDialog() != 1)
        return false;
    task.fileName = platform::Str255(mail->mGetFileName());
    task.folderSpec = platform::FSSpec::fromPath(mail->mGetDestPath());
    // A reported -1 leaves both size fields of the record as they were.
    if (mail->mGetChangeFileSize() != -1) {
        task.changeSendFileSize = std::uint8_t(mail->mGetChangeFileSize());
        task.sendMailFileSize = std::int16_t(mail->mGetFileSize());
    }
    // A mail program the dialog could not offer stays the task's.
    if (mail->mGetMailerKind() != -1 || !storedKnown || offered != -1)
        task.curApplicationID = std::int16_t(mailerPlace(mail->mGetMailerKind()));
    task.pdfSearchable = std::uint8_t(mail->mGetSearchable());
    task.pdfRegCode = std::int16_t(mail->mGetPDFRegCode());
    task.jpegQuality = std::int16_t(mail->mGetJPEGQuality());
    task.pdfQuality = std::int16_t(mail->mGetPDFQuality());
    task.pdfCorrection = std::int16_t(mail->mGetPDFCorrection());
    takeFileKind(task, mail->mGetFileKind());
    return true;
}

// Finds the offered id of a program by comparing paths, the one thing both lists share. The
// launcher's list is updated first, as it is read right afterwards. Returns -1 without a launcher,
// without a list or without a match.
int oneClickController::mailerIdForPath(const QString& path) const
{
    if (m_global.launcher)
        m_global.launcher->updateMailApplInfo(m_global.modelDesc);
    const platform::MailApplList* offered = m_global.launcher ? m_global.launcher->mailApplH() : nullptr;
    if (!offered)
        return -1;
    for (const platform::MailApplEntry& entry : *offered) {
        if (entry.file.qpath() == path)
            return entry.id;
    }
    return -1;
}

// Turns an offered id into a position in m_mailers, again by path. A program not yet listed is
// appended: with three entries it becomes the fourth and 3 is returned. An id of -1, or one the
// launcher doesn't offer, gives -1.
int oneClickController::mailerPlace(int id)
{
    const platform::MailApplList* offered = m_global.launcher ? m_global.launcher->mailApplH() : nullptr;
    if (id == -1 || !offered)
        return -1;
    for (const platform::MailApplEntry& entry : *offered) {
        if (entry.id != id)
            continue;
        const QString path = entry.file.qpath();
        for (std::size_t place = 0; place < m_mailers.size(); ++place) {
            if (m_mailers[place].path == path)
                return int(place);
        }
        // Chosen here first: it joins the list (OK stores it), and may be deleted there.
        m_mailers.push_back({path, true});
        return int(m_mailers.size()) - 1;
    }
    return -1;
}

// Selects the slot whose file type corresponds to the given save kind. The record stores a slot
// index and not the kind, and the first matching slot wins.
void oneClickController::takeFileKind(core::ScanActionInfo& task, int kind)
{
    // A kind the task's file types do not hold leaves the current one.
    for (int slot = 0; slot < core::kNumSupportFiles; ++slot) {
        if (SaveKindForFileType(task.supportFileTypes[std::size_t(slot)]) == kind) {
            task.curSpportFileID = std::int16_t(slot);
            return;
        }
    }
}

// Hands the record on to CheckFileType; the kind plays no part in the result.
void oneClickController::checkFileType(core::ScanActionInfo& record, int /*kind*/) const
{
    CheckFileType(record);
}

// Returns the name to display and may change the record: a position outside the list, or a program
// whose file is gone, is reset to -1 and the text for no application is returned.
QString oneClickController::mailApplicationName(core::ScanActionInfo& record, const MailerList& mailers)
{
    // The Mail task's application is its place in the mail-application list.
    const int id = record.curApplicationID;
    if (id >= 0 && id < int(mailers.size()) && QFileInfo::exists(mailers[std::size_t(id)].path))
        return ApplicationDisplayName(mailers[std::size_t(id)].path);
    record.curApplicationID = -1;
    return LocalizedString("IDS_CUSTOM1_MSG_9");
}

QString oneClickController::ocrApplicationName(core::ScanActionInfo& record) const
{
    // A negative id means no application is chosen, and the search is skipped. Otherwise the slots
    // are tried from the start and the first creator code that resolves to an installed
    // application is taken. With an id of 3, an empty slot 0 and a match in slot 1, the id becomes
    // 1. If nothing resolves, the id is unchanged.
    if (record.curApplicationID >= 0) {
        for (int i = 0; i < core::kNumApplications; ++i) {
            const platform::OSType creator = record.applicationList[std::size_t(i)];
            if (creator == 0)
                continue;
            if (const std::optional<QString> path = m_applications.applicationForCreator(creator)) {
                record.curApplicationID = std::int16_t(i);
                return ApplicationDisplayName(*path);
            }
        }
    }
    return LocalizedString("IDS_CUSTOM1_MSG_1");
}

// The caller supplies the text key for having no application, because the dialog and the tooltips
// word that case differently.
QString oneClickController::customApplicationName(const platform::FSSpec& launchApp, const char* noneKey) const
{
    return hasFile(launchApp) ? ApplicationDisplayName(launchApp.qpath()) : LocalizedString(noneKey);
}

// Old tooltips are removed from all buttons passed in, including those beyond count, so buttons
// that drop out of use don't keep a stale text. The first count buttons are then remembered.
void oneClickController::setOneClickButtons(const std::vector<QWidget*>& buttons, int count)
{
    for (QWidget* button : buttons) {
        if (button)
            button->setToolTip({});
    }
    mMainButtonArray.clear();
    for (int i = 0; i < std::min(count, int(buttons.size())); ++i)
        mMainButtonArray.emplace_back(buttons[std::size_t(i)]);
}

void oneClickController::setMainButtonsToolTip()
{
    std::vector<QWidget*> buttons;
    // The buttons belong to another window and may be destroyed in the meantime. QPointer turns
    // null when that happens, and such entries are skipped.
    for (const QPointer<QWidget>& button : mMainButtonArray) {
        if (button)
            buttons.push_back(button);
    }
    setButtonsToolTip(buttons);
}

// Describes the stored tasks, so edits in an open dialog don't show until OK has saved them. If
// the fetch fails, existing tooltips stay as they are.
void oneClickController::setButtonsToolTip(const std::vector<QWidget*>& buttons)
{
    TaskTable tasks {};
    platform::FSSpec launchApp;
    if (!m_records.fetch(tasks, launchApp))
        return;
    ToolTipApplications applications;
    // The name lookups may adjust application ids in the records. Here they work on the local
    // copy, which is dropped on return, so making tooltips never alters the store.
    applications.mail = mailApplicationName(
        tasks[kKindMail], m_prefs ? MailerListFromStored(m_prefs->prefObjectForKey(MailerListKey())) : MailerList());
    applications.ocr = ocrApplicationName(tasks[kKindOCR]);
    applications.custom = customApplicationName(launchApp, "IDS_ONECLICK_MSG_42");
    for (QWidget* widget : buttons) {
        const auto* button = qobject_cast<const uikit::RollOverButton*>(widget);
        if (!button)
            continue;
        // The button's tag decides which record describes it; a negative result means there is
        // none, and the button keeps its present tooltip.
        const int record = ToolTipRecordForTag(button->tag());
        if (record < 0)
            continue;
        widget->setToolTip(TaskButtonToolTip(button->tag(), tasks[std::size_t(record)], applications));
    }
}

} // namespace oneclick::settings
