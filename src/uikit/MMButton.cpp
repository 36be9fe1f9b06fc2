/*
 * Draws a menu button from a family of images and keeps its hover and press state in step with the
 * painting. A button description goes through setInfo to setImage, which derives the family's
 * names from the normal image's name and sets up an animator if a hover strip exists. Entering the
 * button starts the animator; leaving or pressing stops and erases it. While it runs, currentImage
 * answers null, so no still picture covers the strip. paintEvent chooses between two layouts,
 * whose measurements come from the free functions at the top.
 */
#include "uikit/MMButton.h"

#include "platform/foundation/StringTable.h"
#include "uikit/Color.h"
#include "uikit/Drawing.h"
#include "uikit/Geometry.h"
#include "uikit/Text.h"

#include <QMouseEvent>
#include <QPainter>

namespace uikit {
namespace {

// Five frames at 30 a second make one pass of the strip last about 0.17 seconds.
constexpr int kHoverFrames = 5;
constexpr int kHoverFps = 30;

// The program ships its texts in English only, so that is the first
// localisation whatever the user's language order.
const QString kFirstLocalization = QStringLiteral("English");

} // namespace

QRectF menuButtonImageArea(const QRectF& f, const MenuButtonLayout& layout, const QSizeF& imageSize)
{
    QRectF area = insetRect(f, 2, 2);
    if (layout.imagePosition == ImagePosition::Above)
        area.setHeight(area.height() - (layout.oneLineText ? 18 : 36));
    else
        area.setWidth(imageSize.width());
    // The small layout takes the image's own size, centres it vertically and adds 3 to x and y. An
    // image of 20 by 20 at the left of a 120 by 28 frame at the origin has an area 24 high and
    // lands at x 5, y 7.
    if (layout.bezelStyle == 2) {
        area.moveTop(area.y() + (area.height() - imageSize.height()) * 0.5 + 3);
        area.moveLeft(area.x() + 3);
        area.setSize(imageSize);
    }
    return area;
}

// The strip gets lower as the text gets taller: on one line, a title 15 high gives 22.5 and one 20
// high gives 13.5.
qreal menuButtonTitleStripHeight(qreal th, bool oneLineText)
{
    if (oneLineText)
        return th > 18 ? 13.5 : th > 9 ? 22.5 : 31.5;
    return th > 36 ? 27 : th > 18 ? 45 : 63;
}

qreal menuButtonFontSize(const QString& firstLocalization, bool wide, int numOneClickMenuButtons)
{
    if (firstLocalization == "Japanese" || firstLocalization == "English")
        return 14;
    if (wide && numOneClickMenuButtons == 4)
        return 11;
    return 13;
}

QString menuImageStem(const QString& imageName)
{
    // A name shorter than three characters gives an empty stem; left() with a negative count would
    // answer the entire name instead.
    return imageName.left(std::max<qsizetype>(0, imageName.size() - 3));
}

MMButton::MMButton(QWidget* parent)
    : RollOverButton(parent)
    , m_lineColorOff(colorWithHtml(u"#989EB3"))
    , m_lineColorOn(colorWithHtml(u"#40B7DF"))
{
}

MMButton::~MMButton() = default;

void MMButton::setInfo(const std::optional<ButtonInfo>& info)
{
    // Tag, title and images stay as they were. m_visible alone makes paintEvent draw nothing and
    // lets presses and releases go on to the parent, while the widget keeps its place in the
    // layout.
    if (!info) {
        m_visible = false;
        setEnabled(false);
        setToolTip(QString());
        repaint();
        return;
    }
    m_visible = true;
    setEnabled(true);
    setTag(info->tag);
    setText(platform::LocalizedString(info->title));
    setToolTip(platform::LocalizedString(info->tips));
    // The suffix has to end in three characters after the hyphen, because menuImageStem cuts
    // exactly three before "On" or "Hilite" is added.
    setImage(info->imageName + "-Off");
    update();
}

void MMButton::setInfoByName(const QString& name)
{
    setInfo(name.isEmpty() ? std::nullopt : readButtonInfo(name));
}

void MMButton::setImage(const QString& imageName)
{
    m_image = Image::named(imageName);
    // The copies are stored by image name and belong to the family that is being replaced.
    m_greyCopies.clear();
    if (imageName.isEmpty()) {
        // No image: none of the family either, and no hover animation.
        m_inactiveImage = m_alternateImage = m_hilitedImage = Image();
        setAnimator(nullptr);
        update();
        return;
    }
    const QString stem = menuImageStem(imageName);
    m_inactiveImage = Image::named(stem + "Inactive");
    m_alternateImage = Image::named(stem + "On");
    m_hilitedImage = Image::named(stem + "Hilite");
    const QString strip = stem + "Anim";
    if (Image::exists(strip)) {
        // An animator that is already there is reused and keeps the frame rate it has.
        if (!m_animator) {
            auto* animator = new Animator(this);
            animator->setFps(kHoverFps);
            setAnimator(animator);
        }
        m_animator->setImage(strip, kHoverFrames);
    } else {
        setAnimator(nullptr);
    }
    update();
}

void MMButton::setAnimator(Animator* animator)
{
    // Without this test, setting the same animator again would schedule it for deletion while the
    // button still uses it.
    if (animator == m_animator)
        return;
    // Only an animator that is still this button's child is deleted, and deleteLater lets a call
    // that is running in it finish first.
    if (m_animator && m_animator->parent() == this)
        m_animator->deleteLater();
    m_animator = animator;
    if (m_animator)
        m_animator->setParent(this);
}

QColor MMButton::textColor() const
{
    return colorWithHtml(mouseIsInside() || isDown() ? u"#000000" : u"#515B6D");
}

QRectF MMButton::imageAreaInCellFrame(const QRectF& frame) const
{
    return menuButtonImageArea(frame, m_layout, m_image.size());
}

// The press wins over the hover when the picture is chosen. In an inactive window the family's
// inactive picture then replaces either, even on a disabled button; the grey copy is used only if
// that did not happen.
Image MMButton::currentImage() const
{
    if (m_animator && m_animator->isAnimating())
        return {};
    Image image = m_image;
    if (isDown())
        image = m_alternateImage;
    else if (mouseIsInside())
        image = m_hilitedImage;
    if (!isActive() && !m_inactiveImage.isNull())
        return m_inactiveImage;
    if (!isEnabled())
        return greyOf(image);
    return image;
}

Image MMButton::greyOf(const Image& image) const
{
    if (image.isNull())
        return {};
    auto it = m_greyCopies.constFind(image.name());
    // Painting asks for the grey copy again and again, so it is made once per image name and kept
    // until setImage clears the table.
    if (it == m_greyCopies.cend())
        it = m_greyCopies.insert(image.name(), grayscale(image, 16));
    return *it;
}

QFont MMButton::appropriateFont(bool wide) const
{
    // The one-click button count matters only for other localisations.
    return systemFont(menuButtonFontSize(kFirstLocalization, wide, 0), /*bold=*/true);
}

void MMButton::requestUpdate()
{
    // The parent repaints one pixel beyond the button on each side, so the background around it is
    // refreshed too.
    if (QWidget* parent = parentWidget())
        parent->update(geometry().adjusted(-1, -1, 1, 1));
    update();
}

void MMButton::mouseEnteredCell()
{
    if (!isEnabled())
        return;
    setMouseIsInside(true);
    if (m_animator) {
        QRectF area = imageAreaInCellFrame(rect());
        // The strip's frame is shifted by half the spare room, cut to whole points: an area of 96
        // by 98 and a frame of 60 by 58 give 18 in x and -20 in y.
        if (m_layout.imagePosition == ImagePosition::Above) {
            const QSizeF frame = m_animator->imageSize();
            area.translate(
                truncated((area.width() - frame.width()) * 0.5), -truncated((area.height() - frame.height()) * 0.5));
        }
        // View and area are handed over on each entry, since the button's size or layout may have
        // changed after the last one.
        m_animator->setView(this, area);
        m_animator->start();
    }
    requestUpdate();
}

void MMButton::mouseExitedCell()
{
    if (!isEnabled())
        return;
    setMouseIsInside(false);
    if (m_animator) {
        m_animator->stop();
        m_animator->erase();
    }
    requestUpdate();
}

void MMButton::mousePressEvent(QMouseEvent* event)
{
    if (!m_visible) {
        event->ignore();
        return;
    }
    // Set before the base handler runs, so that a repaint during the press leaves out both the
    // animation and the lifted title.
    m_mouseClicked = true;
    setMouseIsInside(false);
    if (m_animator) {
        m_animator->stop();
        m_animator->erase();
    }
    requestUpdate();
    RollOverButton::mousePressEvent(event);
}

void MMButton::mouseReleaseEvent(QMouseEvent* event)
{
    if (!m_visible) {
        event->ignore();
        return;
    }
    // The flag falls only after the base handler, so a repaint made while that runs still counts
    // as pressed.
    RollOverButton::mouseReleaseEvent(event);
    m_mouseClicked = false;
    requestUpdate();
}

void MMButton::paintEvent(QPaintEvent*)
{
    if (!m_visible)
        return;
    // A window can lose its active state without the mouse leaving the button, so a stale hover is
    // dropped before anything is drawn from it.
    if (mouseIsInside() && !isActive())
        setMouseIsInside(false);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    if (m_layout.imagePosition == ImagePosition::Above)
        drawInterior2(painter, rect());
    else
        drawInterior(painter, rect());
}

void MMButton::drawInterior(QPainter& painter, const QRectF& f)
{
    Canvas canvas(painter, /*flipped=*/true, height());
    if (m_animator && !m_mouseClicked)
        m_animator->drawIfAnimating(painter);
    const Image image = currentImage();
    if (!image.isNull())
        canvas.drawInCenter(image, imageAreaInCellFrame(f), Operation::SourceOver);

    const QString title = text();
    const qreal th = textHeight(title, font());
    // Under the mouse the title rises by one point, until a press puts it back.
    const bool lifted = mouseIsInside() && !m_mouseClicked;
    const qreal y0 = lifted ? f.y() - 1 : f.y();
    QRectF r =
        moveRectLeft(moveRectTop(QRectF(f.x(), y0, f.width(), f.height()), 5), m_layout.bezelStyle == 2 ? 25 : 100);
    qreal ty = r.y() + (r.height() - th) * 0.5;
    const QFont titleFont = appropriateFont(false);
    painter.save();
    painter.setFont(titleFont);
    painter.setPen(textColor());
    painter.drawText(QRectF(r.x(), ty, r.width(), th), int(Qt::AlignLeft | Qt::AlignVCenter), title);
    painter.restore();

    // Takes the lift out again, so that the underline stays where it is while the title above it
    // moves.
    if (lifted)
        ty += 1;
    // Here the underline also runs below the image: the title starts at 25, and moving the left
    // edge by -25 brings the line back to 0.
    if (m_layout.bezelStyle == 2)
        r = moveRectLeft(r, -r.x());
    const qreal y = ty + th + 1;
    canvas.drawLine({r.x(), y}, {r.x() + r.width(), y}, isDown() ? m_lineColorOn : m_lineColorOff, 2);
    if (lifted)
        canvas.drawLine({r.x(), y - 1}, {r.x() + r.width(), y - 1}, Qt::yellow, 2);
}

void MMButton::drawInterior2(QPainter& painter, const QRectF& f)
{
    Canvas canvas(painter, /*flipped=*/true, height());
    QRectF r = insetRect(f, 2, 2);
    const QString title = text();
    const qreal th = textHeight(title, font());
    r = moveRectTop(r, r.height() - menuButtonTitleStripHeight(th, m_layout.oneLineText));
    const QFont titleFont = width() < 100 ? font() : appropriateFont(true);
    drawLineIn(painter, title, r, titleFont, textColor(), Qt::AlignHCenter);

    // The title is already drawn at this point, so it stays readable while the strip replaces the
    // still image.
    if (m_animator && m_animator->isAnimating()) {
        if (!m_mouseClicked)
            m_animator->drawIfAnimating(painter);
        return;
    }
    const Image image = currentImage();
    if (!image.isNull())
        canvas.drawInCenter(image, imageAreaInCellFrame(f), Operation::SourceOver);
}

} // namespace uikit
