/*
 * Builds a fixed-size scan panel that outside code drives through static calls on one shared
 * instance. A guarded pointer is set while the panel is built, and the static calls do nothing
 * when it is null. Button clicks and menu picks go to installed callbacks, but a checked driver
 * box turns a Scan press into a signal. That box also locks Setup and the menu and is saved as a
 * preference; openDriverAct keeps these in step. Layout switches are relative moves, so the stored
 * mode must match where the controls stand.
 */
#include "browser/ScanViewMgr.h"

#include "browser/BrowserWindow.h"
#include "platform/foundation/StringTable.h"
#include "platform/fundora/TextFit.h"
#include "platform/setora/PreferenceManager.h"
#include "uikit/Boxes.h"
#include "uikit/Color.h"
#include "uikit/Image.h"
#include "uikit/ImageCustomButton.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPixmap>
#include <QPointer>

namespace browser {
namespace {

// How far the controls move between the documents layout and the film layout.
constexpr int kFilmLayoutShift = 54;
// Reading and writing share this exact spelling; changing it would orphan the values already saved
// under it.
const QString kUseScanDriverKey = QStringLiteral("UseScanDirver");

// QPointer turns null when the widget is destroyed, so a static call made afterwards finds no
// panel rather than a dangling pointer.
QPointer<ScanViewMgr>& sharedSlot()
{
    static QPointer<ScanViewMgr> manager;
    return manager;
}

// Calling an empty std::function throws, so an action that was not installed is skipped here.
void perform(const ScanViewMgr::Action& action, QObject* sender)
{
    if (action)
        action(sender);
}

template <typename Call> void onShared(Call call)
{
    if (ScanViewMgr* manager = sharedSlot())
        call(*manager);
}

// The push-button pictures the panel's buttons are drawn with.
const QString kButtonLook = QStringLiteral("PushButton");

} // namespace

ScanViewMgr::ScanViewMgr(QWidget* parent)
    : QWidget(parent)
    , oMenu(new QComboBox(this))
    , oClearButton(new uikit::ImageCustomButton(kButtonLook, this))
    , oScanButton(new uikit::ImageCustomButton(kButtonLook, this))
    , oSetupButton(new uikit::ImageCustomButton(kButtonLook, this))
    , oReturnBtn(new uikit::ImageCustomButton(kButtonLook, this))
    , oOpenDriverCB(new QCheckBox(this))
    , oLeftBox(new uikit::ColorBox(this))
    , oBox1(new uikit::ColorBox(this))
    , oPopupTitle(new QLabel(this))
    , oSizeTitle(new QLabel(this))
    , oSize(new QLabel(this))
    , oResolutionTitle(new QLabel(this))
    , oResolution(new QLabel(this))
{
    layOut();
    connect(oScanButton, &QAbstractButton::clicked, this, [this] { scan(oScanButton); });
    connect(oClearButton, &QAbstractButton::clicked, this, [this] { clear(oClearButton); });
    connect(oSetupButton, &QAbstractButton::clicked, this, [this] { setPref(oSetupButton); });
    // QComboBox emits activated for a user's choice only, so selectItemInPopup and refilling the
    // menu do not run the pop-up action.
    connect(oMenu, &QComboBox::activated, this, [this] { openColorPopup(oMenu); });
    connect(oOpenDriverCB, &QCheckBox::toggled, this, [this] { openDriverAct(oOpenDriverCB); });
    awakeFromNib();
}

ScanViewMgr::~ScanViewMgr() = default;

void ScanViewMgr::layOut()
{
    // The documents layout; the film layout lifts the lower controls.
    setFixedSize(256, 232);
    oLeftBox->setGeometry(0, 0, 256, 232);
    // The backgrounds lie under the controls they frame (the pop-up and the driver box).
    oBox1->lower();
    // The widget lowered last ends up at the bottom. Swapping the two calls would put the
    // full-size oLeftBox over oBox1 and hide it.
    oLeftBox->lower();
    oSizeTitle->setGeometry(12, 8, 110, 18);
    oSize->setGeometry(124, 8, 120, 18);
    oResolutionTitle->setGeometry(12, 30, 110, 18);
    oResolution->setGeometry(124, 30, 120, 18);
    oSetupButton->setGeometry(148, 52, 96, 22);
    oBox1->setGeometry(8, 82, 240, 86);
    oPopupTitle->setGeometry(12, 88, 232, 18);
    oMenu->setGeometry(12, 108, 232, 24);
    oOpenDriverCB->setGeometry(12, 140, 232, 20);
    oClearButton->setGeometry(12, 176, 96, 26);
    oScanButton->setGeometry(124, 176, 120, 26);
    oReturnBtn->setGeometry(12, 206, 232, 22);
}

void ScanViewMgr::awakeFromNib()
{
    // The newest panel takes over the static calls from an earlier one.
    sharedSlot() = this;
    oPopupTitle->setText(platform::LocalizedString("IDS_ADF1_MSG_3"));
    platform::mfp_Str_SetAppropriateFontSizeInTextField(oPopupTitle);
    oSizeTitle->setText(platform::LocalizedString("IDS_ONECLICK_MSG_18"));
    oResolutionTitle->setText(platform::LocalizedString("IDS_ONECLICK_MSG_19"));
    oMenu->setToolTip(platform::LocalizedString("IDS_SCAN2_MSG_13"));
    oScanButton->setText(platform::LocalizedString("IDS_SUBSCAN_MSG_4"));
    oScanButton->setToolTip(platform::LocalizedString("IDS_SCAN2_MSG_12"));
    oClearButton->setText(platform::LocalizedString("IDS_ADF2_MSG_6"));
    oClearButton->setToolTip(platform::LocalizedString("IDS_SCAN2_MSG_17"));
    oSetupButton->setText(platform::LocalizedString("IDS_ONECLICK_MSG_20"));
    oSetupButton->setToolTip(platform::LocalizedString("IDS_SCAN2_MSG_10"));
    oLeftBox->setTileImage(uikit::Image::named(QStringLiteral("BackPattern1")));
    oBox1->setLineWidth(0);
    oBox1->setCorner(2);
    oBox1->setFillColor(uikit::colorWithHtml(u"D6D6E3"));
    // Kept before a size text is fitted, so setSizeString can start again from the unshrunk font.
    m_sizeFont = oSize->font();
    oOpenDriverCB->setText(platform::LocalizedString("IDS_SUB_MSG_1"));
    oOpenDriverCB->setToolTip(platform::LocalizedString("IDS_ORVEX_MSG_31"));
    bool useDriver = false;
    if (platform::PreferenceManager* prefs = platform::PreferenceManager::sharedManager()) {
        const QVariant stored = prefs->prefObjectForKey(kUseScanDriverKey);
        // Only a value stored as a real bool counts; a missing entry or one of another type, such
        // as a string, leaves the box unchecked.
        useDriver = stored.typeId() == QMetaType::Bool && stored.toBool();
    }
    {
        // Checking the box would emit toggled and run openDriverAct, which is called below anyway.
        // With the signal blocked it runs exactly once, whether the stored value is true or false.
        const QSignalBlocker blocker(oOpenDriverCB);
        oOpenDriverCB->setChecked(useDriver);
    }
    openDriverAct(oOpenDriverCB);
}

ScanViewMgr* ScanViewMgr::sharedManager()
{
    return sharedSlot();
}

// Replaces all four actions together, so an empty one switches its control's action off. Without a
// panel the actions are dropped, not kept for a later one; call this after the panel is built.
void ScanViewMgr::setActions(Action scanAction, Action clearAction, Action popupAction, Action setPrefAction)
{
    onShared([&](ScanViewMgr& m) {
        m._scanAction = std::move(scanAction);
        m._clearAction = std::move(clearAction);
        m._popupAction = std::move(popupAction);
        m._setPrefAction = std::move(setPrefAction);
    });
}

// Installing the action does not run it. The constructor has already applied the box's state by
// then, so a caller that needs the current state asks isOpenDriver.
void ScanViewMgr::setOpenDriverAction(Action action)
{
    onShared([&](ScanViewMgr& m) { m._openDriverAction = std::move(action); });
}

void ScanViewMgr::resetPopup()
{
    onShared([](ScanViewMgr& m) { m.oMenu->clear(); });
}

void ScanViewMgr::addItemToPopup(const QString& key, const QString& imageName)
{
    onShared([&](ScanViewMgr& m) {
        const QString title = platform::LocalizedString(key);
        if (imageName.isEmpty())
            m.oMenu->addItem(title);
        else
            m.oMenu->addItem(QIcon(QPixmap::fromImage(uikit::Image::named(imageName).rendered(1.0))), title);
    });
}

void ScanViewMgr::selectItemInPopup(int index)
{
    onShared([&](ScanViewMgr& m) { m.oMenu->setCurrentIndex(index); });
}

// The font is reset before fitting; otherwise a short text that follows a long one would keep the
// long one's reduced font.
void ScanViewMgr::setSizeString(const QString& sizeText)
{
    onShared([&](ScanViewMgr& m) {
        m.oSize->setFont(m.m_sizeFont);
        m.oSize->setText(sizeText);
        platform::mfp_Str_SetAppropriateFontSizeInTextField(m.oSize);
    });
}

void ScanViewMgr::setResoString(const QString& resolutionText)
{
    onShared([&](ScanViewMgr& m) { m.oResolution->setText(resolutionText); });
}

void ScanViewMgr::setEnableClearButton(bool enable)
{
    onShared([&](ScanViewMgr& m) { m.oClearButton->setEnabled(enable); });
}

void ScanViewMgr::setEnableAllButtons(bool enable)
{
    onShared([&](ScanViewMgr& m) { m.setEnableAll(enable); });
}

// With enable true and the driver box checked, Scan, Clear and Return come on while Setup and the
// menu stay off. Clear is switched too, so a separate setEnableClearButton(false) must come after
// this call to last.
void ScanViewMgr::setEnableAll(bool enable)
{
    oOpenDriverCB->setEnabled(enable);
    const bool settingsFree = enable && !oOpenDriverCB->isChecked();
    oSetupButton->setEnabled(settingsFree);
    oMenu->setEnabled(settingsFree);
    oClearButton->setEnabled(enable);
    oScanButton->setEnabled(enable);
    oReturnBtn->setEnabled(enable);
    // The cast gives null when the panel sits in some other kind of window; then only the close
    // button is left alone.
    if (auto* browserWindow = qobject_cast<BrowserWindow*>(window()))
        browserWindow->setCloseButtonEnabled(enable);
    Q_EMIT allButtonsEnabled(enable);
}

void ScanViewMgr::changeScanViewMode(int mode)
{
    onShared([mode](ScanViewMgr& m) {
        // The moves are relative, so repeating a mode without this return would shift the controls
        // another 54 pixels.
        if (mode == m._scanViewMode)
            return;
        if (mode == 0)
            m.scootLowerItems();
        else if (mode == 1)
            m.scootUpperItems();
        // Stored before openDriverAct, because the callback run from there may read scanViewMode
        // and should see the new mode.
        m.setScanViewMode(mode);
        m.openDriverAct(m.oOpenDriverCB);
    });
}

bool ScanViewMgr::isOpenDriver()
{
    const ScanViewMgr* manager = sharedSlot();
    return manager && manager->oOpenDriverCB->isChecked();
}

void ScanViewMgr::setScanViewMode(int mode)
{
    _scanViewMode = mode;
}

// Size, resolution, Setup and Return are not in the list and stay put. The shifts cancel out: Scan
// goes from y 176 to 122 with -54 and back to 176 with +54.
void ScanViewMgr::moveItems(int dy)
{
    for (QWidget* item :
        std::initializer_list<QWidget*> {oClearButton, oScanButton, oOpenDriverCB, oBox1, oMenu, oPopupTitle})
        item->move(item->x(), item->y() + dy);
}

void ScanViewMgr::scootLowerItems()
{
    if (m_updateScanTabView)
        m_updateScanTabView(0);
    oSizeTitle->setText(platform::LocalizedString("IDS_ONECLICK_MSG_18"));
    moveItems(kFilmLayoutShift);
}

void ScanViewMgr::scootUpperItems()
{
    if (m_updateScanTabView)
        m_updateScanTabView(2);
    oSizeTitle->setText(platform::LocalizedString("IDS_FILM1_MSG_3"));
    moveItems(-kFilmLayoutShift);
}

// The state comes from the box itself; sender is only passed on to the callback. It also runs at
// start-up and after a layout change, so the callback must accept being told the same state again.
void ScanViewMgr::openDriverAct(QObject* sender)
{
    const bool useDriver = oOpenDriverCB->isChecked();
    oScanButton->setText(platform::LocalizedString(useDriver ? "IDS_SUB_MSG_6" : "IDS_SUBSCAN_MSG_4"));
    oScanButton->setToolTip(platform::LocalizedString(useDriver ? "IDS_ORVEX_MSG_32" : "IDS_SCAN2_MSG_12"));
    oSetupButton->setEnabled(!useDriver);
    oMenu->setEnabled(!useDriver);
    if (platform::PreferenceManager* prefs = platform::PreferenceManager::sharedManager())
        prefs->setPrefObject(QVariant(useDriver), kUseScanDriverKey);
    perform(_openDriverAction, sender);
}

// In driver mode the installed scan action is not run at all; whoever listens to the signal has to
// start the scan.
void ScanViewMgr::scan(QObject* sender)
{
    if (oOpenDriverCB->isChecked())
        Q_EMIT driverScanPressed();
    else
        perform(_scanAction, sender);
}

void ScanViewMgr::clear(QObject* sender)
{
    perform(_clearAction, sender);
}

void ScanViewMgr::openColorPopup(QObject* sender)
{
    perform(_popupAction, sender);
}

void ScanViewMgr::setPref(QObject* sender)
{
    perform(_setPrefAction, sender);
}

} // namespace browser
