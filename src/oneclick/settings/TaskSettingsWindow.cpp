/*
 * Builds the task settings window once and then refills it from the dialog controller and the two
 * panes whenever the task or a choice changes. User input goes to the controller or a pane first,
 * and the controls are then mostly filled again from what those hold, so a refused choice does not
 * linger on screen. Work that needs another dialog leaves as a signal. While m_filling is set,
 * handlers that also fire on programmatic changes ignore them. The constructor only creates the
 * controls; rebuild gives them their contents and positions, so it has to run before the window is
 * usable.
 */
#include "oneclick/settings/TaskSettingsWindow.h"

#include "oneclick/ScanPaneRules.h"
#include "oneclick/settings/ApplicationDropField.h"
#include "platform/foundation/StringTable.h"
#include "platform/fundora/FileUtil.h"
#include "uikit/Image.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QTabBar>

namespace oneclick::settings {

using platform::LocalizedString;

namespace {

constexpr int kHeaderHeight = 64;
constexpr int kMargin = 12;

QLabel* title(const char* key)
{
    return new QLabel(LocalizedString(key));
}

// `points` is the wanted width in logical pixels. At a raster scale of 2, a 32-wide icon asked for
// at 16 gets scale 2 * 16 / 32 = 1, and the device pixel ratio then makes Qt draw it at logical
// size. An icon that is not found gives an empty pixmap, and the max keeps a zero width from
// dividing.
QPixmap IconPixmap(const QString& name, int points)
{
    const uikit::Image icon = uikit::Image::named(name);
    if (icon.isNull())
        return {};
    const qreal scale = uikit::Image::rasterScale() * points / std::max<qreal>(1, icon.width());
    QPixmap picture = QPixmap::fromImage(icon.rendered(scale));
    picture.setDevicePixelRatio(uikit::Image::rasterScale());
    return picture;
}

// Replaces the items without emitting signals, so it needs no help from m_filling. A negative
// selection in a filled list falls back to the first item; an empty list gets -1, Qt's value for
// no current item.
void fillPopup(QComboBox* popup, const QStringList& items, int selected)
{
    const QSignalBlocker blocker(popup);
    popup->clear();
    popup->addItems(items);
    popup->setCurrentIndex(items.isEmpty() ? -1 : std::max(selected, 0));
}

} // namespace

// Works from the top and bottom edges towards the middle, in coordinates that grow upwards, so a
// frame's y is its lower edge. Frames that are not assigned stay default QRects, which are empty,
// and placeViews reads that as hidden.
TaskWindowFrames FramesFor(const TaskLayout& layout, bool pdfTabs)
{
    TaskWindowFrames f;
    const int width = kTaskWindowWidth - 2 * kMargin;
    f.height = layout.windowHeight;
    f.header = QRect(0, f.height - kHeaderHeight, kTaskWindowWidth, kHeaderHeight);
    f.buttons = QRect(kMargin, 8, width, 36);
    f.immediateScan = QRect(kMargin, 46, width, 22);
    // With a window height of 600 the header starts at 536 and this limit is 532. PDF tabs then
    // take 506 to 532 and the limit falls to 502, leaving a gap of 4 below them.
    int topLimit = f.height - kHeaderHeight - 4;
    if (pdfTabs) {
        f.pdfTabs = QRect(kMargin, topLimit - 26, width, 26);
        topLimit -= 30;
    }
    // The PDF tabs switch the scan settings, so the top view is laid out with them even when the
    // layout has no top tab.
    if (layout.topTab >= 0 || pdfTabs)
        f.topView = QRect(kMargin, layout.topViewY, width, topLimit - layout.topViewY);
    // The middle view fills the space between the two layout positions less a gap of 4. The clamp
    // turns a layout without that space into height 0 instead of a negative height.
    f.middleView = QRect(kMargin, layout.middleViewY, width, std::max(0, layout.topViewY - layout.middleViewY - 4));
    // Starts at 72, just above the scan-at-once box that ends at 68, and ends 6 below the middle
    // view: 72 + middleViewY - 78.
    if (layout.applicationArea)
        f.applicationArea = QRect(kMargin, 72, width, layout.middleViewY - 78);
    return f;
}

TaskSettingsWindow::TaskSettingsWindow(
    OneclickSettingController& dialog, const platform::ModelDescription* database, CustomSizeAsker& customSize)
    : m_dialog(dialog)
    , m_scanPane(dialog, database, customSize)
    , m_savePane(dialog)
{
    setWindowFlag(Qt::Tool);
    setObjectName(QStringLiteral("oneClickSetting"));
    buildControls();
}

TaskSettingsWindow::~TaskSettingsWindow() = default;

// Turns a frame measured from the bottom into Qt's downward coordinates. In a window 600 high, a
// frame at y 8 with height 36 lands at 600 - 44 = 556. It uses m_height, so placeViews has to
// store the new height before calling it.
QRect TaskSettingsWindow::toWidget(const QRect& frame) const
{
    return QRect(frame.x(), m_height - (frame.y() + frame.height()), frame.width(), frame.height());
}

// Runs once, from the constructor. Handlers on `activated`, `clicked` and `idClicked` need no
// m_filling check because Qt emits those for user actions, not for setters; those on `toggled`,
// `valueChanged`, `currentChanged` and `editTextChanged` do need it.
void TaskSettingsWindow::buildControls()
{
    m_headerIcon = new QLabel(this);
    m_headerText = new QLabel(this);
    m_headerText->setWordWrap(true);
    m_headerText->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Kept as the full-size font that fitHeader starts from each time, so a long header does not
    // leave later ones small.
    m_headerFont = m_headerText->font();
    m_headerFont.setPointSizeF(m_headerFont.pointSizeF() * 1.25);
    m_headerFont.setBold(true);
    m_headerText->setFont(m_headerFont);

    m_pdfTabs = new QTabBar(this);
    // The order matters: the tab's index is passed to selectPdfTab and is set again from pdfTab().
    const std::pair<const char*, const char*> tabs[] = {{"IDS_ONECLICK_DLG_MSG_1", "pdf_color_16"},
        {"IDS_ONECLICK_DLG_MSG_2", "pdf_mono_16"}, {"IDS_ONECLICK_DLG_MSG_3", "pdf_okini_16"}};
    for (const auto& [key, icon] : tabs)
        m_pdfTabs->addTab(QIcon(IconPixmap(QString::fromLatin1(icon), 16)), LocalizedString(key));
    // Connected after the tabs are added, because adding the first tab makes it current and emits
    // this signal before the panes have been filled.
    connect(m_pdfTabs, &QTabBar::currentChanged, this, [this](int tab) {
        if (m_filling)
            return;
        m_dialog.selectPdfTab(tab);
        // Another tab means other settings throughout, so the whole window is refilled rather than
        // the scan pane alone.
        rebuild();
    });

    // Scan settings.
    m_topView = new QGroupBox(LocalizedString("IDS_ONECLICK_MSG_15"), this);
    auto* scanForm = new QFormLayout(m_topView);
    m_type = new QComboBox;
    m_color = new QComboBox;
    m_size = new QComboBox;
    m_resolution = new QComboBox;
    m_zoom = new QComboBox;
    m_brightness = new QSlider(Qt::Horizontal);
    // Seven positions, 0 to 6. The slider deals in positions, and the scan pane translates them in
    // chooseBrightness and brightnessPosition.
    m_brightness->setRange(0, 6);
    m_brightness->setTickPosition(QSlider::TicksBelow);
    m_useUI = new QCheckBox;
    m_details = new QPushButton(LocalizedString("IDS_ONECLICK_MSG_20"));
    m_zoomTitle = title("IDS_ONECLICK_DLG_MSG_44");
    m_brightnessTitle = title("IDS_ONECLICK_DLG_MSG_57");
    scanForm->addRow(title("IDS_PREFERNCE_MSG_5"), m_type);
    scanForm->addRow(title("IDS_ONECLICK_DLG_MSG_21"), m_color);
    scanForm->addRow(title("IDS_ONECLICK_MSG_18"), m_size);
    scanForm->addRow(title("IDS_ONECLICK_MSG_19"), m_resolution);
    scanForm->addRow(m_zoomTitle, m_zoom);
    scanForm->addRow(m_brightnessTitle, m_brightness);
    auto* scanRow = new QHBoxLayout;
    scanRow->addWidget(m_useUI, 1);
    scanRow->addWidget(m_details);
    scanForm->addRow(scanRow);
    m_type->setToolTip(LocalizedString("IDS_ONECLICK_MSG_37"));
    m_color->setToolTip(LocalizedString("IDS_ORVEX_MSG_80"));
    m_size->setToolTip(LocalizedString("IDS_ORVEX_MSG_81"));
    m_resolution->setToolTip(LocalizedString("IDS_ORVEX_MSG_82"));
    m_zoom->setToolTip(LocalizedString("IDS_ORVEX_MSG_92"));
    m_details->setToolTip(LocalizedString("IDS_ONECLICK_MSG_38"));
    m_brightness->setToolTip(LocalizedString("IDS_ORVEX_MSG_93"));

    // Shared wiring for popups whose choice the scan pane may refuse. `choose` is captured by copy
    // because the connection outlives this lambda and its argument.
    auto scanChoice = [this](QComboBox* popup, auto choose) {
        connect(popup, &QComboBox::activated, this, [this, choose](int item) {
            if (!choose(item))
                fillScanPane(); // refused: the previous item again
            else
                fillScanPane();
            // A scan choice can change what pictLimit answers, and the save pane has to hear of
            // it.
            updatePictLinks();
        });
    };
    // Type and colour choices also concern the save pane, so it is told and refilled here; the
    // shared handler refills only the scan pane. This happens before the result is returned,
    // whether or not the choice was accepted.
    scanChoice(m_type, [this](int item) {
        const bool ok = m_scanPane.chooseType(item);
        m_savePane.changeColor();
        fillSavePane();
        return ok;
    });
    scanChoice(m_color, [this](int item) {
        const bool ok = m_scanPane.chooseColor(item);
        m_savePane.changeColor();
        fillSavePane();
        return ok;
    });
    scanChoice(m_size, [this](int item) { return m_scanPane.chooseSize(item, this); });
    scanChoice(m_resolution, [this](int item) { return m_scanPane.chooseResolution(item, this); });
    // The custom item is a request, not a value, so it is never handed to chooseZoom. The refill
    // then shows the zoom the pane holds, and the popup does not stay on the custom item just
    // because it was clicked.
    connect(m_zoom, &QComboBox::activated, this, [this](int item) {
        if (item == kCustomZoomItem)
            Q_EMIT customZoomRequested();
        else
            m_scanPane.chooseZoom(item);
        fillScanPane();
    });
    // No refill is needed, as the slider already shows the new position. Without the check,
    // filling the pane would send the stored position back as a user's choice.
    connect(m_brightness, &QSlider::valueChanged, this, [this](int position) {
        if (!m_filling)
            m_scanPane.chooseBrightness(position);
    });
    connect(m_useUI, &QCheckBox::toggled, this, [this](bool on) {
        if (m_filling)
            return;
        m_dialog.setUIScan(on);
        // Which scan controls are enabled depends on this box, so the pane is filled again.
        fillScanPane();
    });
    connect(m_details, &QPushButton::clicked, this, &TaskSettingsWindow::detailsRequested);

    // Save settings.
    m_middleView = new QGroupBox(this);
    auto* saveForm = new QFormLayout(m_middleView);
    auto* rows = new QHBoxLayout;
    // Ids carry the meaning: 0 saves automatically, 1 asks. The click handler and fillSavePane
    // both rely on them.
    m_saveRows = new QButtonGroup(this);
    auto* autoRow = new QRadioButton;
    auto* askRow = new QRadioButton;
    m_saveRows->addButton(autoRow, 0);
    m_saveRows->addButton(askRow, 1);
    rows->addWidget(autoRow);
    rows->addWidget(askRow);
    saveForm->addRow(rows);
    m_name = new QComboBox;
    m_name->setEditable(true);
    m_name->setToolTip(LocalizedString("IDS_ORVEX_MSG_83"));
    m_kind = new QComboBox;
    m_kind->setToolTip(LocalizedString("IDS_ORVEX_MSG_84"));
    m_saveSettings = new QPushButton(LocalizedString("IDS_ONECLICK_DLG_MSG_80"));
    m_saveSettings->setToolTip(LocalizedString("IDS_ORVEX_MSG_90"));
    m_destination = new QLineEdit;
    m_destination->setReadOnly(true);
    m_choose = new QPushButton(LocalizedString("IDS_KEEP1_MSG_18"));
    m_choose->setToolTip(LocalizedString("IDS_ORVEX_MSG_91"));
    m_today = new QCheckBox(LocalizedString("IDS_KEEP1_MSG_16"));
    m_today->setToolTip(LocalizedString("IDS_ORVEX_MSG_85"));
    m_mailSize = new QComboBox;
    m_mailSize->setToolTip(LocalizedString("IDS_ORVEX_MSG_96"));
    m_mailSizeTitle = title("IDS_ONECLICK_DLG_MSG_39");
    saveForm->addRow(title("IDS_KEEP1_MSG_7"), m_name);
    auto* kindRow = new QHBoxLayout;
    kindRow->addWidget(m_kind, 1);
    kindRow->addWidget(m_saveSettings);
    saveForm->addRow(title("IDS_KEEP1_MSG_8"), kindRow);
    auto* destRow = new QHBoxLayout;
    destRow->addWidget(m_destination, 1);
    destRow->addWidget(m_choose);
    saveForm->addRow(title("IDS_KEEP1_MSG_6"), destRow);
    saveForm->addRow(QString(), m_today);
    saveForm->addRow(m_mailSizeTitle, m_mailSize);
    m_pageSetup = new QPushButton(LocalizedString("IDS_ONECLICK_DLG_MSG_85"));
    m_pageSetup->setToolTip(LocalizedString("IDS_ORVEX_MSG_100"));
    m_printSettings = new QPushButton(LocalizedString("IDS_ONECLICK_DLG_MSG_84"));
    m_printSettings->setToolTip(LocalizedString("IDS_ORVEX_MSG_102"));
    auto* printRow = new QHBoxLayout;
    printRow->addWidget(m_pageSetup);
    printRow->addWidget(m_printSettings);
    saveForm->addRow(printRow);
    // The controls hidden together for a copy task. The mail size popup is left out because it
    // shows for mail only, and the form's labels are found through the layout in fillSavePane.
    m_saveControls = {autoRow, askRow, m_name, m_kind, m_saveSettings, m_destination, m_choose, m_today};

    // When the pane refuses automatic saving, the ask row is checked again. The group is
    // exclusive, so checking one button clears the other.
    connect(m_saveRows, &QButtonGroup::idClicked, this, [this](int row) {
        if (!m_savePane.setAutoSave(row == 0, this)) {
            const QSignalBlocker blocker(m_saveRows);
            m_saveRows->button(1)->setChecked(true);
        }
        fillSavePane();
        updatePictLinks();
    });
    // Stores the name at each edit, including when a list entry is picked, since that changes the
    // edit text too. While filling, clearing the combo would otherwise store an empty name.
    connect(m_name, &QComboBox::editTextChanged, this, [this](const QString& text) {
        if (!m_filling)
            m_dialog.setTypedFileName(text);
    });
    // Choosing to append needs a PDF to append to, so the item goes out with the request. The
    // refill then shows the kind the pane holds.
    connect(m_kind, &QComboBox::activated, this, [this](int item) {
        if (m_savePane.chooseKind(item, this) == SaveSettingViewMgr::KindChoice::NeedsPdf)
            Q_EMIT appendPdfRequested(item);
        fillSavePane();
        updatePictLinks();
    });
    connect(m_today, &QCheckBox::toggled, this, [this](bool on) {
        if (m_filling)
            return;
        m_dialog.setMakeTodaydir(on);
        // The destination text includes the day's subfolder when the box is on, so it has to be
        // rebuilt.
        fillSavePane();
    });
    // One button serves two purposes: with the append kind it asks for the PDF, otherwise for the
    // folder.
    connect(m_choose, &QPushButton::clicked, this, [this] {
        if (m_savePane.selectedKind() == kFileAppendPDF)
            Q_EMIT appendPdfRequested(m_savePane.selectedKindItem());
        else
            Q_EMIT folderRequested();
        fillSavePane();
    });
    // Brings this window back to the front once settingButton returns.
    connect(m_saveSettings, &QPushButton::clicked, this, [this] {
        m_savePane.settingButton(this);
        raise();
        activateWindow();
    });
    connect(m_mailSize, &QComboBox::activated, this, [this](int item) { m_savePane.chooseMailSize(item); });
    connect(m_pageSetup, &QPushButton::clicked, this, &TaskSettingsWindow::pageSetupRequested);
    connect(m_printSettings, &QPushButton::clicked, this, &TaskSettingsWindow::printSettingsRequested);

    // Application area.
    m_appArea = new QGroupBox(LocalizedString("IDS_ONECLICK_MSG_32"), this);
    auto* appRow = new QHBoxLayout(m_appArea);
    m_appTitle = title("IDS_SET1_MSG_39");
    m_appPopup = new QComboBox;
    m_appPopup->setToolTip(LocalizedString("IDS_ONECLICK_MSG_14"));
    m_appField = new ApplicationDropField;
    m_browse = new QPushButton(LocalizedString("IDS_ONECLICK_MSG_11"));
    m_browse->setToolTip(LocalizedString("IDS_ONECLICK_MSG_14"));
    m_reset = new QPushButton(LocalizedString("IDS_ONECLICK_MSG_10"));
    m_reset->setToolTip(LocalizedString("IDS_ONECLICK_MSG_13"));
    appRow->addWidget(m_appTitle);
    appRow->addWidget(m_appPopup, 1);
    appRow->addWidget(m_appField, 1);
    appRow->addWidget(m_browse);
    appRow->addWidget(m_reset);
    // A true result from mailerPopup means the item calls for the mail application list. The popup
    // is refilled either way, to show the controller's current item.
    connect(m_appPopup, &QComboBox::activated, this, [this](int item) {
        if (m_dialog.mailerPopup(item))
            Q_EMIT mailListRequested();
        fillApplicationArea();
    });
    connect(m_appField, &ApplicationDropField::applicationDropped, this, [this](const QString& application) {
        m_dialog.chooseApplication(application);
        fillApplicationArea();
    });
    connect(m_browse, &QPushButton::clicked, this, &TaskSettingsWindow::browseRequested);
    connect(m_reset, &QPushButton::clicked, this, &TaskSettingsWindow::resetRequested);

    // Buttons.
    m_immediate = new QCheckBox(LocalizedString("IDS_ONECLICK_DLG_MSG_28"), this);
    m_immediate->setToolTip(LocalizedString("IDS_ORVEX_MSG_87"));
    m_default = new QPushButton(LocalizedString("IDS_ONECLICK_DLG_MSG_33"), this);
    m_default->setToolTip(LocalizedString("IDS_READ2_MSG_7"));
    m_cancel = new QPushButton(LocalizedString("IDS_ONECLICK_MSG_35"), this);
    m_apply = new QPushButton(LocalizedString("IDS_ONECLICK_DLG_MSG_34"), this);
    m_apply->setToolTip(LocalizedString("IDS_ORVEX_MSG_89"));
    m_scan = new QPushButton(this);
    m_scan->setDefault(true);
    connect(m_immediate, &QCheckBox::toggled, this, [this](bool on) {
        if (!m_filling)
            m_dialog.setImmediateScanChk(on);
    });
    connect(m_apply, &QPushButton::clicked, this, &TaskSettingsWindow::applyClicked);
    connect(m_cancel, &QPushButton::clicked, this, &TaskSettingsWindow::cancelClicked);
    connect(m_default, &QPushButton::clicked, this, &TaskSettingsWindow::defaultClicked);
    connect(m_scan, &QPushButton::clicked, this, &TaskSettingsWindow::scanClicked);
}

// The order matters: the panes are initialised before the controls read them, and the controls are
// filled before placement, because button widths depend on their text. No new controls are made,
// so this can be repeated for each task.
void TaskSettingsWindow::rebuild()
{
    const TaskLayout& layout = m_dialog.layout();
    setWindowTitle(LocalizedString(layout.titleKey));
    showHeader(LocalizedString(layout.headerKey));
    m_headerIcon->setPixmap(IconPixmap(layout.headerImage, 48));
    m_scanPane.initDialog();
    m_savePane.initDialog();
    fillScanPane();
    fillSavePane();
    fillApplicationArea();
    updatePictLinks();
    placeViews(); // after the texts: the buttons fit theirs
    // The fills have already cleared m_filling, so a blocker keeps this setter from reporting a
    // change to the controller.
    const QSignalBlocker blocker(m_immediate);
    m_immediate->setChecked(m_dialog.immediateScan());
}

void TaskSettingsWindow::showHeader(const QString& text)
{
    m_headerText->setText(text);
    fitHeader();
}

// Reduces the font by half a point at a time, from the full size, until the wrapped text fits. It
// stops once the size is 7 or less, so a very long text may still not fit. It is called after a
// new text and again after placement, because both the text and the label's size decide the
// result.
void TaskSettingsWindow::fitHeader()
{
    // Centred in the header whatever its number of lines; a text too long
    // for the header at its size is set smaller rather than cut off.
    QFont font = m_headerFont;
    m_headerText->setFont(font);
    const int width = m_headerText->width();
    while (width > 0 && m_headerText->heightForWidth(width) > m_headerText->height() && font.pointSizeF() > 7) {
        font.setPointSizeF(font.pointSizeF() - 0.5);
        m_headerText->setFont(font);
    }
}

void TaskSettingsWindow::placeViews()
{
    const TaskLayout& layout = m_dialog.layout();
    // The tabs show only for a PDF task on a device with the seven-button panel.
    const bool tabs = m_dialog.pushScanButtonNum() == kSevenPanelButtons && m_dialog.isPDF();
    const TaskWindowFrames frames = FramesFor(layout, tabs);
    m_height = frames.height;
    setFixedSize(kTaskWindowWidth, frames.height);
    const QRect header = toWidget(frames.header);
    m_headerIcon->setGeometry(header.x() + kMargin, header.y() + 8, 48, 48);
    m_headerText->setGeometry(header.x() + kMargin + 60, header.y(), header.width() - 2 * kMargin - 60, kHeaderHeight);
    fitHeader();
    m_pdfTabs->setVisible(tabs);
    if (tabs) {
        // Setting the tab emits currentChanged, whose handler calls rebuild and so this method
        // again; the flag stops that loop.
        m_filling = true;
        m_pdfTabs->setCurrentIndex(m_dialog.pdfTab());
        m_filling = false;
        m_pdfTabs->setGeometry(toWidget(frames.pdfTabs));
    }
    m_topView->setVisible(!frames.topView.isEmpty());
    m_topView->setGeometry(toWidget(frames.topView));
    // A frame 20 or less in height is taken as having no room for save settings, and the group is
    // hidden.
    m_middleView->setVisible(frames.middleView.height() > 20);
    m_middleView->setGeometry(toWidget(frames.middleView));
    m_appArea->setVisible(layout.applicationArea);
    if (layout.applicationArea)
        m_appArea->setGeometry(toWidget(frames.applicationArea));
    const QRect buttons = toWidget(frames.buttons);
    // The buttons are laid from right to left. QRect::right() is the last pixel inside, hence the
    // + 1: 12 + 536 = 548. With each button at the minimum width of 96, Scan starts at 452, Apply
    // at 350, Cancel at 248 and Default at 146.
    int x = buttons.right() + 1;
    for (QPushButton* button : {m_scan, m_apply, m_cancel, m_default}) {
        const int width = std::max(96, button->sizeHint().width());
        x -= width;
        button->setGeometry(x, buttons.y() + 2, width, 32);
        x -= 6;
    }
    // Default is the leftmost button, so hiding it leaves no gap in the row.
    m_default->setVisible(!tabs);
    m_immediate->setGeometry(toWidget(frames.immediateScan));
}

// Copies the scan pane's lists and the task's values into the controls, then sets what is visible
// and enabled. The flag covers the slider and the check box, whose setters emit signals; the
// popups are blocked by fillPopup.
void TaskSettingsWindow::fillScanPane()
{
    m_filling = true;
    const int kind = m_dialog.getKindID();
    fillPopup(m_type, m_scanPane.types().titles(), m_scanPane.types().selected);
    fillPopup(m_color, m_scanPane.colors().titles(), m_scanPane.colors().selected);
    fillPopup(m_size, m_scanPane.sizes().titles(), m_scanPane.sizes().selected);
    fillPopup(m_resolution, m_scanPane.resolutions().titles(), m_scanPane.resolutions().selected);
    fillPopup(m_zoom, m_scanPane.zooms().titles(), m_scanPane.zooms().selected);
    m_brightness->setValue(m_scanPane.brightnessPosition());
    const bool copy = kind == kKindCopy;
    const bool copyOrPrint = copy || kind == kKindPrint;
    // A label in a form layout is a widget of its own, so the title is hidden along with its
    // control.
    m_zoom->setVisible(copy);
    m_zoomTitle->setVisible(copy);
    m_brightness->setVisible(copyOrPrint);
    m_brightnessTitle->setVisible(copyOrPrint);
    const bool pdf = m_dialog.isPDF();
    m_useUI->setText(LocalizedString(pdf ? "IDS_ONECLICK_DLG_MSG_38" : "IDS_ONECLICK_DLG_MSG_25"));
    m_useUI->setToolTip(pdf ? QString() : LocalizedString("IDS_ORVEX_MSG_31"));
    m_useUI->setVisible(!(pdf && m_dialog.pushScanButtonNum() == 2));
    m_useUI->setChecked(m_dialog.currentType().uiscan != 0);
    // Reads the check box, so it must come after the box has been set from the task.
    const ScanPaneEnabling enabling =
        ScanPaneEnablingFor(m_useUI->isChecked(), pdf, m_dialog.current().scanInfo.sheetType);
    m_type->setEnabled(enabling.type);
    m_color->setEnabled(enabling.color);
    m_size->setEnabled(enabling.size);
    m_resolution->setEnabled(enabling.resolution);
    m_details->setEnabled(enabling.details);
    m_zoom->setEnabled(enabling.zoom);
    m_brightness->setEnabled(enabling.brightness);
    const bool preview = m_dialog.currentType().preview != 0;
    // Copy takes precedence: its label is used even when the type has preview on.
    m_scan->setText(
        LocalizedString(copy ? "IDS_ONECLICK_MSG_53" : (preview ? "IDS_ONECLICK_DLG_MSG_35" : "IDS_SUBSCAN_MSG_4")));
    m_filling = false;
}

void TaskSettingsWindow::fillSavePane()
{
    m_filling = true;
    const int kind = m_dialog.getKindID();
    const core::ScanActionInfo& task = m_dialog.current();
    const bool copy = kind == kKindCopy;
    const bool mail = kind == kKindMail;
    m_middleView->setTitle(LocalizedString(copy ? "IDS_ONECLICK_DLG_MSG_58" : "IDS_ONECLICK_MSG_21"));
    for (QWidget* control : m_saveControls)
        control->setVisible(!copy);
    // `row` counts layout items, not form rows. Items that are nested layouts have no widget, and
    // qobject_cast turns that null into null, so only labels placed directly in the form are
    // touched.
    for (int row = 0; row < m_middleView->layout()->count(); ++row) {
        if (auto* label = qobject_cast<QLabel*>(m_middleView->layout()->itemAt(row)->widget()))
            label->setVisible(!copy);
    }
    m_pageSetup->setVisible(copy);
    m_printSettings->setVisible(copy);
    // Must follow the label loop, which shows the mail size title for every task but copy; this
    // narrows it to mail.
    m_mailSize->setVisible(mail);
    m_mailSizeTitle->setVisible(mail);
    m_saveRows->button(0)->setText(LocalizedString(mail ? "IDS_ONECLICK_MSG_29" : "IDS_ONECLICK_MSG_22"));
    m_saveRows->button(1)->setText(LocalizedString(
        mail ? "IDS_ONECLICK_MSG_30" : (m_dialog.isPDF() ? "IDS_ONECLICK_MSG_23" : "IDS_ONECLICK_DLG_MSG_27")));
    m_saveRows->button(task.autoSave ? 0 : 1)->setChecked(true);
    const bool on = task.autoSave != 0;

    // The edit text is set last because clearing and adding items both change it in an editable
    // combo.
    m_name->clear();
    m_name->addItems(m_dialog.getFileNames());
    m_name->setEditText(m_dialog.typedFileName());
    QStringList kinds;
    for (const FileKindItem& item : m_savePane.kindItems())
        kinds.append(LocalizedString(FileKindLabelKey(item.kind)));
    fillPopup(m_kind, kinds, m_savePane.selectedKindItem());
    // When appending, the destination is the chosen PDF itself, so no folder or day's subfolder is
    // shown and the box for the latter is disabled below.
    const bool append = m_savePane.selectedKind() == kFileAppendPDF;
    QString destination = append ? m_savePane.appendPdf() : m_dialog.destinationFolder();
    if (!append && task.makeTodayDir)
        destination += QStringLiteral("/") + platform::mfp_File_TodaySubDirName();
    m_destination->setText(destination);
    m_destination->setCursorPosition(0);
    m_destination->setCursorPosition(int(destination.size())); // the end of the path shows
    m_destination->setToolTip(destination);
    m_today->setChecked(task.makeTodayDir != 0);
    // These apply only to automatic saving; with the ask row chosen they are shown but disabled.
    for (QWidget* control : {static_cast<QWidget*>(m_name), static_cast<QWidget*>(m_kind),
             static_cast<QWidget*>(m_destination), static_cast<QWidget*>(m_choose)})
        control->setEnabled(on);
    m_today->setEnabled(on && !append);
    m_saveSettings->setEnabled(m_savePane.settingsEnabled());
    QStringList sizes;
    // The order has to match the index that mailSizeItem returns and chooseMailSize receives.
    for (const char* key : {"IDS_MAIL1_MSG_15", "IDS_MAIL1_MSG_16", "IDS_MAIL1_MSG_17", "IDS_ONECLICK_DLG_MSG_40"})
        sizes.append(LocalizedString(key));
    fillPopup(m_mailSize, sizes, m_savePane.mailSizeItem());
    const int saveKind = m_savePane.selectedKind();
    // The size applies to automatically saved mail attachments that are not of a PDF kind; all
    // three PDF kinds turn it off.
    m_mailSize->setEnabled(on && saveKind != kFilePDF && saveKind != kFileMultiPDF && saveKind != kFileAppendPDF);
    m_mailSizeTitle->setEnabled(m_mailSize->isEnabled());
    m_filling = false;
}

// Save, film and mail tasks choose from a popup, and the others use the drop field with Browse and
// Reset. Both sets share one row, so exactly one is shown.
void TaskSettingsWindow::fillApplicationArea()
{
    const int kind = m_dialog.getKindID();
    const bool popup = kind == kKindSave || kind == kKindFilm || kind == kKindMail;
    m_appArea->setTitle(LocalizedString(kind == kKindMail ? "IDS_ONECLICK_MSG_28" : "IDS_ONECLICK_MSG_32"));
    m_appTitle->setText(LocalizedString(kind == kKindMail ? "IDS_ONECLICK_MSG_31" : "IDS_SET1_MSG_39"));
    m_appPopup->setVisible(popup);
    m_appField->setVisible(!popup);
    m_browse->setVisible(!popup);
    m_reset->setVisible(!popup);
    if (popup)
        fillPopup(m_appPopup, m_dialog.applicationItems(), m_dialog.applicationItem());
    else
        m_appField->setText(m_dialog.applicationText());
}

// Passes the panes what they need of each other, as neither is given the other. The scan pane
// learns of the save pane's choice first, and is then asked for its limit. The limit is off for a
// PDF task or when uiscan is set.
void TaskSettingsWindow::updatePictLinks()
{
    m_scanPane.setPict(m_savePane.pictChosen());
    m_savePane.setLimit(!m_dialog.currentType().uiscan && !m_dialog.isPDF() && m_scanPane.pictLimit());
}

void TaskSettingsWindow::closeEvent(QCloseEvent* event)
{
    // Closing is Cancel. A window that Cancel put away is closed: the
    // application's quit, which closes every window first, goes on.
    Q_EMIT cancelClicked();
    // Read after the signal, so the result depends on its handler: if that hid the window the
    // close is accepted, and if the window still shows the close is refused and it stays open.
    event->setAccepted(!isVisible());
}

} // namespace oneclick::settings
