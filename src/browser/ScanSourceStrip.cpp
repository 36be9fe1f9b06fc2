/*
 * Lays out a vertical strip of up to three scan-source buttons and fits the display area beneath
 * it. The source codes read from the application decide what each button shows and how high the
 * strip is, while the browser's view mode decides which button is toggled, matched by tag. A press
 * goes to the browser's handler, after which the toggles are read back from the view mode. The
 * views and the view-mode source should be set before initTabBtn, which records the scan view's
 * height as the base for later height changes.
 */
#include "browser/ScanSourceStrip.h"

#include "browser/BrowserNeighbours.h"
#include "browser/ScanTaskBtnArea.h"
#include "browser/ViewModes.h"
#include "platform/foundation/StringTable.h"
#include "uikit/Color.h"

#include <QPainter>

namespace browser {
namespace {

constexpr int kButtonPitch = 29;
constexpr int kStripMargin = 6;
// Taken off the scan page's height while the view mode is 2.
constexpr int kFilmLayoutShift = 54;
// Kept free between the display area's bottom and the save buttons on the memory-card page.
constexpr int kCardPageGap = 8;

} // namespace

// The heights are count * kButtonPitch + 2 * kStripMargin: 29 + 12 = 41, 58 + 12 = 70, 87 + 12 =
// 99. They are written out here, so a change to either constant has to be carried over. Any other
// count, 0 included, takes 99.
int ScanSourceStripHeight(int buttonCount)
{
    switch (buttonCount) {
    case 1: return 41;
    case 2: return 70;
    default: return 99;
    }
}

QString ScanSourceButtonInfoName(int sourceCode)
{
    switch (sourceCode) {
    case 11: return QStringLiteral("BInfo_Platen");
    case 15: return QStringLiteral("BInfo_ADF");
    case 12: return QStringLiteral("BInfo_Film");
    case 13: return QStringLiteral("BInfo_Card");
    default: return {};
    }
}

MFPSBTabButtonItem::MFPSBTabButtonItem(QWidget* parent)
    : ImageCustomButton(parent)
{
    // The side pane's tab buttons' art: the chosen source shows toggled as the chosen tab does.
    initWithImageNamed(QStringLiteral("FileBrowserTabButton"));
}

void MFPSBTabButtonItem::setInfo(const std::optional<uikit::ButtonInfo>& info)
{
    if (info) {
        setVisibleInPlace(true);
        setEnabled(true);
        setTag(info->tag);
        setText(platform::LocalizedString(info->title));
        setToolTip(platform::LocalizedString(info->tips));
    } else {
        // A hidden button stands for no source: the source an earlier printer
        // gave it must not be found (nor shown as chosen) under the new one.
        setVisibleInPlace(false);
        setEnabled(false);
        setTag(0);
        setText(QString());
        setToolTip(QString());
    }
    update();
}

void MFPSBTabButtonItem::setInfoByName(const QString& name)
{
    // An empty name, which is also the answer for an unknown source code, becomes "no description"
    // and hides the button.
    setInfo(name.isEmpty() ? std::nullopt : uikit::readButtonInfo(name));
}

MFPScanBrowserTabButton::MFPScanBrowserTabButton(BrowserApplication& application, QWidget* parent)
    : MFPTabButton(parent)
    , m_application(application)
{
    for (auto& button : m_buttons) {
        button = new MFPSBTabButtonItem(this);
        // The loop variable refers to the array slot, but capturing it by copy stores the pointer
        // itself, so each handler keeps its own button.
        connect(button, &QAbstractButton::clicked, this, [this, button] { tabButtonAct(button); });
    }
}

void MFPScanBrowserTabButton::setViews(
    QWidget* displayView, QWidget* superview, QWidget* scanView, ScanTaskBtnArea* taskArea)
{
    oDisplayView = displayView;
    oSuperview = superview;
    oScanView = scanView;
    oScanTaskBtnArea = taskArea;
}

void MFPScanBrowserTabButton::initTabBtn()
{
    MFPTabButton::initTabBtn();
    // Recorded as the full height of the scan page; adjustViewHeight works from this value and not
    // from the current height.
    _scanViewHeight = oScanView ? oScanView->height() : 0;
    if (m_tabView)
        m_tabView->setFrameColor(uikit::colorWithHtml(u"96BDC8"));
    // The buttons need their tags before checkTabSelect can match one to the view mode.
    setupTabButtons();
    checkTabSelect();
}

void MFPScanBrowserTabButton::setupTabButtons()
{
    const std::vector<int> codes = m_application.readTabButtons();
    const int count = int(codes.size());
    // Button 1 takes the last code, button 2 the one before, button 3 the one before that.
    for (int number = 1; number <= 3; ++number) {
        // With codes {11, 15}, button 1 gets index 1 (15), button 2 index 0 (11), and button 3
        // index -1, which hides it. With more than three codes the last three are used.
        const int index = count - number;
        button(number)->setInfoByName(index >= 0 ? ScanSourceButtonInfoName(codes[index]) : QString());
    }
    adjustTabHeight(count);
}

void MFPScanBrowserTabButton::updateTabButton()
{
    const int viewMode = currentViewMode();
    setupTabButtons();
    checkTabSelect();
    // Has to follow setupTabButtons, which moves the display area: the memory-card page's height
    // is measured from where that area now ends.
    adjustViewHeight(viewMode);
}

void MFPScanBrowserTabButton::checkTabSelect()
{
    // Clearing all first leaves at most one button toggled, and none when the view mode has no
    // scan tag.
    for (MFPSBTabButtonItem* item : m_buttons)
        item->setToggled(false);
    const std::optional<ViewModeInfo> info = InfoForViewMode(currentViewMode());
    if (!info || !info->scanTag)
        return;
    for (MFPSBTabButtonItem* item : m_buttons) {
        if (item->tag() == *info->scanTag) {
            item->setToggled(true);
            return;
        }
    }
}

void MFPScanBrowserTabButton::tabButtonAct(QObject* sender)
{
    auto* item = qobject_cast<MFPSBTabButtonItem*>(sender);
    if (!item || item->isToggled())
        return;
    if (m_action)
        m_action(item);
    // The toggle follows the view mode as the handler left it, so a switch that did not happen
    // leaves the old source marked.
    checkTabSelect();
}

void MFPScanBrowserTabButton::setEnable(bool enable)
{
    // Compared before the base class is given the new state, so the buttons are touched just on a
    // change.
    if (enable != m_isEnable)
        for (MFPSBTabButtonItem* item : m_buttons)
            item->setEnabled(enable);
    MFPTabButton::setEnable(enable);
}

void MFPScanBrowserTabButton::placeButtons(int buttonCount)
{
    // The first buttons of the printer's list sit at the top: button 3 above 2 above 1.
    const int shown = std::clamp(buttonCount, 0, 3);
    for (int number = 1; number <= 3; ++number) {
        // For two buttons, button 2 gets row 0 (y = 6) and button 1 row 1 (y = 35). Button 3 would
        // get -1 and is held at row 0, where it lies hidden.
        const int row = std::max(0, shown - number);
        button(number)->setGeometry(
            kStripMargin, kStripMargin + row * kButtonPitch, width() - 2 * kStripMargin, kButtonPitch - 2);
    }
}

void MFPScanBrowserTabButton::adjustTabHeight(int buttonCount)
{
    // The top edge stays; the display area follows the strip's bottom edge.
    setGeometry(x(), y(), width(), ScanSourceStripHeight(buttonCount));
    placeButtons(buttonCount);
    if (oDisplayView) {
        // Uses the strip's own y, so the strip and the display area must share a parent.
        oDisplayView->move(oDisplayView->x(), y() + height());
        oDisplayView->update();
    }
}

void MFPScanBrowserTabButton::adjustViewHeight(int code)
{
    const int shortening = code == 2 ? kFilmLayoutShift : 0;
    _heightMode = code;
    if (!oDisplayView || !m_tabView)
        return;
    switch (m_tabView->currentIndex()) {
    case 0: {
        // Taken from the recorded height, so repeated calls do not add up: from 400, code 2 gives
        // 346 however often it is called, and code 0 gives 400 again.
        const int h = _scanViewHeight - shortening;
        if (oDisplayView->height() == h)
            return;
        oDisplayView->resize(oDisplayView->width(), h);
        m_tabView->setGeometry(0, 0, m_tabView->width(), h);
        break;
    }
    case 1: {
        if (!oScanTaskBtnArea)
            return;
        // Both edges are mapped to the window because the two widgets may have different parents;
        // the window must be an ancestor of both. With the bottom at 500 and the save buttons at
        // 620, the limit is 612 and the area grows by 112.
        const int bottom = oDisplayView->mapTo(window(), QPoint(0, oDisplayView->height())).y();
        const int limit = oScanTaskBtnArea->mapTo(window(), QPoint(0, 0)).y() - kCardPageGap;
        if (bottom == limit)
            return;
        oDisplayView->resize(oDisplayView->width(), std::max(0, oDisplayView->height() + limit - bottom));
        m_tabView->resize(m_tabView->width(), oDisplayView->height());
        break;
    }
    default: return;
    }
    m_tabView->update();
    if (QWidget* parent = oDisplayView->parentWidget())
        parent->update();
}

void MFPScanBrowserTabButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), uikit::colorWithHtml(u"E7EAEF"));
}

} // namespace browser
