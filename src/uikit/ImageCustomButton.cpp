/*
 * Paints a button from one of four background pictures, with a title fitted over it. The state
 * flags are reduced to a single look at each paint, and that look picks the picture, so the
 * setters for pictures, colour and toggling just store a value and ask for an update. The
 * invisible flag is tested first in painting, pointer entry and mouse handling alike, which lets
 * the widget hold its place while it shows and does nothing.
 */
#include "uikit/ImageCustomButton.h"

#include "uikit/Drawing.h"
#include "uikit/Geometry.h"
#include "uikit/Paths.h"
#include "uikit/Text.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>

namespace uikit {

ButtonLook imageButtonLook(const ButtonLookState& state)
{
    // The order of the tests is the precedence: a pressed button under the pointer is Pushed, not
    // Over, and the dimming test comes last so that it overrides both. A toggled but disabled
    // button is Dimmed.
    ButtonLook look = ButtonLook::Normal;
    if (state.highlighted || state.toggled)
        look = ButtonLook::Pushed;
    else if (state.mouseIsInside)
        look = ButtonLook::Over;
    if (!state.enabled || !state.active)
        look = ButtonLook::Dimmed;
    return look;
}

const Image& LookImages::operator[](ButtonLook look) const
{
    // Normal leaves the switch, so the final return also covers a value outside the enumerators.
    // The reference points into this object and must not outlive it.
    switch (look) {
    case ButtonLook::Over: return over;
    case ButtonLook::Pushed: return pushed;
    case ButtonLook::Dimmed: return dimmed;
    case ButtonLook::Normal: break;
    }
    return normal;
}

// Both comparisons are strict. A 30-point image is scaled whole on a frame of 40 and drawn in
// three parts on one of 41.
bool usesTripartition(qreal frameWidth, qreal imageWidth)
{
    return frameWidth > imageWidth && frameWidth > 40;
}

ImageCustomButton::ImageCustomButton(QWidget* parent)
    : RollOverButton(parent)
{
}

ImageCustomButton::ImageCustomButton(const QString& imageName, QWidget* parent)
    : RollOverButton(parent)
{
    initWithImageNamed(imageName);
}

void ImageCustomButton::initWithImageNamed(const QString& name)
{
    // The braces fill LookImages by position: normal, over, pushed, dimmed. Keep this list in step
    // with the order of its members.
    m_backgrounds = {Image::named(name), Image::named(name + "_Hilited"), Image::named(name + "_Pushed"),
        Image::named(name + "_Dimmed")};
    update();
}

void ImageCustomButton::setNormalBgImage(const Image& image)
{
    m_backgrounds.normal = image, update();
}
void ImageCustomButton::setPushedBgImage(const Image& image)
{
    m_backgrounds.pushed = image, update();
}
void ImageCustomButton::setHilitedBgImage(const Image& image)
{
    m_backgrounds.over = image, update();
}
void ImageCustomButton::setDimmedBgImage(const Image& image)
{
    m_backgrounds.dimmed = image, update();
}
void ImageCustomButton::setBackColor(const QColor& color)
{
    m_backColor = color, update();
}

void ImageCustomButton::setToggled(bool toggled)
{
    m_toggled = toggled;
    update();
}

void ImageCustomButton::setVisibleInPlace(bool visible)
{
    m_invisible = !visible;
    // Paints at once from the top-level window down, where update() would wait for the event loop.
    window()->repaint();
}

ButtonLook ImageCustomButton::currentLook() const
{
    return imageButtonLook({isDown(), m_toggled, mouseIsInside(), isEnabled(), isActive()});
}

QSize ImageCustomButton::sizeHint() const
{
    const QSizeF image = m_backgrounds.normal.size();
    // The normal picture alone sets the preferred size; without one it is 80 by 24.
    return image.isEmpty() ? QSize(80, 24) : image.toSize();
}

void ImageCustomButton::mouseEnteredCell()
{
    if (m_invisible)
        return;
    RollOverButton::mouseEnteredCell();
}

void ImageCustomButton::mousePressEvent(QMouseEvent* event)
{
    if (m_invisible) {
        // Qt offers an ignored mouse event to the parent widget, so a click on the hidden button
        // is not swallowed here.
        event->ignore();
        return;
    }
    RollOverButton::mousePressEvent(event);
}

void ImageCustomButton::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_invisible) {
        event->ignore();
        return;
    }
    RollOverButton::mouseReleaseEvent(event);
}

void ImageCustomButton::paintEvent(QPaintEvent*)
{
    if (m_invisible)
        return;
    QPainter painter(this);
    Canvas canvas(painter, /*flipped=*/true, height());
    const QRectF f = rect();

    const QPainterPath path = roundRect(insetRect(f, m_frameWidth / 2, m_frameWidth / 2), m_corner);
    canvas.fillPath(path, m_backColor.isValid() ? m_backColor : palette().color(QPalette::Window));

    // The look is Pushed in this state whatever the inside flag says. Clearing the flag matters
    // afterwards: the button then returns to Normal, not Over, until the pointer is reported
    // inside again.
    if (isDown() || m_toggled)
        setMouseIsInside(false);
    const Image& background = m_backgrounds[currentLook()];
    if (!background.isNull()) {
        if (usesTripartition(f.width(), background.width()))
            canvas.drawWithTripartionInRect(background, f, 10);
        else
            canvas.drawInRect(background, f);
    }

    const QString title = text();
    if (title.isEmpty())
        return;
    QRectF area = m_titleAreaRect.isNull() ? insetRect(f, 5, 2) : m_titleAreaRect;
    QFont titleFont = font();
    Qt::Alignment alignment = m_titleAlignment;
    QColor color = m_titleColor;
    // One point of the area is kept spare: in an area 90 wide, a title measuring more than 89
    // takes this branch.
    if (QFontMetricsF(titleFont).horizontalAdvance(title) > area.width() - 1) {
        // Too wide: the system font at the size that fits, and nothing else of the title's looks.
        const float size = appropriateFontSize(title, float(area.width() - 1), kSystemFontSize, false);
        titleFont = systemFont(oneDecimal(size));
        alignment = Qt::AlignLeft;
        color = Qt::black;
    }
    // The title shifts with a press, but a toggled button keeps its title still although it has
    // the pushed look.
    if (isDown() && !m_toggled)
        area.translate(1, 1);
    drawLineIn(painter, title, insetRect(area, m_frameWidth / 2, m_frameWidth / 2), titleFont, color, alignment);
}

} // namespace uikit
