#pragma once

#include <QFont>
#include <QRectF>
#include <QString>
#include <functional>

class QPainter;

// Text of the hand-drawn controls. Sizes are in points, and a point of the
// controls' geometry is a logical pixel, so fonts are made to those sizes in
// pixels whatever the screen's font resolution.
namespace uikit {

// The size of the system font that the controls' titles start from.
inline constexpr float kSystemFontSize = 13.0f;

// The application's font at `size` points (bold when asked).
QFont systemFont(qreal size, bool bold = false);

// Largest size, stepping down from `start` by 0.1, at which a text whose width
// at a size is `widthAt(size)` is narrower than `maxWidth`. A text exactly as
// wide as the maximum takes one step; the search stops once the size reaches
// 0 or below (a very long text can end there).
float appropriateFontSize(const std::function<qreal(float size)>& widthAt, float maxWidth, float start);
float appropriateFontSize(const QString& text, float maxWidth, float start, bool bold);

// Sizes that make a font are cut to one decimal first.
inline qreal oneDecimal(float size)
{
    return static_cast<long long>(size * 10) / 10.0;
}

// `text` in `font`, vertically centred in `r` (horizontal placement by
// `alignment`); one line unless the text holds line breaks.
void drawLineIn(QPainter& painter, const QString& text, const QRectF& r, const QFont& font, const QColor& color,
    Qt::Alignment alignment = Qt::AlignLeft);

// Height of one line of text in `font`, and of `text` with its line breaks.
qreal lineHeight(const QFont& font);
qreal textHeight(const QString& text, const QFont& font);

} // namespace uikit
