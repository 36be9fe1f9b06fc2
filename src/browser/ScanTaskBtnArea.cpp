/*
 * Shows one of two pages of save buttons and reports a press as an action key. The task mode picks
 * the page and gives the area that page's height, while a separate flag decides whether a page is
 * shown at all. A press stores its key before calling the handler with the area itself as sender,
 * so the handler can read the key from it.
 */
#include "browser/ScanTaskBtnArea.h"

#include "platform/foundation/StringTable.h"
#include "uikit/Color.h"

#include <QPainter>

namespace browser {
namespace {

// Two buttons 22 high at 8 and 34 end at 56, leaving 8 below; the card page's one button ends at
// 30, leaving 6.
constexpr int kScanPageHeight = 64;
constexpr int kCardPageHeight = 36;

uikit::ImageCustomButton* makeButton(QWidget* page, const char* title, const char* tip, QRect frame)
{
    auto* button = new uikit::ImageCustomButton(QStringLiteral("PushButton"), page);
    button->setText(platform::LocalizedString(QString::fromLatin1(title)));
    button->setToolTip(platform::LocalizedString(QString::fromLatin1(tip)));
    button->setGeometry(frame);
    return button;
}

} // namespace

ScanTaskBtnArea::ScanTaskBtnArea(QWidget* parent)
    : QWidget(parent)
    , _scanTaskView(new QWidget(this))
    , _memTaskView(new QWidget(this))
{
    _scanTaskView->setFixedHeight(kScanPageHeight);
    _memTaskView->setFixedHeight(kCardPageHeight);
    mICBtn_SavePC = makeButton(_scanTaskView, "IDS_SUB_MSG_4", "IDS_ORVEX_MSG_29", QRect(8, 8, 232, 22));
    mICBtn_SavePDF = makeButton(_scanTaskView, "IDS_SUB_MSG_5", "IDS_ORVEX_MSG_30", QRect(8, 34, 232, 22));
    mICBtn_SaveDisk = makeButton(_memTaskView, "IDS_SUB_MSG_8", "IDS_ORVEX_MSG_33", QRect(8, 8, 232, 22));
    for (auto* button : {mICBtn_SavePC, mICBtn_SavePDF, mICBtn_SaveDisk})
        connect(button, &QAbstractButton::clicked, this, [this, button] { doAction(button); });
    // The mode starts at -1, so this call counts as a change and sets the height. No page appears
    // until setVisibleInPlace(true).
    setTaskMode(0);
    updateTaskView();
}

ScanTaskBtnArea::~ScanTaskBtnArea() = default;

void ScanTaskBtnArea::setTaskMode(int mode)
{
    if (mode == _taskMode)
        return;
    _taskMode = mode;
    // Resizing comes first because updateTaskView fits the page to the area's rectangle.
    adjustViewHeight();
    updateTaskView();
}

void ScanTaskBtnArea::setVisibleInPlace(bool visible)
{
    if (visible == _invisible)
        return;
    _invisible = visible;
    updateTaskView();
    window()->update();
}

void ScanTaskBtnArea::adjustViewHeight()
{
    resize(width(), page(_taskMode)->height());
}

void ScanTaskBtnArea::updateTaskView()
{
    _scanTaskView->hide();
    _memTaskView->hide();
    if (!_invisible)
        return;
    QWidget* shown = page(_taskMode);
    shown->setGeometry(rect());
    shown->show();
}

// Hides QWidget's non-virtual setEnabled: the area itself stays enabled, and a call through a
// QWidget pointer would not come here.
void ScanTaskBtnArea::setEnabled(bool enabled)
{
    for (auto* button : {mICBtn_SavePC, mICBtn_SavePDF, mICBtn_SaveDisk})
        button->setEnabled(enabled);
    for (QWidget* shown : {_scanTaskView, _memTaskView})
        if (shown->isVisible())
            shown->update();
}

void ScanTaskBtnArea::doAction(QObject* button)
{
    // The card page's button saves to the computer as well.
    _actionKey = button == mICBtn_SavePDF ? QStringLiteral("save_PDF") : QStringLiteral("save_PC");
    if (m_action)
        m_action(this);
}

void ScanTaskBtnArea::paintEvent(QPaintEvent*)
{
    // A hidden area is still a shown widget to Qt, so it has to skip its own background.
    if (!_invisible)
        return;
    QPainter painter(this);
    painter.fillRect(rect(), uikit::colorWithHtml(u"D6D6E3"));
}

} // namespace browser
