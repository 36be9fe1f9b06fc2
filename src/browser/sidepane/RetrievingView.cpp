/*
 * Paints a plain field with a wrapped label over part of its parent. Calls to showOver and
 * hideNotice are paired through m_shown, so repeated calls have no effect.
 */
#include "browser/sidepane/RetrievingView.h"

#include <QLabel>
#include <QPaintEvent>
#include <QPainter>

namespace browser::sidepane {

RetrievingView::RetrievingView(const QString& text, QWidget* parent)
    : QWidget(parent)
    , m_textField(new QLabel(text, this))
{
    m_textField->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_textField->setWordWrap(true);
    hide();
}

void RetrievingView::coverFrame(const QRect& frame)
{
    setGeometry(frame);
    update();
}

void RetrievingView::showOver(const QRect& frame)
{
    if (m_shown)
        return;
    m_shown = true;
    coverFrame(frame);
    raise();
    show();
}

void RetrievingView::hideNotice()
{
    if (!m_shown)
        return;
    m_shown = false;
    hide();
    // Uses repaint, not update, so the parent is redrawn before this call returns, without waiting
    // for the event loop.
    if (parentWidget())
        parentWidget()->repaint();
}

void RetrievingView::paintEvent(QPaintEvent* event)
{
    QPainter(this).fillRect(event->rect(), m_backGroundColor);
}

void RetrievingView::resizeEvent(QResizeEvent*)
{
    // Full width; the text's top edge on the middle.
    const int height = m_textField->sizeHint().height();
    // In a field 200 high the label starts at 100, and its height comes from its size hint.
    m_textField->setGeometry(0, this->height() / 2, width(), height);
}

} // namespace browser::sidepane
