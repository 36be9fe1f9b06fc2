/*
 * Runs a picture button by swapping the name of the shown picture on mouse events and painting
 * that name. A press arms the button, and a release inside it sends the action. A disabled button
 * ignores the mouse and keeps its picture.
 */
#include "core/alerts/controls/ImageViewButton.h"

#include "uikit/Image.h"

#include <QMouseEvent>
#include <QPainter>

namespace core {

mfpImageViewButton::mfpImageViewButton(QWidget* parent)
    : Hideable(parent)
{
    rememberSuperview();
}

void mfpImageViewButton::mSetImage(
    const QString& normal, const QString& pushed, const QString& hilited, const QString& dimmed)
{
    storePictureNames(normal, pushed, hilited, dimmed);
}

void mfpImageViewButton::showNow(const QString& name)
{
    m_imageName = name;
    // Paints before returning, so the pushed picture is on screen before a release can start the
    // action.
    repaint();
}

void mfpImageViewButton::paintEvent(QPaintEvent*)
{
    if (m_imageName.isEmpty())
        return;
    QPainter painter(this);
    uikit::Image::named(m_imageName).draw(painter, rect());
}

void mfpImageViewButton::mousePressEvent(QMouseEvent* event)
{
    if (!isEnabled() || event->button() != Qt::LeftButton)
        return;
    mMouseDownStart = true;
    if (!mPushedImageName.isEmpty())
        showNow(mPushedImageName);
}

void mfpImageViewButton::mouseReleaseEvent(QMouseEvent* event)
{
    if (!isEnabled() || event->button() != Qt::LeftButton)
        return;
    if (mMouseDownStart) {
        const QPointer<mfpImageViewButton> self(this);
        // Qt sends the release here even when the pointer has left the button, so letting go
        // outside cancels the click.
        if (QRectF(rect()).contains(event->position()))
            sendAction(this);
        if (!self)
            return; // the action closed the panel that held the button
        mMouseDownStart = false;
    }
    // Also runs after a cancelled click, which takes the pushed picture away.
    if (!mStdImageName.isEmpty())
        showNow(mStdImageName);
}

void mfpImageViewButton::enterEvent(QEnterEvent*)
{
    if (!isEnabled())
        return;
    if (!mHilitedImageName.isEmpty())
        showNow(mHilitedImageName);
    mMouseEnterd = true;
}

void mfpImageViewButton::leaveEvent(QEvent*)
{
    if (!isEnabled())
        return;
    if (mMouseEnterd && !mStdImageName.isEmpty())
        showNow(mStdImageName);
    mMouseEnterd = false;
}

} // namespace core
