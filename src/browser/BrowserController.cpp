/*
 * Builds the browser window as a widget tree, wires the callbacks between its parts, and runs
 * changes of view mode. Tab presses on either side reach setViewMode, which ends the running media
 * mode, starts the new one in the thumbnail area, then lets applyViewMode set up the panels before
 * the mode is recorded and stored. A refused start goes through undoViewMode, which shows the
 * recorded mode again. Two flags steer this: _browserMode says that the browser is in use, so a
 * running mode must be ended first, and m_switching hides page changes made by the code itself
 * from the tab handler.
 */
#include "browser/BrowserController.h"

#include "browser/BrowserBars.h"
#include "browser/BrowserFrame.h"
#include "browser/BrowserPanes.h"
#include "browser/BrowserWindow.h"
#include "browser/ImageListServices.h"
#include "browser/PicViewLink.h"
#include "browser/PictureViewLinks.h"
#include "browser/ScanSourceStrip.h"
#include "browser/ScanTaskBtnArea.h"
#include "browser/ScanViewMgr.h"
#include "browser/SidePaneLink.h"
#include "browser/ThumbnailArea.h"
#include "browser/ViewModes.h"
#include "browser/imagelist/ImageListAreaMgr.h"
#include "browser/imagelist/ImageListTool.h"
#include "browser/taskpanel/TaskButtonArea.h"
#include "core/alerts/MainWindow.h"
#include "core/settings/MFPGlobal.h"
#include "platform/foundation/StringTable.h"
#include "platform/setora/PreferenceManager.h"
#include "uikit/Activation.h"
#include "uikit/BGView.h"
#include "uikit/Boxes.h"
#include "uikit/Color.h"
#include "uikit/Image.h"
#include "uikit/ImageCustomButton.h"
#include "uikit/MFPTabButton.h"
#include "uikit/TabView.h"
#include "uikit/WindowPlacement.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

namespace browser {
namespace {

const QString kViewModeKey = QStringLiteral("BrowserViewMode");
// Both storedWindowFrame and saveSubWinPosition use this key, so its spelling must stay as it is
// or frames saved earlier are no longer found.
const QString kWindowFrameKey = QStringLiteral("SubindowPos");
constexpr int kScanTabRedrawDelayMs = 500;
constexpr int kLeftPaneWidth = 256;

// "SubindowPos": x, y, Width, Height of the window frame, y growing upwards.
std::optional<QRectF> storedWindowFrame()
{
    // Anything other than a map counts as no stored frame, and showWindow then centres the window.
    const QVariant stored = platform::PreferenceManager::sharedManager()->prefObjectForKey(kWindowFrameKey);
    if (stored.typeId() != QMetaType::QVariantMap)
        return std::nullopt;
    const QVariantMap map = stored.toMap();
    double values[4];
    const char* keys[4] = {"x", "y", "Width", "Height"};
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        values[i] = map.value(QString::fromLatin1(keys[i])).toDouble(&ok);
        if (!ok)
            return std::nullopt;
    }
    // A stored Width of 0 would give a window that can't be seen. Position values may be negative,
    // as they are on a screen left of the primary one.
    if (values[2] <= 0 || values[3] <= 0)
        return std::nullopt;
    return QRectF(values[0], values[1], values[2], values[3]);
}

// The result can still be null when the application has no screen at all, so callers check it.
QScreen* screenOf(const QWidget* window)
{
    return window->screen() ? window->screen() : QGuiApplication::primaryScreen();
}

// Returning a reference to the pointer lets setSharedMaker write the same slot that
// sharedBrowserController reads. The maker is not owned here and must live until the first request
// for the browser.
BrowserMaker*& sharedMakerSlot()
{
    static BrowserMaker* maker = nullptr;
    return maker;
}

} // namespace

void BrowserController::setSharedMaker(BrowserMaker* maker)
{
    sharedMakerSlot() = maker;
}

