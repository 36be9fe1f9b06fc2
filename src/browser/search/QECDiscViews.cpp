/*
 * Stacks titled boxes that fold down to their title strip. A click on the arrow goes from the view
 * to its container, which opens or closes the view, collects the current heights and moves the
 * whole stack. The state of a view is its stored frame height, compared with its original height,
 * so the two heights must differ for a view to count as closed.
 */
#include "browser/search/QECDiscViews.h"

#include "browser/search/DisclosureStack.h"
#include "browser/search/MFPArrowButton.h"
#include "browser/search/SearchNotifications.h"
#include "platform/foundation/NotificationCenter.h"

#include <QLabel>
#include <QResizeEvent>

namespace browser {

namespace {

constexpr int kClosedHeight = static_cast<int>(kClosedDisclosureHeight);
constexpr int kButtonSize = 16;
constexpr int kTitleX = 24;

} // namespace

// The view starts open. originalHeight includes the title strip, so the content has what remains
// below it. A null content leaves just the strip and empty space.
QECDiscView::QECDiscView(const QString& title, QWidget* content, int originalHeight, bool withButton, QWidget* parent)
    : QWidget(parent)
    , m_originalHeight(originalHeight)
    , m_frameHeight(originalHeight)
{
    if (withButton) {
        oDiscButton = new MFPArrowButton(this);
        oDiscButton->setGeometry(4, (kClosedHeight - kButtonSize) / 2, kButtonSize, kButtonSize);
        oDiscButton->setToggledWithImage(true);
        connect(oDiscButton, &QAbstractButton::clicked, this, [this] { toggleSize(); });
    }
    oTitleField = new QLabel(title, this);
    oTitleField->move(kTitleX, 2);
    QFont bold = oTitleField->font();
    bold.setBold(true);
    oTitleField->setFont(bold);
    if (content) {
        content->setParent(this);
        content->move(0, kClosedHeight);
    }
    m_content = content;
    resize(width(), m_frameHeight);
}

void QECDiscView::resizeEvent(QResizeEvent* event)
{
    // The content keeps its own height, so closing the view clips it instead of squeezing its
    // layout.
    QWidget::resizeEvent(event);
    if (m_content && event->size().width() != event->oldSize().width())
        m_content->resize(width(), m_content->height());
}

void QECDiscView::setFrameHeight(int height)
{
    m_frameHeight = height;
    resize(width(), height);
}

void QECDiscView::postOpenClose(bool open)
{
    platform::NotificationCenter::defaultCenter().post(QString::fromLatin1(kDisclosureViewOpenCloseNotification),
        static_cast<const QObject*>(this), {{QStringLiteral("open"), open ? 1 : 0}});
}

void QECDiscView::open()
{
    if (isOpened())
        return;
    // The height changes before the post, so an observer that asks isOpened() gets the new state.
    setFrameHeight(m_originalHeight);
    QFont bold = oTitleField->font();
    bold.setBold(true);
    oTitleField->setFont(bold);
    postOpenClose(true);
}

void QECDiscView::close()
{
    if (!canClose() || !isOpened())
        return;
    setFrameHeight(kClosedHeight);
    postOpenClose(false);
}

QString QECDiscView::title() const
{
    return oTitleField->text();
}

void QECDiscView::setTitle(const QString& title)
{
    oTitleField->setText(title);
    oTitleField->adjustSize();
}

void QECDiscView::setTitleToolTip(const QString& toolTip)
{
    oTitleField->setToolTip(toolTip);
}

void QECDiscView::setTitleWidget(QWidget* widget)
{
    // The label is hidden rather than deleted because title(), setTitle() and open() still use it.
    oTitleField->hide();
    widget->setParent(this);
    widget->move(kTitleX, 1);
    widget->show();
}

QECDiscContainerView* QECDiscView::containerView() const
{
    return qobject_cast<QECDiscContainerView*>(parentWidget());
}

void QECDiscView::toggleSize()
{
    // The click goes through the container because the views below have to move as well. Outside a
    // container it has no effect.
    if (QECDiscContainerView* container = containerView())
        container->changeView(this, !isOpened());
}

QECDiscContainerView::QECDiscContainerView(QWidget* parent)
    : QWidget(parent)
{
    setFixedHeight(1);
}

void QECDiscContainerView::addDisclosureView(QECDiscView* view)
{
    // Heights of 56, 84 and 84 put the views at y 1, 57 and 141, and the next one at 225.
    const int y = m_views.empty() ? 1 : m_views.back()->y() + m_views.back()->frameHeight();
    view->setParent(this);
    view->setGeometry(1, y, std::max(0, width() - 2), view->frameHeight());
    view->show();
    m_views.push_back(view);
    setFixedHeight(std::max(height(), y + view->frameHeight()));
}

void QECDiscContainerView::changeView(QECDiscView* view, bool open)
{
    // open() and close() post a notification during the loop below, and an observer may call back
    // into this method before the heights are complete.
    if (m_resizing)
        return;
    m_resizing = true;
    std::vector<double> heights;
    for (QECDiscView* each : m_views) {
        if (each == view) {
            if (open)
                each->open();
            else
                each->close();
        }
        // Read after the change above, so the layout uses the new height of the changed view.
        heights.push_back(each->frameHeight());
    }
    const DisclosureStackLayout layout = StackDisclosureViews(heights);
    for (std::size_t i = 0; i < m_views.size(); ++i)
        m_views[i]->move(1, static_cast<int>(layout.y[i]));
    setFixedHeight(static_cast<int>(layout.height));
    update();
    m_resizing = false;
}

void QECDiscContainerView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    for (QECDiscView* view : m_views)
        view->resize(std::max(0, width() - 2), view->frameHeight());
}

} // namespace browser
