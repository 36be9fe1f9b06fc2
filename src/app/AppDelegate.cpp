/*
 * Builds the main-menu window, fills and connects its buttons, and decides which window opens at
 * start. The window class creates and places the widgets; awakeFromNib then sets the bridge, which
 * most other methods need, and gives the widgets their texts and actions. setupButtons matches the
 * pages to the current printer, and updateTabView repeats it later. A click travels by its
 * button's tag through buttonAction to the browser, the driver's dialog or the one-click settings,
 * while a press on the scanner's panel enters at oneClickActionFromSFSButton. Both routes share
 * the task settings, and m_immediateScan decides whether a clicked task scans at once.
 */
#include "app/AppDelegate.h"
#include "oneclick/run/ScanInfoPanelController.h"

#include "app/AppController.h"
#include "app/AppDelegateBridge.h"
#include "app/FirstFrame.h"
#include "app/MFPSimplifiedMainWindow.h"
#include "app/MainMenuRules.h"
#include "app/PictureViewHookup.h"
#include "app/StartupLogging.h"
#include "browser/BrowserController.h"
#include "browser/BrowserWindow.h"
#include "browser/sidepane/FBTabViewController.h"
#include "core/alerts/ProgressSheet.h"
#include "core/settings/MFPGlobal.h"
#include "oneclick/OneClick.h"
#include "oneclick/settings/SFSContinueScan.h"
#include "oneclick/settings/SFSTipsDialog.h"
#include "pdfedit/PdfEditServices.h"
#include "pdfedit/print/MFPPrintDialog.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/StringTable.h"
#include "platform/setora/PreferenceManager.h"
#include "uikit/AnimButton.h"
#include "uikit/Animator.h"
#include "uikit/BGView.h"
#include "uikit/DissolveTabView.h"
#include "uikit/Image.h"
#include "uikit/ImageCustomButton.h"
#include "uikit/MMButton.h"
#include "uikit/StandardKeys.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>