BrowserController& BrowserController::sharedBrowserController()
{
    static BrowserController* shared = nullptr;
    if (!shared) {
        BrowserMaker* maker = sharedMakerSlot();
        if (!maker)
            qFatal("the browser was asked for before the program installed its maker");
        // The static pointer takes over ownership from the unique_ptr; the routine registered
        // below is what deletes the browser.
        shared = maker->makeBrowser().release();
        // Its window goes while the application still runs, at the start of its end.
        qAddPostRoutine([] {
            delete shared;
            shared = nullptr;
        });
    }
    return *shared;
}

BrowserController::BrowserController(BrowserNeighbours neighbours)
    : m_neighbours(neighbours)
{
    // The widgets must exist before the three install steps receive this controller. awakeFromNib
    // comes last because it labels the side pane's tabs: while no pane has been set, those calls
    // would land on the idle link and the labels would be lost.
    loadWindow();
    InstallBrowserPanes(*this);
    InstallImageListArea(*this);
    InstallPictureViewLinks(*this);
    awakeFromNib();
}

// Defined here because the header only declares BrowserWindow, and unique_ptr needs the full type
// to delete it.
BrowserController::~BrowserController() = default;

void BrowserController::loadWindow()
{
    m_window = std::make_unique<BrowserWindow>(m_neighbours.application, m_neighbours.windows);
    m_window->setWindowTitle(platform::LocalizedString(QStringLiteral("IDS_TITLE_MSG")));
    m_window->resize(1000, 680);
    m_window->setWillClose([this] { windowWillClose(); });
    // Only the delayed redraw that windowWillResize starts matters here; the width it returns is
    // not used.
    m_window->setDidResize([this] { windowWillResize(m_window->width()); });

    // Layouts and tab views take the widgets added to them as children, so the window owns them
    // all. The raw member pointers are valid only as long as m_window.
    auto* root = new QVBoxLayout(m_window.get());
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    m_titleArea = new TitleArea;
    m_titleArea->setFixedHeight(30);
    oTitleAreaUnderLine = new uikit::BGView;
    oTitleAreaUnderLine->setFixedHeight(1);
    oSeparatorOfTitle = new uikit::SeparatorBox;
    oSeparatorOfTitle->setFixedHeight(1);
    oSplitView = new MFPBrowserSplitView;
    m_statusArea = new StatusArea;
    m_statusArea->setFixedHeight(22);
    root->addWidget(m_titleArea);
    root->addWidget(oTitleAreaUnderLine);
    root->addWidget(oSeparatorOfTitle);
    root->addWidget(oSplitView, 1);
    root->addWidget(m_statusArea);

    // The side: the mode strip over the scan side's page and the view side's page.
    auto* left = new QVBoxLayout(oSplitView->leftView());
    left->setContentsMargins(0, 0, 0, 0);
    left->setSpacing(0);
    oModeSelectTab = new uikit::MFPModeTabButton;
    oModeSelectTab->setFixedHeight(40);
    oModeTabView = new uikit::TabView;
    // Ties the strip to its pages: page 0 is the scan side and page 1 the view side, in the order
    // in which they are added below. tabViewDidSelectTabViewItem relies on that order.
    oModeSelectTab->setTabView(oModeTabView);
    left->addWidget(oModeSelectTab);
    left->addWidget(oModeTabView, 1);

    oScanModeView = new QWidget;
    oBrowseView = new QWidget;
    auto* browseLayout = new QVBoxLayout(oBrowseView);
    browseLayout->setContentsMargins(0, 0, 0, 0);
    oModeTabView->addTabViewItem(oScanModeView, QString());
    oModeTabView->addTabViewItem(oBrowseView, QString());

    // The scan page has no layout: its parts are placed by hand, each one below the last, so the
    // strip and the scan view need their heights before the parts under them are positioned.
    oScanBrowserTab = new MFPScanBrowserTabButton(m_neighbours.application, oScanModeView);
    oScanBrowserTab->setGeometry(0, 0, kLeftPaneWidth, ScanSourceStripHeight(3));
    oDisplayView = new QWidget(oScanModeView);
    oMainTabView1 = new uikit::TabView(oDisplayView);
    oScanViewMgr = new ScanViewMgr;
    oScanView = oScanViewMgr;
    oMemCardView = new QWidget;
    // The scan panel is item 0 and the memory-card page item 1, which is the mapping
    // setBrowserMode uses.
    oMainTabView1->addTabViewItem(oScanView, QString());
    oMainTabView1->addTabViewItem(oMemCardView, QString());
    oDisplayView->setGeometry(0, oScanBrowserTab->height(), kLeftPaneWidth, oScanView->height());
    oMainTabView1->setGeometry(0, 0, kLeftPaneWidth, oScanView->height());
    oScanTaskBtnArea = new ScanTaskBtnArea(oScanModeView);
    oScanTaskBtnArea->setGeometry(0, oDisplayView->y() + oDisplayView->height() + 8, kLeftPaneWidth, 64);
    oSeparatorOfColorBox = new uikit::SeparatorBox(oScanModeView);
    // One pixel wide at x = 255, the last column of the 256-pixel pane. The height of 2000 is
    // merely generous, as the parent clips what reaches past it.
    oSeparatorOfColorBox->setGeometry(kLeftPaneWidth - 1, 0, 1, 2000);
    // The button area is 64 high, so adding 72 to its y leaves 8 pixels below it, matching the gap
    // above.
    oScanModeView->setMinimumHeight(oScanTaskBtnArea->y() + 72);
    oScanBrowserTab->setTabView(oMainTabView1);
    oScanBrowserTab->setViews(oDisplayView, oScanModeView, oScanView, oScanTaskBtnArea);

    // The right-hand pane: the thumbnails over the image list, the task panel at the side.
    auto* right = new QHBoxLayout(oSplitView->rightView());
    right->setContentsMargins(0, 0, 0, 0);
    right->setSpacing(0);
    auto* pictures = new QVBoxLayout;
    pictures->setSpacing(0);
    oThumbnailArea = new ThumbnailArea(m_neighbours.application, m_neighbours.picView);
    oSeparatorOfListView = new uikit::SeparatorBox;
    oSeparatorOfListView->setFixedHeight(1);
    oImageListArea = new ImageListAreaMgr;
    oImageListArea->setFixedHeight(110);
    pictures->addWidget(oThumbnailArea, 1);
    pictures->addWidget(oSeparatorOfListView);
    pictures->addWidget(oImageListArea);
    oTaskButtonArea = new TaskButtonArea;
    oTaskButtonArea->setFixedWidth(180);
    right->addLayout(pictures, 1);
    right->addWidget(oTaskButtonArea);
    // Grows the window to what its contents need but never shrinks it: a hint of 1100 by 600
    // against 1000 by 680 gives 1100 by 680.
    m_window->resize(m_window->minimumSizeHint().expandedTo(m_window->size()));
    // At a width of 1000 this asks for 256 on the left and 744 on the right.
    oSplitView->setSizes({kLeftPaneWidth, m_window->width() - kLeftPaneWidth});
}

