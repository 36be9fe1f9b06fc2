/*
 * Measures and draws a tab label with an optional icon on its left. Both share the stored icon
 * size: setIconName takes it when the picture is found, and drawLabel takes it afresh, so a later
 * sizeOfLabel follows the last drawing.
 */
#include "uikit/CustomTabViewItem.h"

#include "uikit/Drawing.h"
#include "uikit/Text.h"

namespace uikit {

void MFPCustomTabViewItem::setIconName(const QString& name)
{
    if (name.isNull())
        return;
    m_iconName = name;
    const Image icon = Image::named(name);
    if (!icon.isNull())
        m_iconSize = icon.size();
}

QSizeF MFPCustomTabViewItem::sizeOfLabel(const QSizeF& plainSize) const
{
    if (m_iconSize.width() == 0)
        return plainSize;
    // The 3 must match the gap in drawLabel, or the measured width would not fit what is drawn.
    return {plainSize.width() + m_iconSize.width() + 3, plainSize.height()};
}

void MFPCustomTabViewItem::drawLabel(
    QPainter& painter, const QRectF& r, const QString& label, const QFont& font, const QColor& color)
{
    // Cleared first, so that an icon no longer found takes up no room.
    m_iconSize = QSizeF(0, 0);
    qreal gap = 0;
    const Image icon = m_iconName.isEmpty() ? Image() : Image::named(m_iconName);
    if (!icon.isNull()) {
        m_iconSize = icon.size();
        Canvas canvas(painter, /*flipped=*/true, 0);
        canvas.drawInRect(icon, QRectF(r.x(), r.y(), m_iconSize.width(), m_iconSize.height()));
        gap = 3;
    }
    drawLineIn(painter, label, QRectF(r.x() + m_iconSize.width() + gap, r.y(), r.width(), r.height()), font, color);
}

} // namespace uikit
