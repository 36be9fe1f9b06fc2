/*
 * Shows one picture by name, stretched to the widget's rectangle, and lets mouse events pass
 * through to what lies beneath.
 */
#include "uikit/ImageView.h"

#include <QPainter>

namespace uikit {

ImageView::ImageView(QWidget* parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void ImageView::setImageName(const QString& name)
{
    m_image = Image::named(name);
    update();
}

QSize ImageView::sizeHint() const
{
    // An invalid QSize tells layouts that there is no preferred size.
    return m_image.isNull() ? QSize() : m_image.size().toSize();
}

void ImageView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    m_image.draw(painter, rect());
}

} // namespace uikit