void BrowserController::awakeFromNib()
{
    oTitleAreaUnderLine->setFill(true);
    oModeSelectTab->initTabBtn();
    // The first page is chosen before currentChanged is connected further down, so this selection
    // does not start a view mode.
    oModeSelectTab->selectTabButton(0);
    oSeparatorOfColorBox->setFillColor(uikit::colorWithHtml(u"FFFFFF"));
    oSeparatorOfListView->setFillColor(uikit::colorWithHtml(u"9F9EA8"));
    oSeparatorOfTitle->setFillColor(uikit::colorWithHtml(u"FFFFFF"));
    // The strip asks for the mode through this callback, so it sees the value of _viewMode at the
    // time of the call and not a copy taken now.
    oScanBrowserTab->setViewModeSource([this] { return _viewMode; });
    oScanBrowserTab->setAction([this](QObject* sender) { scanTabButtonAction(sender); });
    oScanBrowserTab->initTabBtn();
    oScanViewMgr->setScanTabViewUpdater([this](int code) { updateScanTabView(code); });
    connect(oScanViewMgr, &ScanViewMgr::driverScanPressed, this, &BrowserController::driverScanRequested);
    connect(oScanViewMgr, &ScanViewMgr::allButtonsEnabled, this, &BrowserController::scanPanelEnabled);
    connect(m_titleArea, &TitleArea::helpPressed, this, &BrowserController::helpRequested);
    connect(m_titleArea, &TitleArea::settingPressed, this, &BrowserController::preferencesRequested);
    connect(m_titleArea, &TitleArea::buttonsSetUp, this, &BrowserController::titleButtonsSetUp);
    connect(
        oThumbnailArea, &ThumbnailArea::scannerSelectorRequested, this, &BrowserController::scannerSelectorRequested);
    uikit::ImageCustomButton* returnButton = oScanViewMgr->returnBtn();
    returnButton->setText(platform::LocalizedString(QStringLiteral("IDS_SUB_MSG_2")));
    returnButton->setToolTip(platform::LocalizedString(QStringLiteral("IDS_ORVEX_MSG_98")));
    connect(returnButton, &QAbstractButton::clicked, this, [this] { returnToMainAction(); });
    // The cast is unchecked, so the sender passed to this target has to be the ScanTaskBtnArea
    // itself.
    oScanTaskBtnArea->setTarget(
        [this](QObject* sender) { taskAction(static_cast<ScanTaskBtnArea*>(sender)->actionKey()); });
    oTaskButtonArea->setTarget([this](SubTaskInfo& subTask) { taskAction(subTask.actionKey()); });
    oTaskButtonArea->setTitle(lg(QStringLiteral("TaskAreaTitle")));
    oTaskButtonArea->adjustMaxHeight();
    SidePaneLink& pane = sidePane();
    pane.initTabBtn();
    // The indices 0 to 3 are side-pane tab positions; setSearchedViewMode later uses 3 for the
    // search tab.
    pane.setBtnTitleAndTipAtIndex(lg(QStringLiteral("MyBox")), lg(QStringLiteral("MyBoxTips")), 0);
    pane.setBtnTitleAndTipAtIndex(lg(QStringLiteral("InFolder")), lg(QStringLiteral("InFolderTips")), 1);
    pane.setBtnTitleAndTipAtIndex(lg(QStringLiteral("InHistory")), lg(QStringLiteral("InHistoryTips")), 2);
    pane.setBtnTitleAndTipAtIndex(lg(QStringLiteral("Search")), lg(QStringLiteral("SearchTips")), 3);
    connect(oModeTabView, &QStackedWidget::currentChanged, this,
        [this](int index) { tabViewDidSelectTabViewItem(oModeTabView, index); });
    oThumbnailArea->hostPanels();
    _isFirtSelect = true;
}

