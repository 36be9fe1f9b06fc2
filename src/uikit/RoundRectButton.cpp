/*
 * Paints a button in layers: window colour, then the state's picture or colour, then the frame,
 * and last the icon and title. The look is worked out afresh at each paint from the pressed,
 * hover, enabled and active states, so a change of state needs no more than a repaint.
 */
#include "uikit/RoundRectButton.h"

#include "uikit/Color.h"
#include "uikit/Drawing.h"
#include "uikit/Geometry.h"
#include "uikit/Paths.h"
#include "uikit/Text.h"

#include <QPainter>

namespace uikit {

// The over colour comes to 0.72, 0.72, 0.9 and is computed once, here.
RoundRectButton::RoundRectButton(QWidget* parent)
    : RollOverButton(parent)
    , m_normalBkColor(QColor::fromRgbF(0.8f, 0.8f, 1.0f))
    , m_hiliteBkColor(QColor::fromRgbF(1.0f, 0.5f, 0.5f))
    , m_backgrounds {Image::named("Pattern-Green"), Image::named("Pattern-Yellow"), Image::named("Pattern-Red"),
          Image::named("Pattern-Gray")}
{
    // The normal colour blended a tenth of the way toward black.
    m_overBkColor = QColor::fromRgbF(
        m_normalBkColor.redF() * 0.9f, m_normalBkColor.greenF() * 0.9f, m_normalBkColor.blueF() * 0.9f);
}

void RoundRectButton::setIconImage(const Image& icon)
{
    m_icon = icon;
    update();
}

ButtonLook RoundRectButton::currentLook() const
{
    return imageButtonLook({isDown(), false, mouseIsInside(), isEnabled(), isActive()});
}

QColor RoundRectButton::stateColor(ButtonLook look) const
{
    switch (look) {
    case ButtonLook::Pushed: return m_hiliteBkColor;
    case ButtonLook::Over: return m_overBkColor;
    case ButtonLook::Dimmed: return colorWithHtml(u"EFF0F1");
    // Normal and any value not listed end at the return below.
    case ButtonLook::Normal: break;
    }
    return m_normalBkColor;
}

void RoundRectButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    Canvas canvas(painter, /*flipped=*/true, height());
    const QRectF f = rect();
    // The stroke is centred on the path, so insetting by half its width keeps it inside the
    // widget.
    const QPainterPath path = roundRect(insetRect(f, m_frameWidth / 2, m_frameWidth / 2), m_corner);
    canvas.fillPath(path, palette().color(QPalette::Window));

    // Must come before currentLook(), which reads the flag. It stays false after the press until
    // the pointer enters again.
    if (isDown())
        setMouseIsInside(false);
    const ButtonLook look = currentLook();
    const Image& image = m_backgrounds[look];
    if (!image.isNull()) {
        painter.save();
        painter.setClipPath(path);
        // White shows through the picture's transparent parts and in the margin of 2 around it.
        painter.fillRect(f, Qt::white);
        canvas.drawInRect(image, insetRect(f, 2, 2));
        painter.restore();
    } else {
        canvas.fillPath(path, stateColor(look));
    }
    canvas.strokePath(path, m_frameColor, m_frameWidth);

    const QRectF content = insetRect(f, 5, 2);
    qreal offset = 0;
    if (!m_icon.isNull()) {
        canvas.drawInCenter(
            m_icon, QRectF(content.x(), content.y(), m_icon.width(), content.height()), Operation::SourceOver);
        // A 16 wide icon shifts the title by 18; without an icon the offset stays 0.
        offset = 2 + m_icon.width();
    }
    drawLineIn(painter, text(), insetRect(moveRectLeft(content, offset), m_frameWidth / 2, m_frameWidth / 2), font(),
        palette().color(QPalette::ButtonText));
}

} // namespace uikit