namespace core {
namespace {

// Set by the constructor and cleared by the destructor of the same object; sharedAppDelegate
// returns null outside that time.
AppDelegate* gAppDelegate = nullptr;

constexpr int kMenuBarHeight = 24;
constexpr int kModeRowTop = kMenuBarHeight + 8;
constexpr int kModeButtonWidth = 150;
constexpr int kModeButtonHeight = 110;
// The row starts at 24 + 8 = 32 and is 110 high, so the tab view starts at 164. The 22 between
// them holds the button titles, which are 18 high.
constexpr int kTabTop = kModeRowTop + kModeButtonHeight + 22;
constexpr int kWindowWidth = MainMenuWindow::kPageWidth + 20;
// The 44 below the page holds the bottom row: its buttons start 8 below the page and are 28 high,
// which leaves 8 at the window's edge.
constexpr int kWindowHeight = kTabTop + MainMenuWindow::kPageHeight + 44;

// Task-button frames are given from the bottom of their page.
QRect pageFrame(const QRect& fromBottom)
{
    // Qt counts from the top, so a frame with y 151 and height 130 gets the top edge kPageHeight -
    // 281. A larger y in the given frame therefore means a higher place on the page.
    return {fromBottom.x(), MainMenuWindow::kPageHeight - fromBottom.y() - fromBottom.height(), fromBottom.width(),
        fromBottom.height()};
}

uikit::MMButton* makeTaskButton(QWidget* page, const QRect& frame)
{
    auto* button = new uikit::MMButton(page);
    button->setImagePosition(uikit::ImagePosition::Above);
    button->setGeometry(pageFrame(frame));
    return button;
}

void fill(uikit::MMButton* button, const QString& listName)
{
    button->setInfoByName(listName);
}

} // namespace

// Pages the tab view does not hold (a printer without link buttons has no
// link page) are the window's own.
MainMenuWindow::~MainMenuWindow()
{
    for (uikit::BGView* page : oViews) {
        // This runs before the base class destroys the child widgets, so a page held by the tab
        // view still has its parent and is left to it. A page without a parent has no other owner.
        if (page && !page->parentWidget())
            delete page;
    }
}

MainMenuWindow::MainMenuWindow(MainWindowNeighbours& neighbours, QWidget* parent)
    : MFPMainWindow(Kind::Full, neighbours, parent)
{
    setFixedSize(kWindowWidth, kWindowHeight);

    oMainMenu = new QMenuBar(this);
    oMainMenu->setGeometry(0, 0, kWindowWidth, kMenuBarHeight);

    static const char* const kStrips[] = {"Anim-Scan", "Anim-Browse", "Anim-OneClick"};
    for (int i = 0; i < 3; ++i) {
        auto* button = new uikit::AnimButton(this);
        // Tags count from 1; changeTab subtracts 1 to get the tab index.
        button->setTag(i + 1);
        // The three buttons are centred as a group: the row starts 225 left of the middle, so the
        // second button reaches from 75 left of it to 75 right of it.
        button->setGeometry(kWindowWidth / 2 - kModeButtonWidth * 3 / 2 + i * kModeButtonWidth, kModeRowTop,
            kModeButtonWidth, kModeButtonHeight);
        auto* animator = new uikit::Animator(button);
        animator->setImage(QString::fromLatin1(kStrips[i]), 16);
        animator->setFps(50);
        button->setAnimator(animator);
        oModeButtons[i] = button;
        auto* title = new QLabel(this);
        title->setAlignment(Qt::AlignCenter);
        title->setGeometry(button->x(), kModeRowTop + kModeButtonHeight, kModeButtonWidth, 18);
        oModeButtonTitles[i] = title;
    }

    oTabView = new uikit::DissolveTabView(this);
    oTabView->setGeometry(10, kTabTop, kPageWidth, kPageHeight);
    for (int i = 0; i < 4; ++i) {
        // Pages start without a parent. There are four for three tabs: the last two are
        // alternatives for the third tab, and setupButtons chooses between them.
        oViews[i] = new uikit::BGView();
        oViews[i]->setFixedSize(kPageWidth, kPageHeight);
        oViewTitles[i] = new QLabel(oViews[i]);
        oViewTitles[i]->setGeometry(16, 8, kPageWidth - 32, 22);
    }

    // Scan page: three sources on top, the driver's dialog below.
    for (int i = 0; i < 3; ++i)
        oScanButtons[i] = makeTaskButton(oViews[0], {43 + i * 178, 151, 171, 130});
    oScanButtons[3] = makeTaskButton(oViews[0], {221, 11, 171, 130});
    // Browse page: My Box, folder and history; a fourth place stays empty.
    for (int i = 0; i < 4; ++i)
        oBrowseButtons[i] = makeTaskButton(oViews[1], {43 + (i % 3) * 178, i < 3 ? 151 : 11, 171, 130});
    // One-click pages: placed when the buttons are known.
    for (auto& button : oOneClickButtons)
        button = makeTaskButton(oViews[2], {0, 0, 171, 130});
    // The custom-settings button sits in the narrow band under the task rows: a one-line title.
    oCustomButton = makeTaskButton(oViews[2], {kPageWidth - 178, 4, 170, 40});
    oCustomButton->setOneLineText(true);
    for (int i = 0; i < 8; ++i) {
        oLinkPageButtons[i] = makeTaskButton(oViews[3], {0, 0, 120, 92});
        // Link buttons are numbered from 1 while the array counts from 0; getLinkButtonID converts
        // between the two.
        oLinkButtons[i] = new oneclick::MFPSFSLinkButton(i + 1, oViews[3]);
    }

    oImmidiateScan = new QCheckBox(oViews[2]);
    oImmidiateScan->setGeometry(16, kPageHeight - 30, 300, 22);
    oImmidiateScan_SFS = new QCheckBox(oViews[3]);
    oImmidiateScan_SFS->setGeometry(16, kPageHeight - 30, 300, 22);

    const int bottom = kTabTop + kPageHeight + 10;
    oStartUpOpenCB = new QCheckBox(this);
    oStartUpOpenCB->setGeometry(14, bottom, 300, 24);
    oChangeModeBtn = new uikit::ImageCustomButton(QStringLiteral("PushButton"), this);
    oChangeModeBtn->setGeometry(kWindowWidth - 370, bottom - 2, 120, 28);
    oMainSetupBtn = new uikit::ImageCustomButton(QStringLiteral("PushButton"), this);
    oMainSetupBtn->setGeometry(kWindowWidth - 240, bottom - 2, 110, 28);
    oMainHelpBtn = new uikit::ImageCustomButton(QStringLiteral("PushButton"), this);
    oMainHelpBtn->setGeometry(kWindowWidth - 120, bottom - 2, 110, 28);
}

AppDelegate* AppDelegate::sharedAppDelegate()
{
    return gAppDelegate;
}

// The three links are kept as references and must outlive this object. The window exists from here
// on, but its buttons do nothing until awakeFromNib has connected them.
AppDelegate::AppDelegate(oneclick::TaskSettingsLink& taskSettings, oneclick::LegacyOneClickLink& legacySettings,
    MainWindowNeighbours& windowNeighbours)
    : m_taskSettings(taskSettings)
    , m_legacySettings(legacySettings)
    , m_window(std::make_unique<MainMenuWindow>(windowNeighbours))
    , m_windowNeighbours(windowNeighbours)
{
    gAppDelegate = this;
}

AppDelegate::~AppDelegate()
{
    // The observer added in setupLinkButtns captures this object, so it must be gone before the
    // object is.
    platform::NotificationCenter::defaultCenter().removeObserver(this);
    // The bridge is shared and may be used after this object, so its pointers to the delegate and
    // the window are taken back. It is still null if awakeFromNib never ran.
    if (m_bridge) {
        m_bridge->setAppDelegate(nullptr);
        m_bridge->setMainWindow(nullptr);
    }
    if (gAppDelegate == this)
        gAppDelegate = nullptr;
}

// Must run once before the other methods are used. It returns false when the bridge reports that
// launching failed; the menu exists by then, but the buttons are not connected and no window has
// been chosen.
bool AppDelegate::awakeFromNib()
{
    MainMenuWindow& w = *m_window;
    m_bridge = &AppDelegateBridge::sharedAppDelegateBridge();
    m_bridge->setAppDelegate(this);
    m_bridge->setMainWindow(&w);
    m_simplified =
        std::make_unique<MFPSimplifiedMainWindow>(m_taskSettings, m_legacySettings, *m_bridge, m_windowNeighbours);

    // The menu: the program's items, the window and the help, with the desktop's keys.
    QMenu* mainMenu = w.oMainMenu->addMenu(platform::LocalizedString("IDS_TITLE_MSG"));
    QAction* preferences =
        mainMenu->addAction(platform::LocalizedString("IDS_SUB_MSG_3"), this, [this] { m_bridge->preferenceAction(); });
    preferences->setShortcuts(uikit::StandardKeys(QKeySequence::Preferences));
    mainMenu->addSeparator();
    // Quitting goes through closing the windows, so a window that refuses to close keeps the
    // program running.
    QAction* quit =
        mainMenu->addAction(platform::LocalizedString("IDS_MENU_QUIT"), qApp, &QApplication::closeAllWindows);
    quit->setShortcuts(uikit::StandardKeys(QKeySequence::Quit));
    QMenu* windowMenu = w.oMainMenu->addMenu(platform::LocalizedString("IDS_MENU_WINDOW"));
    windowMenu->addAction(platform::LocalizedString("IDS_MENU_MINIMIZE"), &w, &QWidget::showMinimized);
    // Acts on whichever window is active and not on the main menu's window, because the browser
    // gets this same action further down. With no active window it does nothing.
    QAction* close = windowMenu->addAction(platform::LocalizedString("IDS_MENU_CLOSE"), this, [] {
        if (QWidget* window = QApplication::activeWindow())
            window->close();
    });
    close->setShortcuts(uikit::StandardKeys(QKeySequence::Close));
    w.oHelpMenu = w.oMainMenu->addMenu(platform::LocalizedString("IDS_MENU_HELP"));
    QAction* help =
        w.oHelpMenu->addAction(platform::LocalizedString("IDS_START7_MSG_7"), this, [this] { m_bridge->helpAction(); });
    help->setShortcuts(uikit::StandardKeys(QKeySequence::HelpContents));
    m_bridge->controller().setMainMenu(w.oMainMenu);

    if (!m_bridge->applicationDidFinishLaunching())
        return false;
    m_immediateScan = m_bridge->isImmidiateScan();

    m_mainButtonGroup = std::make_unique<uikit::RadioGroup>();
    for (uikit::AnimButton* button : w.oModeButtons) {
        m_mainButtonGroup->addButton(button);
        connect(button, &QAbstractButton::clicked, this, [this, button] { changeTab(button); });
    }

    w.oViews[0]->setImage(uikit::Image::named(QStringLiteral("Back01.tif")));
    w.oViews[1]->setImage(uikit::Image::named(QStringLiteral("Back02.tif")));
    w.oViews[2]->setImage(uikit::Image::named(QStringLiteral("Back03.tif")));
    w.oViews[3]->setImage(uikit::Image::named(QStringLiteral("Back03.tif")));
    // Three of the four pages go in here. The fourth enters later, when setupButtons puts it in
    // place of the third for a printer with link buttons.
    for (int i = 0; i < 3; ++i)
        w.oTabView->addTabViewItem(w.oViews[i], {});

    auto connectTask = [this](uikit::MMButton* button) {
        // The tag is read at the click and not while connecting, so the tag the button holds at
        // that moment decides.
        connect(button, &QAbstractButton::clicked, this, [this, button] { buttonAction(button->tag()); });
    };
    for (auto* button : w.oScanButtons)
        connectTask(button);
    for (auto* button : w.oBrowseButtons)
        connectTask(button);
    for (auto* button : w.oOneClickButtons)
        connectTask(button);
    for (auto* button : w.oLinkPageButtons)
        connectTask(button);
    connectTask(w.oCustomButton);
    // Both boxes stand for one setting and share a handler. Code that sets them from the stored
    // value blocks their signals, so showing the value does not store it again.
    connect(w.oImmidiateScan, &QCheckBox::toggled, this, &AppDelegate::immidiateScanChk);
    connect(w.oImmidiateScan_SFS, &QCheckBox::toggled, this, &AppDelegate::immidiateScanChk);
    connect(w.oStartUpOpenCB, &QCheckBox::toggled, this, &AppDelegate::openMainWindowBtnAction);
    connect(w.oChangeModeBtn, &QAbstractButton::clicked, &w, &MFPMainWindow::changeMode);
    connect(w.oMainSetupBtn, &QAbstractButton::clicked, this, [this] { m_bridge->preferenceAction(); });
    connect(w.oMainHelpBtn, &QAbstractButton::clicked, this, [this] { m_bridge->helpAction(); });

    setupButtons();
    m_simplified->setupButtons();

    static const char* const kModeTitles[] = {"IDS_MAIN_MSG_1", "IDS_MAIN_MSG_2", "IDS_MAIN_MSG_3"};
    for (int i = 0; i < 3; ++i)
        w.oModeButtonTitles[i]->setText(platform::LocalizedString(kModeTitles[i]));
    w.oStartUpOpenCB->setText(platform::LocalizedString("IDS_MAIN_MSG_4"));
    w.oImmidiateScan->setText(platform::LocalizedString("IDS_ONECLICK_MSG_51"));
    w.oImmidiateScan_SFS->setText(platform::LocalizedString("IDS_ONECLICK_MSG_51"));
    // setupButtons has already placed this box, but while its text was still empty. Its size
    // depends on the text, so it is placed again now, against the button rows that setupButtons
    // left in m_immediateScanRows.
    placeImmediateScanBox(m_bridge->isSFSPrinter() ? w.oImmidiateScan_SFS : w.oImmidiateScan);
    static const char* const kPageTitles[] = {
        "IDS_MAINTAB1_MSG_1", "IDS_MAINTAB2_MSG_1", "IDS_MAINTAB3_MSG_1", "IDS_MAINTAB3_MSG_1"};
    for (int i = 0; i < 4; ++i)
        w.oViewTitles[i]->setText(platform::LocalizedString(kPageTitles[i]));
    w.oMainSetupBtn->setText(platform::LocalizedString("IDS_SUB_MSG_3"));
    w.oMainHelpBtn->setText(platform::LocalizedString("IDS_START7_MSG_7"));
    w.oChangeModeBtn->setText(platform::LocalizedString("IDS_MAIN_CHANGE_MODE"));
    w.oMainSetupBtn->setToolTip(
        platform::LocalizedString("IDS_START7_MSG_4").arg(platform::LocalizedString("IDS_TITLE_MSG")));
    w.oMainHelpBtn->setToolTip(platform::LocalizedString("IDS_START7_MSG_7"));
    w.oStartUpOpenCB->setToolTip(platform::LocalizedString("IDS_ORVEX_MSG_20"));
    w.oImmidiateScan->setToolTip(platform::LocalizedString("IDS_ORVEX_MSG_21"));
    w.oImmidiateScan_SFS->setToolTip(platform::LocalizedString("IDS_ORVEX_MSG_21"));
    w.oChangeModeBtn->setToolTip(platform::LocalizedString("IDS_ORVEX_MSG_22"));

    for (uikit::AnimButton* button : w.oModeButtons)
        w.oTabView->addOverlayView(button);
    // Repeated here because the titles, texts and overlay buttons were set after the cacheImage
    // call at the end of setupButtons.
    w.oTabView->cacheImage();

    const int pendingEvent = m_bridge->pushScanSFSButtonTaskEvent();
    const int firstTab = FirstMainMenuTab(pendingEvent, m_bridge->savedMainMenuNo());
    // The first tab is put in place without the dissolve; later changes by the user are animated.
    w.oTabView->setUseAnimation(false);
    changeTab(w.oModeButtons[firstTab]);
    w.oTabView->setUseAnimation(true);
    w.setMouseTracking(true);

    startUpDecision();
    m_bridge->controller().mWindowsAreUp();
    // The browser has no menu bar of its own: the menu's keys work there as
    // well. Unless it is the first window, it is made once that window is up.
    AfterFirstFrame(this, [preferences, quit, close, help] {
        browser::BrowserController::sharedBrowserController().window()->addActions({preferences, quit, close, help});
    });
    // The task waits 100 ms so that the start can return to the event loop first. With this object
    // as context, the timer does not fire once the object is destroyed.
    if (pendingEvent != 0)
        QTimer::singleShot(100, this, [this, pendingEvent] { oneClickActionFromSFSButton(pendingEvent); });
    return true;
}

// Picks the first window in this order: the browser when a scan was started from outside, a main
// window when a panel button is waiting or the user wants it at start, otherwise the browser in
// its stored view. A main window stands in wherever the browser cannot open.
void AppDelegate::startUpDecision()
{
    MainMenuWindow& w = *m_window;
    if (m_bridge->mDidLaunchByPushScanModule()) {
        // The browser opens on the folder tree while its window is still
        // hidden: the side pane must act on that tab change all the same, or
        // the folder's pictures would not be read.
        auto* pane = browser::sidepane::FBTabViewController::sharedFBTabViewController();
        if (pane)
            pane->setIsLaunchedByPushScanModule(true);
        const bool opened = openBrowser(5);
        // The flag covers just the call above and is cleared whether or not the browser opened, so
        // later tab changes are handled as usual.
        if (pane)
            pane->setIsLaunchedByPushScanModule(false);
        if (opened)
            return;
        // Without a browser the folder cannot be shown: the main-menu window stands in.
        showCurrentMainWindow();
        return;
    }
    // The printer standing in until the scanners are known decides the
    // window for now; the printer found decides it again.
    if (m_bridge->isFirstTime() && m_bridge->isAwaitingDevices())
        m_storedSimpleMode = MFPMainWindow::currentMainWindow() == m_simplified.get();
    if (m_bridge->isFirstTime() && m_bridge->isSFSPrinter())
        m_bridge->setSimpleMode(true);
    // Remembers what the start settled on. updateTabView compares it with the current window to
    // see whether the user has switched since.
    m_startChoseSimpleMode = MFPMainWindow::currentMainWindow() == m_simplified.get();

    // Without the blocker, setChecked would call openMainWindowBtnAction and write the setting
    // back.
    const QSignalBlocker blocker(w.oStartUpOpenCB);
    // A waiting panel event brings up the main window even if the user chose not to open it at
    // start; the box still shows that choice.
    if (m_bridge->pushScanSFSButtonTaskEvent() != 0) {
        w.oStartUpOpenCB->setChecked(m_bridge->isOpenMainWindow());
        showCurrentMainWindow();
    } else if (m_bridge->isOpenMainWindow()) {
        w.oStartUpOpenCB->setChecked(true);
        showCurrentMainWindow();
    } else {
        w.oStartUpOpenCB->setChecked(false);
        // Stays empty when nothing is stored, so that BrowserViewModeAtStart can tell a missing
        // value from a stored 0.
        std::optional<int> stored;
        if (auto* prefs = m_bridge->preferenceManager()) {
            const QVariant value = prefs->prefObjectForKey(QStringLiteral("BrowserViewMode"));
            if (value.isValid())
                stored = value.toInt();
        }
        // Without the browser the main-menu window opens; its box still shows what is stored.
        if (!openBrowser(BrowserViewModeAtStart(stored, m_bridge->printerAbilities())))
            showCurrentMainWindow();
    }
}

void AppDelegate::showCurrentMainWindow()
{
    // If neither main window is current yet, the full one is used.
    QWidget* window = MFPMainWindow::currentMainWindow();
    if (!window)
        window = m_window.get();
    window->show();
    window->raise();
    window->activateWindow();
}

// Returns false, without showing the window, when the browser does not accept the view mode.
// startUpDecision relies on that answer to show a main window instead.
bool AppDelegate::openBrowser(int viewMode)
{
    auto& browser = browser::BrowserController::sharedBrowserController();
    if (!browser.setViewMode(viewMode))
        return false;
    browser.showWindow();
    return true;
}

// Brings both main pages in line with the printer the bridge reports. It runs at start and again
// from updateTabView, so each step has to replace what an earlier run left and not add to it.
void AppDelegate::setupButtons()
{
    MainMenuWindow& w = *m_window;
    const AvailableButtons buttons = m_bridge->availableMainWindowButtons();
    m_immediateScan = m_bridge->isImmidiateScan();

    for (int i = 0; i < 3; ++i) {
        // The printer may offer fewer than three sources; a missing one gets code 0.
        const int code = i < int(buttons.readTabButtons.size()) ? buttons.readTabButtons[i] : 0;
        fill(w.oScanButtons[i], ButtonInfoName(code, false));
    }
    w.oViews[0]->setImage(uikit::Image::named(
        m_bridge->isNetworkAvailable() ? QStringLiteral("Back01_network.tif") : QStringLiteral("Back01.tif")));

    const int oneClickCount = int(buttons.oneClickTabButtons.size());
    if (buttons.isSFS) {
        // The third tab shows the page with link buttons for such a printer and the plain
        // one-click page otherwise. The page taken out is left to the window's destructor.
        w.oTabView->setView(2, w.oViews[3]);
        // With 7 buttons on the printer's panel the eighth link button is hidden, and
        // resetLinkButtonSetting leaves it alone too.
        w.oLinkButtons[7]->setVisible(m_bridge->printerButtonNum() != 7);
        setNumOfSFSButton();
        setupLinkButtns();
        for (int i = 0; i < 8; ++i)
            fill(w.oLinkPageButtons[i],
                i < oneClickCount ? ButtonInfoName(buttons.oneClickTabButtons[i], true) : QString());
        // The box follows the stored setting; with its signals on, this would store the value
        // again and run immidiateScanChk.
        const QSignalBlocker blocker(w.oImmidiateScan_SFS);
        w.oImmidiateScan_SFS->setChecked(m_immediateScan);
    } else {
        w.oTabView->setView(2, w.oViews[2]);
        setNumOfButton(oneClickCount);
        for (int i = 0; i < 6; ++i)
            fill(w.oOneClickButtons[i],
                i < oneClickCount ? ButtonInfoName(buttons.oneClickTabButtons[i], false) : QString());
        const QSignalBlocker blocker(w.oImmidiateScan);
        w.oImmidiateScan->setChecked(m_immediateScan);
    }
    m_taskSettings.setImmediateScanChk(m_immediateScan);

    fill(w.oScanButtons[3], QStringLiteral("BInfo_Driver"));
    fill(w.oBrowseButtons[0], QStringLiteral("BInfo_MyBox"));
    fill(w.oBrowseButtons[1], QStringLiteral("BInfo_Folder"));
    fill(w.oBrowseButtons[2], QStringLiteral("BInfo_History"));
    fill(w.oBrowseButtons[3], {});
    fill(w.oCustomButton, QStringLiteral("BInfo_User"));
    // Must follow the fill above, which sets the button up from its list: the button is 40 high
    // and is meant to show one line of text.
    w.oCustomButton->setImage({});
    w.oImmidiateScan->raise();
    w.oImmidiateScan_SFS->raise();

    // The buttons that act on a device wait for the system's answer on which scanners there are.
    if (m_bridge->isAwaitingDevices()) {
        for (uikit::MMButton* button : w.oScanButtons)
            button->setEnabled(false);
        for (uikit::MMButton* button : w.oOneClickButtons)
            button->setEnabled(false);
        for (uikit::MMButton* button : w.oLinkPageButtons)
            button->setEnabled(false);
        w.oCustomButton->setEnabled(false);
    }

    w.oTabView->cacheImage();
    const std::vector<QWidget*> oneClickButtons = buttons.isSFS
        ? std::vector<QWidget*>(w.oLinkPageButtons.begin(), w.oLinkPageButtons.end())
        : std::vector<QWidget*>(w.oOneClickButtons.begin(), w.oOneClickButtons.end());
    // The list holds all the page's buttons, 8 or 6, so the count is passed along to tell how many
    // of them have a task.
    m_legacySettings.setOneClickButtons(oneClickButtons, oneClickCount);
    m_legacySettings.setMainButtonsToolTip();
}

void AppDelegate::updateTabView()
{
    setupButtons();
    m_simplified->setupButtons();
    if (m_storedSimpleMode && !m_bridge->isAwaitingDevices()) {
        const bool wanted = m_bridge->isSFSPrinter() || *m_storedSimpleMode;
        // Cleared before acting, so the choice is made once and later printer changes leave the
        // window as it is.
        m_storedSimpleMode.reset();
        MFPMainWindow* shown = MFPMainWindow::currentMainWindow();
        const bool simplified = shown == m_simplified.get();
        // A window the user switched to meanwhile stays.
        if (simplified == m_startChoseSimpleMode && simplified != wanted) {
            // A visible window is exchanged on screen; for a hidden one it is enough to change the
            // setting.
            if (shown && shown->isVisible())
                shown->changeMode();
            else
                m_bridge->setSimpleMode(!simplified);
        }
    }
    browser::BrowserController::sharedBrowserController().updateBrowser();
}

void AppDelegate::setNumOfButton(int count)
{
    const std::vector<QRect> frames = OneClickButtonFrames(false, count);
    // Every button gets a frame whatever the count is, so OneClickButtonFrames must return at
    // least as many frames as there are buttons.
    for (std::size_t i = 0; i < m_window->oOneClickButtons.size(); ++i)
        m_window->oOneClickButtons[i]->setGeometry(pageFrame(frames[i]));
    // Just the frames of buttons in use count when the check box is placed. The clamp keeps the
    // range valid if the count is negative or larger than the list.
    m_immediateScanRows = {
        frames.begin(), frames.begin() + std::clamp<std::ptrdiff_t>(count, 0, ptrdiff_t(frames.size()))};
    placeImmediateScanBox(m_window->oImmidiateScan);
}

void AppDelegate::setNumOfSFSButton()
{
    const std::vector<QRect> frames = OneClickButtonFrames(true, 8);
    for (int i = 0; i < 8; ++i) {
        const QRect frame = pageFrame(frames[i]);
        m_window->oLinkPageButtons[i]->setOneLineText(true);
        m_window->oLinkPageButtons[i]->setGeometry(frame);
        // The link button hangs under the right end of its task button. QRect's right and bottom
        // are the last pixels inside, so a frame 120 wide and 92 high at 0, 0 puts it at x 93 and
        // y 93, one pixel row below the frame.
        m_window->oLinkButtons[i]->setGeometry(frame.right() - 26, frame.bottom() + 2, 26, 22);
    }
    m_immediateScanRows = frames;
    placeImmediateScanBox(m_window->oImmidiateScan_SFS);
}

void AppDelegate::placeImmediateScanBox(QCheckBox* box)
{
    // The size must be fitted to the text first, since the place is worked out from it. The result
    // counts from the bottom of the page, like the button frames.
    box->adjustSize();
    box->setGeometry(pageFrame(ImmediateScanBoxFrame(m_immediateScanRows, box->size())));
}

void AppDelegate::setupLinkButtns()
{
    // Buttons that the saved list does not name have to fall back to link type 0, or they would
    // keep the link of an earlier printer or setting.
    resetLinkButtonSetting();
    const QVariantList links = m_bridge->savedLinkSetting();
    // The place in the list gives the link type and the value gives the button, counted from 0. If
    // the first value is 2, button 3 gets link type 1. A value outside the buttons is ignored,
    // because getLinkButtonID returns null for it.
    for (int linkType = 1; linkType <= int(links.size()); ++linkType)
        setLinkButtonSetting(links[linkType - 1].toInt() + 1, linkType);
    auto& center = platform::NotificationCenter::defaultCenter();
    // setupButtons comes here repeatedly; without the removal, observers would pile up and each
    // notification would redraw several times.
    center.removeObserver(this, QStringLiteral("MFPPushButtonTabNeedUpdate"));
    center.addObserver(
        this, QStringLiteral("MFPPushButtonTabNeedUpdate"), nullptr, [this](const platform::Notification&) {
            m_window->oTabView->cacheImage();
            m_window->oViews[3]->update();
            m_window->oModeButtons[2]->update();
        });
}

void AppDelegate::resetLinkButtonSetting()
{
    const int count = m_bridge && m_bridge->printerButtonNum() == 7 ? 7 : 8;
    for (int i = 1; i <= count; ++i)
        setLinkButtonSetting(i, 0);
}

void AppDelegate::setLinkButtonSetting(int index, int linkType)
{
    if (oneclick::MFPSFSLinkButton* button = getLinkButtonID(index))
        button->setPushButtonEvent(linkType);
}

oneclick::MFPSFSLinkButton* AppDelegate::getLinkButtonID(int index) const
{
    // Numbers run from 1 to 8; others give null, which setLinkButtonSetting passes over.
    return index >= 1 && index <= 8 ? m_window->oLinkButtons[index - 1] : nullptr;
}

// Answers 0, the scan tab, when no mode button is selected or the group does not exist yet.
int AppDelegate::currentTabNo() const
{
    const uikit::AnimButton* selected = m_mainButtonGroup ? m_mainButtonGroup->selectedButton() : nullptr;
    for (int i = 0; i < 3; ++i) {
        if (selected == m_window->oModeButtons[i])
            return i;
    }
    return 0;
}

int AppDelegate::numOnclickMenuButtons() const
{
    return int(m_bridge->availableMainWindowButtons().oneClickTabButtons.size());
}

void AppDelegate::setHelpEnabled(bool enabled)
{
    m_window->oMainHelpBtn->setEnabled(enabled);
    if (m_window->oHelpMenu) {
        // The items are disabled one by one, which also silences the help key in the browser,
        // since it shares the same action.
        for (QAction* item : m_window->oHelpMenu->actions())
            item->setEnabled(enabled);
    }
}

void AppDelegate::changeTab(uikit::AnimButton* sender)
{
    // The group is made in awakeFromNib; before that there is nothing to select.
    if (!m_mainButtonGroup)
        return;
    m_mainButtonGroup->select(sender);
    m_window->oTabView->selectTabViewItemAtIndex(sender->tag() - 1);
}

// The tag is tried as a browser view, then as the driver's dialog, then as a one-click task and
// last as the custom settings. A tag that fits none of them does nothing.
void AppDelegate::buttonAction(int tag)
{
    if (const auto viewMode = ViewModeForTaskButton(tag)) {
        openBrowser(*viewMode);
        return;
    }
    if (tag == kButtonDriverDialog) {
        m_bridge->raxelUIAction();
        return;
    }
    if (OneClickKindForButton(tag)) {
        oneclick::TaskSettingsLink& settings = m_taskSettings;
        // When initDialog refuses the task, no scan starts. Otherwise the scan starts right away
        // if the immediate setting is on, and is left to the user if it is off.
        if (settings.initDialog(tag) && m_immediateScan)
            settings.scanButton();
        return;
    }
    if (tag == kOneClickCustomSettings) {
        m_immediateScan = false;
        if (m_legacySettings.initDialog()) {
            m_legacySettings.runModal();
            // The settings may have changed while the dialog ran, so the tool tips are renewed
            // once it returns.
            m_legacySettings.setMainButtonsToolTip();
        }
    }
}

void AppDelegate::immidiateScanChk(bool on)
{
    m_immediateScan = on;
    m_bridge->setImmidiateScan(on);
}

// Changes the setting from code and brings the box in line. The box's signal is blocked because
// the value is stored directly below.
void AppDelegate::setOpenOneclickDialog(bool on)
{
    m_immediateScan = on;
    QCheckBox* box = m_bridge->isSFSPrinter() ? m_window->oImmidiateScan_SFS : m_window->oImmidiateScan;
    const QSignalBlocker blocker(box);
    box->setChecked(on);
    m_bridge->setImmidiateScan(on);
}

void AppDelegate::openMainWindowBtnAction()
{
    m_bridge->setOpenMainWindow(m_window->oStartUpOpenCB->isChecked());
}

// Tells whether a press on the scanner's panel must be ignored. A visible continue dialog lifts
// the first two checks, because the press is then meant for that dialog; the PDF editor, a running
// correction, the detail window, printing and a progress sheet block it even then.
bool AppDelegate::isBusyForPanelEvent() const
{
    const oneclick::SFSContinueScan* continueScan = oneclick::SFSContinueScan::getCurrentControl();
    const bool continueVisible = continueScan && continueScan->isVisibleDialog();
    if (m_taskSettings.isVisible() && !continueVisible)
        return true;
    const oneclick::run::ScanInfoPanelController* info = oneclick::run::ScanInfoPanelController::getCurrentObject();
    if (info && info->isVisible() && !continueVisible)
        return true;
    if (const auto* editor = pdfedit::MFPPDFEditWindow::sharedPDFEditWindow(); editor && editor->isVisible())
        return true;
    if (pdfedit::CorrectionRunService::running())
        return true;
    if (DetailWindowVisible())
        return true;
    if (const auto* print = pdfedit::MFPPrintDialog::sharedDialog(); print && print->isVisible())
        return true;
    mfpProgressSheetDelegate* sheet = mfpProgressSheetDelegate::currentSheetDelegate();
    return sheet && sheet->mGetDialog() && sheet->mGetDialog()->isVisible();
}

// Turns a panel press into a one-click run: find the link button with the event's link type, take
// its task, prepare the settings and scan. The scanners must be known first, hence the wait at the
// top.
void AppDelegate::oneClickActionFromSFSButton(int panelEvent)
{
    m_bridge->controller().mWaitForDevices();
    const PanelEventLink link = LinkTypeForPanelEvent(panelEvent);
    oneclick::MFPSFSLinkButton* linked = nullptr;
    for (oneclick::MFPSFSLinkButton* button : m_window->oLinkButtons) {
        if (button->linkType() == link.linkType) {
            linked = button;
            break;
        }
    }
    // No task is linked to this panel button, so the one-click tab is shown for the user to see
    // and the event is cleared.
    if (!linked || linked->buttonType() == -1) {
        changeTab(m_window->oModeButtons[2]);
        showCurrentMainWindow();
        m_bridge->resetSFSButtonTaskEvent();
        return;
    }
    // Comes before the event is recorded below, so an ignored press leaves no trace.
    if (isBusyForPanelEvent())
        return;
    const int taskCode = TaskCodeForLinkButtonType(linked->buttonType());
    m_bridge->setSFSButtonTaskEvent(panelEvent);
    if (auto* continueScan = oneclick::SFSContinueScan::getCurrentControl();
        continueScan && continueScan->isVisibleDialog()) {
        // The open dialog takes the press and no new task is prepared. -1 tells it that the event
        // has no PDF tab of its own.
        continueScan->sendButtonEvent(link.pdfTabSelection.value_or(-1));
        return;
    }
    oneclick::TaskSettingsLink& settings = m_taskSettings;
    // Handed over before initDialog, so the choice is known when the task is set up.
    if (link.pdfTabSelection)
        settings.setPDFTabSelection(*link.pdfTabSelection);
    if (!settings.initDialog(taskCode))
        return;
    // The panel's PDF buttons are explained before their first run.
    if (settings.isPDF() && m_bridge->printerButtonNum() == oneclick::kSevenPanelButtons) {
        if (auto* tips = oneclick::SFSTipsDialog::getCurrentControl())
            tips->openTips(oneclick::PushedKxButtonForPanelEvent(panelEvent));
    }
    // For these PDF tasks the settings are prepared but no scan is started here, and the event is
    // finished.
    if (settings.isPDF() && settings.isKXButton()) {
        m_bridge->resetSFSButtonTaskEvent();
        return;
    }
    if (QWidget* window = MFPMainWindow::currentMainWindow(); window && !window->isVisible())
        showCurrentMainWindow();
    // Unlike a click in buttonAction, a panel press scans whatever the immediate setting says.
    settings.scanButton();
}

bool AppDelegate::applicationShouldTerminate()
{
    // Answers false as long as awakeFromNib has not set the bridge.
    return m_bridge && m_bridge->applicationShouldTerminate();
}

void AppDelegate::applicationWillTerminate()
{
    if (m_bridge)
        m_bridge->applicationWillTerminate();
}

} // namespace core