// Callers never need a null check: without a pane their calls go to one shared idle link.
SidePaneLink& BrowserController::sidePane() const
{
    static SidePaneLink idle;
    return m_sidePane ? *m_sidePane : idle;
}

void BrowserController::setSidePane(QWidget* pane, std::shared_ptr<SidePaneLink> link)
{
    // The old pane is detached, not deleted, so whoever supplied it keeps charge of it.
    // m_sidePaneView is a QPointer and turns null by itself if that pane has been destroyed
    // meanwhile.
    if (m_sidePaneView)
        m_sidePaneView->setParent(nullptr);
    m_sidePaneView = pane;
    if (pane)
        oBrowseView->layout()->addWidget(pane);
    m_sidePane = std::move(link);
}

bool BrowserController::isVisible() const
{
    return m_window->isVisible();
}

void BrowserController::close()
{
    m_window->close();
}

void BrowserController::setAlphaValue(double alpha)
{
    m_window->setWindowOpacity(alpha);
}

bool BrowserController::imageListHoldsPictures() const
{
    return oImageListArea->imageCount() > 0;
}

void BrowserController::storeViewMode(int viewMode)
{
    // Modes that may not be stored are skipped silently, which leaves the last storable one in the
    // preferences.
    if (IsStorableViewMode(viewMode))
        platform::PreferenceManager::sharedManager()->setPrefObject(QVariant(viewMode), kViewModeKey);
}

