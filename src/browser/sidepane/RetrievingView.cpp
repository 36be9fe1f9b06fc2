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
}

void RetrievingView::coverFrame(const QRect& frame)
{
    setGeometry(frame);
    update();
}

void RetrievingView::paintEvent(QPaintEvent* event)
{
    QPainter(this).fillRect(event->rect(), m_backGroundColor);
}

void RetrievingView::resizeEvent(QResizeEvent*)
{
    // Full width; the text's top edge on the middle.
    const int height = m_textField->sizeHint().height();
    m_textField->setGeometry(0, this->height() / 2, width(), height);
}

} // namespace browser::sidepane
