/*
 * Makes fonts in logical-pixel sizes, measures text with them and draws it. The search for a
 * fitting size measures each candidate in the font systemFont() builds, so a title drawn in that
 * font has the width that was tested.
 */
#include "uikit/Text.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QPainter>
#include <QScreen>

namespace uikit {

QFont systemFont(qreal size, bool bold)
{
    QFont font = QApplication::font();
    // QFont takes whole pixels only; sizes of 1/10 precision go through a point
    // size at the resolution that makes one of our points one logical pixel.
    const QScreen* screen = QGuiApplication::primaryScreen();
    const qreal dpi = screen ? screen->logicalDotsPerInchY() : 96.0;
    // At 96 dpi a size of 13 becomes 9.75 points, which is 13 pixels again. The floor of 0.1 keeps
    // the point size positive, as Qt requires, even when the width search ends at 0 or below.
    font.setPointSizeF(std::max<qreal>(size, 0.1) * 72.0 / dpi);
    font.setBold(bold);
    return font;
}

float appropriateFontSize(const std::function<qreal(float size)>& widthAt, float maxWidth, float start)
{
    float size = start;
    for (;;) {
        const qreal width = widthAt(size);
        if (width < maxWidth)
            return size;
        size -= 0.1f;
        // The width here was measured before the step, so an exact fit returns the smaller size
        // unmeasured: 100 wide with a maximum of 100 at size 13 gives about 12.9.
        if (size <= 0 || width <= maxWidth)
            return size;
    }
}

float appropriateFontSize(const QString& text, float maxWidth, float start, bool bold)
{
    return appropriateFontSize(
        [&](float size) { return QFontMetricsF(systemFont(size, bold)).horizontalAdvance(text); }, maxWidth, start);
}

qreal lineHeight(const QFont& font)
{
    return QFontMetricsF(font).height();
}

qreal textHeight(const QString& text, const QFont& font)
{
    return QFontMetricsF(font).size(0, text).height();
}

void drawLineIn(QPainter& painter, const QString& text, const QRectF& r, const QFont& font, const QColor& color,
    Qt::Alignment alignment)
{
    const qreal height = textHeight(text, font);
    // A text 16 high in a rectangle 20 high starts 2 below its top; a taller text sticks out
    // equally above and below.
    const QRectF line(r.x(), r.y() + (r.height() - height) / 2, r.width(), height);
    painter.save();
    painter.setFont(font);
    painter.setPen(color);
    painter.drawText(line, int(alignment | Qt::AlignVCenter), text);
    painter.restore();
}

} // namespace uikit