// Returns true when the mode is shown or was already current, and false for an unknown mode or a
// refusal. With forcibly set, the current mode is ended and started again.
bool BrowserController::setViewMode(int viewMode, bool forcibly)
{
    const std::optional<ViewModeInfo> info = InfoForViewMode(viewMode);
    if (!info)
        return false;
    if (_browserMode) {
        if (!forcibly && viewMode == _viewMode)
            return true;
        // The running mode must end before another starts. If it refuses, nothing has been changed
        // yet, so showing the recorded mode again is enough.
        if (!m_neighbours.application.returnMain()) {
            undoViewMode();
            return false;
        }
    }
    // The earlier value is kept because switches can nest, as when undoViewMode calls back in; an
    // inner switch must not clear the flag for an outer one.
    const bool wasSwitching = std::exchange(m_switching, true);
    oImageListArea->tool()->setupButtons();

    // Selecting a side-pane tab records that tab's view mode; a refusal takes it back.
    const int previousViewMode = _viewMode;
    const int previousDiskViewMode = _diskViewMode;
    bool started = true;
    if (IsScanSideMode(viewMode) && viewMode != 3) {
        started = oThumbnailArea->setType(*info->areaType);
    } else if (viewMode == 3) {
        // If the memory card can't be enabled, setType is not called and the change counts as
        // refused.
        started = oThumbnailArea->enableMemcard() && oThumbnailArea->setType(*info->areaType);
    } else if (IsDiskMode(viewMode)) {
        // The tab is selected before the media mode starts, so _viewMode may already hold the new
        // mode when setType refuses.
        const int tab = *info->sideTab;
        sidePane().selectTabButton(tab);
        sidePane().selectTabViewItemAtIndex(tab);
        oThumbnailArea->setSubType(tab);
        started = oThumbnailArea->setType(kAreaDisk);
        if (started) {
            _diskViewMode = viewMode;
            oModeSelectTab->selectTabButton(1);
        }
    }
    // Suppose mode 0 is current and 5 is asked for: selecting the folder tab may record 5, then
    // setType refuses. Mode 0 goes back into _viewMode and the preferences first, because
    // undoViewMode shows whatever _viewMode holds.
    if (!started) {
        m_switching = wasSwitching;
        if (_viewMode != previousViewMode) {
            _viewMode = previousViewMode;
            _diskViewMode = previousDiskViewMode;
            storeViewMode(previousViewMode);
        }
        undoViewMode();
        return false;
    }
    if (IsScanSideMode(viewMode)) {
        _scanViewMode = viewMode;
        // The strip's height is set before the mode strip turns to the scan page, and again below
        // once the mode is recorded.
        oScanBrowserTab->adjustViewHeight(viewMode);
        oModeSelectTab->selectTabButton(0);
    }

    applyViewMode(viewMode);
    // From here the strip's view-mode source gives the new mode. The tab check made inside
    // applyViewMode ran while it still gave the old one, so the check is repeated.
    _viewMode = viewMode;
    if (IsScanSideMode(viewMode)) {
        oScanBrowserTab->checkTabSelect();
        oScanBrowserTab->adjustViewHeight(viewMode);
    }
    m_switching = wasSwitching;
    storeViewMode(viewMode);
    return true;
}

