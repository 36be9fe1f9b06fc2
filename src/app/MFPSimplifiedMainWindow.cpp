/*
 * Builds and runs a small window of fixed height with one row of task buttons above a settings, a
 * help and a mode button. The constructor makes two rows, one of six slots and one of eight, in a
 * stacked widget; setupButtons() then asks the bridge what the printer offers, shows one row,
 * sizes the window to it and names the slots. Clicks on the slots and on the bottom buttons end in
 * buttonAction(), which decides by the button's tag. saveWindowPosition() keeps the place in
 * flipped coordinates, and loadWindowPosition() turns it back.
 */
#include "app/MFPSimplifiedMainWindow.h"

#include "app/AppDelegateBridge.h"
#include "app/MainMenuRules.h"
#include "app/SimplifiedWindowLayout.h"
#include "oneclick/OneClick.h"
#include "platform/foundation/StringTable.h"
#include "platform/setora/PreferenceManager.h"
#include "uikit/Activation.h"
#include "uikit/BGView.h"
#include "uikit/Image.h"
#include "uikit/ImageCustomButton.h"
#include "uikit/MMButton.h"
#include "uikit/WindowPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QStackedWidget>
#include <QVariantMap>

namespace core {
namespace {

MFPSimplifiedMainWindow* gSimplifiedWindow = nullptr;

const QString kPositionKey = QStringLiteral("SimpleWindowPos");

constexpr QSize kMaxFrameSize {620, 190};
constexpr int kRowHeight = 140;
// The rows' origin lies this far above the row view's bottom: the eight-slot
// row reaches below it.
constexpr int kRowBaseline = 24;
constexpr int kBottomButtonHeight = 22;
constexpr int kMargin = 14;

// A slot frame of the row's coordinates (y upwards) in the row view's.
QRect rowFrame(const QRect& frame)
{
    // The row view's y runs downwards, so the slot's top is the baseline, 140 - 24 = 116, less the
    // slot's upper edge. The PDF button's {550, 84, 26, 22} lands at y = 116 - 84 - 22 = 10.
    return {frame.x(), kRowHeight - kRowBaseline - frame.y() - frame.height(), frame.width(), frame.height()};
}

uikit::BGView* makeRow(QWidget* parent)
{
    auto* row = new uikit::BGView(parent);
    row->setImageLeft(uikit::Image::named(QStringLiteral("MainLauncherBG_TB_Left.tif")),
        uikit::Image::named(QStringLiteral("MainLauncherBG_TB_Center.tif")),
        uikit::Image::named(QStringLiteral("MainLauncherBG_TB_Right.tif")));
    return row;
}

// Null when the program has no screen at all, so both callers check the result.
QScreen* screenOf(const QWidget* window)
{
    return window->screen() ? window->screen() : QGuiApplication::primaryScreen();
}

} // namespace

MFPSimplifiedMainWindow* MFPSimplifiedMainWindow::sharedSimplifiedWindow()
{
    return gSimplifiedWindow;
}

MFPSimplifiedMainWindow::MFPSimplifiedMainWindow(oneclick::TaskSettingsLink& taskSettings,
    oneclick::LegacyOneClickLink& toolTips, AppDelegateBridge& bridge, MainWindowNeighbours& neighbours)
    : MFPMainWindow(Kind::Simplified, neighbours)
    , m_taskSettings(taskSettings)
    , m_toolTips(toolTips)
    , m_bridge(bridge)
{
    setObjectName(QStringLiteral("simplifiedMainWindow"));
    setWindowTitle(platform::LocalizedString("IDS_TITLE_MSG"));
    resize(kMaxFrameSize);
    setFixedHeight(kMaxFrameSize.height());

    oTabView = new QStackedWidget(this);
    oMFPView = makeRow(oTabView);
    oSFSView = makeRow(oTabView);
    oTabView->addWidget(oMFPView);
    oTabView->addWidget(oSFSView);
    oTabView->setCurrentWidget(oMFPView);

    auto connectTask = [this](uikit::MMButton* button) {
        button->setImagePosition(uikit::ImagePosition::Above);
        button->setOneLineText(true);
        // The tag is read at the click and not here, because setupButtons() names the slots only
        // later.
        connect(button, &QAbstractButton::clicked, this, [this, button] { buttonAction(button->tag()); });
    };
    for (auto& button : oMFPButtons) {
        button = new uikit::MMButton(oMFPView);
        connectTask(button);
    }
    for (auto& button : oSFSButtons) {
        button = new uikit::MMButton(oSFSView);
        connectTask(button);
    }
    // The eighth panel button, the PDF one, over the last slot of the eight-slot row.
    oPDFLinkButton = new uikit::BGView(oSFSView);
    // Made after the slots of the same parent: Qt stacks later children on top, so the last slot
    // does not cover it.
    oPDFLinkButton->setImage(uikit::Image::named(QStringLiteral("ScannerButton_PDF")));
    oPDFLinkButton->setToolTip(platform::LocalizedString("IDS_ORVEX_MSG_24"));
    oPDFLinkButton->setGeometry(rowFrame({18 + 70 * 7 + 42, 84, 26, 22}));

    oSetupBtn = new uikit::ImageCustomButton(QStringLiteral("PushButton"), this);
    oSetupBtn->setTag(kSimplifiedSettings);
    oSetupBtn->setTitleAreaRect({23, 3, 96, 16});
    oSetupBtn->setText(platform::LocalizedString("IDS_SUB_MSG_3"));
    oSetupBtn->setToolTip(
        platform::LocalizedString("IDS_START7_MSG_4").arg(platform::LocalizedString("IDS_TITLE_MSG")));
    oHelpBtn = new uikit::ImageCustomButton(QStringLiteral("PushButton"), this);
    oHelpBtn->setTag(kSimplifiedHelp);
    oHelpBtn->setText(QStringLiteral("?"));
    oHelpBtn->setToolTip(platform::LocalizedString("IDS_START7_MSG_7"));
    oModeBtn = new uikit::ImageCustomButton(QStringLiteral("PushButton"), this);
    oModeBtn->setTag(kSimplifiedMode);
    oModeBtn->setText(platform::LocalizedString("IDS_SIMPLE_CHANGE_MODE"));
    oModeBtn->setToolTip(platform::LocalizedString("IDS_ORVEX_MSG_23"));
    for (uikit::ImageCustomButton* button : {oSetupBtn, oHelpBtn, oModeBtn})
        connect(button, &QAbstractButton::clicked, this, [this, button] { buttonAction(button->tag()); });

    // Taken before a row sets the width: setNumOfMFPButton() and setNumOfSFSButton() work from
    // this size, not from the current one.
    _maxFrameSize = size();
    gSimplifiedWindow = this;
    // A hidden widget gets its resize event only when it is about to be shown, so the first layout
    // is made here.
    placeBottomButtons();
}

MFPSimplifiedMainWindow::~MFPSimplifiedMainWindow()
{
    // A newer window may have taken the pointer over, and its entry must stay.
    if (gSimplifiedWindow == this)
        gSimplifiedWindow = nullptr;
}

QWidget* MFPSimplifiedMainWindow::pdfLinkButton() const
{
    return oPDFLinkButton;
}

bool MFPSimplifiedMainWindow::showsEightSlotRow() const
{
    return oTabView->currentWidget() == oSFSView;
}

// The slot count is set before the names, because placeSlots() blanks every slot. Slots past the
// last code get an empty name and codes past the last slot are dropped: with four codes on the
// six-slot row, slots 0 to 3 are named and 4 and 5 stay blank.
void MFPSimplifiedMainWindow::setupButtons()
{
    const AvailableButtons buttons = m_bridge.availableMainWindowButtons();
    const std::vector<int>& codes = buttons.oneClickTabButtons;
    const int count = int(codes.size());
    std::vector<QWidget*> row;
    if (buttons.isSFS) {
        oTabView->setCurrentWidget(oSFSView);
        oPDFLinkButton->setVisible(m_bridge.printerButtonNum() != oneclick::kSevenPanelButtons);
        setNumOfSFSButton(count);
        for (int i = 0; i < kSimplifiedEightSlots; ++i) {
            oSFSButtons[i]->setInfoByName(i < count ? SimplifiedButtonInfoName(codes[i], true) : QString());
            row.push_back(oSFSButtons[i]);
        }
    } else {
        oTabView->setCurrentWidget(oMFPView);
        setNumOfMFPButton(count);
        for (int i = 0; i < kSimplifiedSixSlots; ++i) {
            oMFPButtons[i]->setInfoByName(i < count ? SimplifiedButtonInfoName(codes[i], false) : QString());
            row.push_back(oMFPButtons[i]);
        }
    }
    // As on the main menu, the tasks wait for the system's answer on which scanners there are:
    // the printer found decides their records.
    if (m_bridge.isAwaitingDevices()) {
        for (QWidget* button : row)
            button->setEnabled(false);
    }
    m_toolTips.setButtonsToolTip(row);
}

// `frames` must hold at least `count` entries and `slots` must point to as many buttons; neither
// is checked. The slots come out blank, so a caller has to name them afterwards.
void MFPSimplifiedMainWindow::placeSlots(
    const std::vector<QRect>& frames, uikit::BGView* row, uikit::MMButton* const* slots, int count)
{
    for (int i = 0; i < count; ++i) {
        slots[i]->setInfoByName({});
        slots[i]->setGeometry(rowFrame(frames[std::size_t(i)]));
    }
    row->update();
}

void MFPSimplifiedMainWindow::setNumOfMFPButton(int count)
{
    placeSlots(SixSlotFrames(count), oMFPView, oMFPButtons.data(), kSimplifiedSixSlots);
    // Only the width is used, as the height stays the constructor's 190. A visible window then
    // gets a resize event, which moves the bottom buttons to the new right edge.
    const QSize size = SimplifiedWindowSize(_maxFrameSize, false, count);
    setFixedWidth(size.width());
}

void MFPSimplifiedMainWindow::setNumOfSFSButton(int /*count*/)
{
    // This row has a single layout, so the count changes neither the places nor the width.
    placeSlots(EightSlotFrames(), oSFSView, oSFSButtons.data(), kSimplifiedEightSlots);
    setFixedWidth(SimplifiedWindowSize(_maxFrameSize, true, kSimplifiedEightSlots).width());
}

void MFPSimplifiedMainWindow::resizeEvent(QResizeEvent* event)
{
    MFPMainWindow::resizeEvent(event);
    placeBottomButtons();
}

void MFPSimplifiedMainWindow::placeBottomButtons()
{
    oTabView->setGeometry(0, 0, width(), kRowHeight);
    // Centres the buttons in the band below the row: at height 190 that is 140 + (190 - 140 - 22)
    // / 2 = 154.
    const int top = kRowHeight + (height() - kRowHeight - kBottomButtonHeight) / 2;
    oSetupBtn->setGeometry(kMargin, top, 130, kBottomButtonHeight);
    oModeBtn->setGeometry(width() - kMargin - 110, top, 110, kBottomButtonHeight);
    // Placed from the mode button's x, so that one must be set first: at width 620 it starts at
    // 496 and this one at 456.
    oHelpBtn->setGeometry(oModeBtn->x() - 8 - 32, top, 32, kBottomButtonHeight);
}

void MFPSimplifiedMainWindow::buttonAction(int tag)
{
    switch (tag) {
    case kSimplifiedHelp: m_bridge.helpAction(); return;
    case kSimplifiedSettings: m_bridge.preferenceAction(); return;
    case kSimplifiedMode: changeMode(); return;
    default: break;
    }
    // Tags that stand for no one-click task end here, before a dialog is opened.
    if (!OneClickKindForButton(tag))
        return;
    // The dialog is opened whatever the scan-at-once setting is; scanButton() follows only when
    // initDialog() returned true and the setting is on.
    if (m_taskSettings.initDialog(tag) && m_bridge.isImmidiateScan())
        m_taskSettings.scanButton();
}

void MFPSimplifiedMainWindow::saveWindowPosition()
{
    platform::PreferenceManager* prefs = m_bridge.preferenceManager();
    const QScreen* screen = screenOf(this);
    if (!prefs || !screen)
        return;
    // The window's own area, without the frame the desktop adds once it is shown.
    const double screenHeight = screen->geometry().height();
    // Flipped against the whole screen's height, not the available area's; loadWindowPosition()
    // has to use the same height or the window comes back at another place.
    const QRectF frame = uikit::FlipFrame(QRectF(geometry()), screenHeight);
    prefs->setPrefObject(
        QVariantMap {{QStringLiteral("x"), frame.x()}, {QStringLiteral("y"), frame.y()}}, kPositionKey);
}

void MFPSimplifiedMainWindow::loadWindowPosition()
{
    const QScreen* screen = screenOf(this);
    if (!screen)
        return;
    const QRect available = screen->availableGeometry();
    const double screenHeight = screen->geometry().height();
    platform::PreferenceManager* prefs = m_bridge.preferenceManager();
    const QVariantMap stored = prefs ? prefs->prefObjectForKey(kPositionKey).toMap() : QVariantMap();
    bool hasX = false;
    bool hasY = false;
    const double x = stored.value(QStringLiteral("x")).toDouble(&hasX);
    const double y = stored.value(QStringLiteral("y")).toDouble(&hasY);
    QRect placed = geometry();
    if (!hasX || !hasY) {
        placed.moveCenter(available.center());
        setGeometry(placed);
        return;
    }
    QRectF frame = uikit::FlipFrame(QRectF(placed), screenHeight);
    // Only the origin comes from the store; the size is the window's present one, which depends on
    // the row shown.
    frame.moveTo(x, y);
    const QRectF visible = uikit::FlipFrame(QRectF(available), screenHeight);
    if (!uikit::mCheckMainWinFrameInScreen(frame, visible))
        uikit::mAdjustMainWinFrameInScreen(frame, visible, true);
    placed.moveTopLeft(uikit::FlipFrame(frame, screenHeight).topLeft().toPoint());
    setGeometry(placed);
}

} // namespace core