// The panels, the task area and the count of a mode that has started.
void BrowserController::applyViewMode(int viewMode)
{
    if (viewMode <= 2) {
        setBrowserMode(0);
        // There may be no current controller; that is treated like one without an image, and the
        // list stays hidden.
        MediaViewController* controller = m_neighbours.picView.mGetCurrentViewController();
        if (controller && controller->mGetHasImage())
            showImageListArea(viewMode);
        else
            hideImageListArea(viewMode);
        oScanTaskBtnArea->setTaskMode(0);
        oScanTaskBtnArea->setVisibleInPlace(false);
        oScanBrowserTab->checkTabSelect();
        oScanBrowserTab->update();
    } else if (viewMode == 3) {
        setBrowserMode(2);
        showImageListArea(viewMode);
        oScanTaskBtnArea->setTaskMode(1);
        oScanTaskBtnArea->setVisibleInPlace(true);
    } else if (IsDiskMode(viewMode)) {
        setBrowserMode(1);
        showImageListArea(viewMode);
    }
    setTaskButtons();
    if (viewMode <= 2) {
        setEnableTaskArea(false, true);
        if (imageListHoldsPictures())
            updateSelectNum();
        else
            m_statusArea->clearFiledOfNumSelected();
    } else if (viewMode == 3) {
        setEnableTaskArea(true, true);
        m_statusArea->setNumSelectedText(0);
    } else if (IsDiskMode(viewMode)) {
        setEnableTaskArea(true, false);
        m_statusArea->setNumSelectedText(0);
    }
    // Replaces the 0 written above with the real count when the list already holds pictures.
    if (imageListHoldsPictures())
        updateSelectNum();
}

bool BrowserController::undoViewMode()
{
    // Ends the recursion: if the setViewMode call below is refused too, it comes back here with
    // _browserMode false and returns at once.
    if (!_browserMode)
        return true;
    // With the flag down, setViewMode neither returns early for the current mode nor asks for the
    // running one to be ended, so the panels are really set up again.
    _browserMode = false;
    setViewMode(_viewMode);
    oThumbnailArea->executeView();
    m_titleArea->setupButtons();
    _browserMode = true;
    return true;
}

void BrowserController::saveViewMode(int viewMode)
{
    // Each side remembers its own last mode, so switching between the two pages returns to it.
    // Search results that are not a disk mode leave _diskViewMode alone.
    if (IsScanSideMode(viewMode)) {
        _scanViewMode = viewMode;
    } else if (IsDiskMode(viewMode)) {
        _diskViewMode = viewMode;
        sidePane().checkTabSelect();
    } else if (viewMode == kSearchResultsMode) {
        sidePane().checkTabSelect();
    }
    _viewMode = viewMode;
    storeViewMode(viewMode);
}

void BrowserController::tabViewDidSelectTabViewItem(uikit::TabView* tabView, int index)
{
    sidePane().checkTabSelect();
    // Page changes made by setViewMode or before the window is shown are not the user's and must
    // not start another switch.
    if (m_switching || !m_window->isVisible() || tabView != oModeTabView)
        return;
    if (index == 0) {
        if (!IsScanSideMode(_scanViewMode))
            _scanViewMode = 0;
        if (!setViewMode(_scanViewMode))
            return;
    } else if (index == 1) {
        // _diskViewMode starts at 0, a scan mode, so the first visit to the view side falls back
        // to kFirstViewSideMode.
        if (_diskViewMode < kFirstViewSideMode || _diskViewMode > kSearchResultsMode)
            _diskViewMode = kFirstViewSideMode;
        if (!setViewMode(_diskViewMode))
            return;
    }
    oThumbnailArea->executeView();
    m_titleArea->setupButtons();
    m_window->update();
}

void BrowserController::scanTabButtonAction(QObject* sender)
{
    const auto* item = qobject_cast<const MFPSBTabButtonItem*>(sender);
    // A sender that is not a tab item, or a tag without a mode, skips the switch and just runs the
    // current view again.
    if (const std::optional<int> mode = item ? ViewModeForScanTag(item->tag()) : std::nullopt) {
        if (!setViewMode(*mode))
            return;
    }
    oThumbnailArea->executeView();
    m_titleArea->setupButtons();
    m_window->update();
    // Reads _viewMode only now, so a change made while the view was run is what gets recorded.
    saveViewMode(_viewMode);
}

void BrowserController::updateBrowser()
{
    // View-side modes don't depend on the scan strip, so refreshing its buttons is enough and the
    // shown pictures stay.
    if (_viewMode > 3) {
        oScanBrowserTab->updateTabButton();
        return;
    }
    const bool wasInUse = _browserMode;
    // Lowered so that setViewMode(0) below does a full switch even when mode 0 is current, and
    // does not end the running mode a second time.
    _browserMode = false;
    if (!m_neighbours.application.returnMain()) {
        // When the running mode can't be ended the browser gives way to the main window.
        // _browserMode stays false until showWindow raises it.
        m_window->hide();
        uikit::makeKeyAndOrderFront(m_neighbours.windows.mainWindow());
        return;
    }
    oScanBrowserTab->updateTabButton();
    // If flatbed mode can't start either, the main window comes to the front.
    if (m_window->isVisible() && !setViewMode(0) && m_neighbours.application.returnMain())
        returnToMainAction();
    oThumbnailArea->executeView();
    _browserMode = wasInUse;
}

void BrowserController::showWindow()
{
    if (core::gMFPGlobal.launchMode == core::kLaunchPushScan)
        return;
    _browserMode = true;
    // A window that is already open keeps the place the user gave it.
    if (!m_window->isVisible()) {
        QScreen* screen = screenOf(m_window.get());
        const QRect available = screen ? screen->availableGeometry() : QRect(0, 0, 1280, 1024);
        // Flipping the y axis needs the full screen height, while the fit is judged against the
        // available area, which leaves out docks and menu bars.
        const double screenHeight = screen ? screen->geometry().height() : available.height();
        if (std::optional<QRectF> frame = storedWindowFrame()) {
            const QRectF visible = uikit::FlipFrame(available, screenHeight);
            if (!uikit::mCheckMainWinFrameInScreen(*frame, visible))
                uikit::mAdjustMainWinFrameInScreen(*frame, visible, true);
            m_window->setGeometry(uikit::FlipFrame(*frame, screenHeight).toRect());
        } else {
            QRect centred = m_window->geometry();
            centred.moveCenter(available.center());
            m_window->setGeometry(centred);
        }
    }
    m_titleArea->setupButtons();
    uikit::makeKeyAndOrderFront(m_window.get());
    sidePane().checkTabSelect();
    oThumbnailArea->executeView();
}

void BrowserController::saveSubWinPosition()
{
    // Asks for the manager without creating one, so a close late in shutdown saves nothing instead
    // of starting the preferences again.
    platform::PreferenceManager* prefs = platform::PreferenceManager::sharedManagerWithoutInit();
    if (!prefs)
        return;
    QScreen* screen = screenOf(m_window.get());
    const double screenHeight = screen ? screen->geometry().height() : 0;
    const QRectF frame = uikit::FlipFrame(m_window->geometry(), screenHeight);
    prefs->setPrefObject(QVariantMap {{QStringLiteral("x"), frame.x()}, {QStringLiteral("y"), frame.y()},
                             {QStringLiteral("Width"), frame.width()}, {QStringLiteral("Height"), frame.height()}},
        kWindowFrameKey);
}

void BrowserController::windowWillClose()
{
    // A window that is already hidden is ignored, so the position is saved and the mode ended once
    // per showing.
    if (!m_window->isVisible())
        return;
    saveSubWinPosition();
    m_neighbours.application.returnMain();
    _browserMode = false;
}

// Maps 0 to item 0 and 2 to item 1. Page 1, passed for disk modes, changes nothing because those
// modes use the view side.
void BrowserController::setBrowserMode(int page)
{
    if (page == 0)
        oMainTabView1->selectTabViewItemAtIndex(0);
    else if (page == 2)
        oMainTabView1->selectTabViewItemAtIndex(1);
}

QRect BrowserController::thumbnailAreaFrame() const
{
    return oThumbnailArea->geometry();
}

// The second flag has two meanings. When enabling, it decides whether the scan task buttons can be
// pressed: disk modes pass false and leave them visible but disabled. When disabling, it decides
// whether the task panel is closed as well.
void BrowserController::setEnableTaskArea(bool enable, bool automation)
{
    if (enable) {
        oTaskButtonArea->enable();
        oScanTaskBtnArea->setVisibleInPlace(true);
        oScanTaskBtnArea->setEnabled(automation);
        return;
    }
    if (automation)
        oTaskButtonArea->close();
    oTaskButtonArea->disable();
    oScanTaskBtnArea->setVisibleInPlace(false);
}

void BrowserController::setTaskButtons()
{
    // The old buttons go first, since this runs on every mode change and they would otherwise pile
    // up.
    oTaskButtonArea->releaseTaskButtons();
    for (const char* list : {"Task-Save", "Task-Kelvane", "Task-Send", "Task-Edit"})
        oTaskButtonArea->addTaskButton(TaskButton::taskButtonFromPlist(QString::fromLatin1(list)));
    oTaskButtonArea->adjustMaxHeight();
}

void BrowserController::showImageListArea(int viewMode)
{
    oSeparatorOfListView->setFillColor(uikit::colorWithHtml(u"9F9EA8"));
    const std::optional<ViewModeInfo> info = InfoForViewMode(viewMode);
    oImageListArea->show(info ? info->listKind : kListDisk);
    m_window->update();
}

void BrowserController::hideImageListArea(int viewMode)
{
    oSeparatorOfListView->setFillColor(uikit::colorWithHtml(u"FFFFFF"));
    const std::optional<ViewModeInfo> info = InfoForViewMode(viewMode);
    oImageListArea->hide();
    // The list takes the mode's kind even while hidden, and an unknown mode falls back to the disk
    // list.
    oImageListArea->setMode(info ? info->listKind : kListDisk);
    m_window->update();
}

void BrowserController::taskAction(const QString& actionKey)
{
    oThumbnailArea->taskAction(actionKey);
}

void BrowserController::updateScanTabView(int code)
{
    oScanBrowserTab->adjustViewHeight(code);
}

void BrowserController::updateScanTabDraw()
{
    oMainTabView1->update();
    oScanTaskBtnArea->update();
}

void BrowserController::returnToMainAction()
{
    uikit::makeKeyAndOrderFront(core::MFPMainWindow::currentMainWindow());
}

void BrowserController::setAcceptsLeftMouseEvent(bool accepts)
{
    m_window->setAcceptsLeftMouseEvent(accepts);
    const QWidget* settings = m_neighbours.windows.oneClickSettingsWindow();
    // While the one-click settings window is open, the main window's input state is left as it is.
    if (settings && settings->isVisible())
        return;
    if (core::MFPMainWindow* main = core::MFPMainWindow::currentMainWindow())
        main->setAcceptsLeftMouseEvent(accepts);
}

// The argument is ignored; old results are cleared before the search tab is enabled and opened.
void BrowserController::setSearchedViewMode(int)
{
    oThumbnailArea->resetSearchResult();
    sidePane().setEnabledSearchResult();
    oThumbnailArea->changeBrowserTab(3);
}

QWidget* BrowserController::leftView() const
{
    return oSplitView->leftView();
}

QWidget* BrowserController::rightView() const
{
    return oSplitView->rightView();
}

qreal BrowserController::windowMinWidth() const
{
    // The pane counts as never collapsed here, so its present width always takes part in the
    // minimum.
    return WindowMinWidth(m_window->minimumWidth(), leftView()->width(), false);
}

qreal BrowserController::windowWillResize(qreal proposedWidth)
{
    // Each resize queues its own redraw half a second later; passing this as context cancels those
    // still waiting when the controller is destroyed.
    QTimer::singleShot(kScanTabRedrawDelayMs, this, [this] { updateScanTabDraw(); });
    return ResizedWindowWidth(proposedWidth, windowMinWidth());
}

QString BrowserController::lg(const QString& key)
{
    return platform::GuiString(key);
}

} // namespace browser
