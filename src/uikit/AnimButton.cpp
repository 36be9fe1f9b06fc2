/*
 * Runs a button that is switched by the pointer instead of by clicks. Pointer events go through
 * testHit, which looks at the animator's current frame, and a hit calls setState, which starts the
 * animation and emits clicked. The animator reports the end of a run through the notification
 * center, and the button then repaints. RadioGroup calls setState on its members to turn the
 * others off.
 */
#include "uikit/AnimButton.h"

#include "uikit/Geometry.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace uikit {

AnimButton::AnimButton(QWidget* parent)
    : RollOverButton(parent)
{
    setMouseTracking(true);
    setCheckable(true);
}

AnimButton::~AnimButton()
{
    // The observer's callback captures this, so it must not outlive the button.
    if (m_finishedObserver)
        platform::NotificationCenter::defaultCenter().removeObserver(m_finishedObserver);
}

void AnimButton::setAnimator(Animator* animator)
{
    auto& center = platform::NotificationCenter::defaultCenter();
    if (m_finishedObserver) {
        center.removeObserver(m_finishedObserver);
        m_finishedObserver = 0;
    }
    // An animator that has since been given another parent is left alone, and so is the same
    // animator set again.
    if (m_animator && m_animator->parent() == this && m_animator != animator)
        m_animator->deleteLater();
    m_animator = animator;
    if (!m_animator)
        return;
    m_animator->setParent(this);
    m_animator->setView(this, rect());
    // A button already on must show its end picture without playing. Step -1 makes reset() pick
    // the last frame, 9 of 10 for instance, and no timer starts.
    if (m_on) {
        m_animator->setStep(-1);
        m_animator->reset();
    }
    m_finishedObserver = center.addObserver(
        this, kAnimationFinishedNotification, m_animator, [this](const platform::Notification&) { update(); });
}

void AnimButton::setState(bool on)
{
    // Also ends recursion: m_on changes before clicked is emitted, so a handler that calls
    // setState(true) again returns here.
    if (on == m_on)
        return;
    m_on = on;
    setChecked(on);
    if (m_animator) {
        m_animator->setStep(on ? 1 : -1);
        if (window()->isVisible())
            m_animator->start();
        else
            m_animator->drawLastFrame();
    }
    update();
    if (on)
        Q_EMIT clicked(true);
}

bool AnimButton::testHit(const QPointF& p) const
{
    // Negative positions are refused first because conversion to int rounds toward zero: -0.5
    // would otherwise hit column 0.
    if (!m_animator || p.x() < 0 || p.y() < 0)
        return false;
    const Image frame = m_animator->currentImage();
    if (frame.isNull())
        return false;
    const QImage pixels = frame.rendered(Image::rasterScale());
    // Positions are in logical units and the image in device pixels: at a ratio of 2, x 10.5 falls
    // in column 21.
    const int column = int(truncated(p.x() * pixels.devicePixelRatio()));
    const int row = int(truncated(p.y() * pixels.devicePixelRatio()));
    if (column >= pixels.width() || row >= pixels.height())
        return false;
    // Premultiplied pixels: only a fully transparent pixel has all bytes zero.
    return pixels.pixel(column, row) != 0;
}

void AnimButton::mouseMoveEvent(QMouseEvent* event)
{
    const QPointF p = event->position();
    if (rect().contains(p.toPoint()) && testHit(p) && !m_on)
        setState(true);
    RollOverButton::mouseMoveEvent(event);
}

void AnimButton::enterEvent(QEnterEvent* event)
{
    setFocus(Qt::MouseFocusReason);
    if (testHit(event->position()) && !m_on)
        setState(true);
}

void AnimButton::mousePressEvent(QMouseEvent* event)
{
    // Accepting without calling the base class keeps a click from toggling this checkable button
    // or reaching its parent.
    event->accept();
}

void AnimButton::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
}

void AnimButton::keyPressEvent(QKeyEvent* event)
{
    // Ignored keys go on to the parent widget.
    event->ignore();
}

void AnimButton::paintEvent(QPaintEvent*)
{
    if (!m_animator)
        return;
    QPainter painter(this);
    m_animator->draw(painter);
}

void AnimButton::resizeEvent(QResizeEvent* event)
{
    if (m_animator)
        m_animator->setView(this, rect());
    RollOverButton::resizeEvent(event);
}

void RadioGroup::addButton(AnimButton* button)
{
    m_buttons.push_back(button);
}

void RadioGroup::select(AnimButton* button)
{
    // Stored before any setState call, so a clicked handler already sees the new selection.
    m_selectedButton = button;
    for (AnimButton* member : m_buttons) {
        if (member == button) {
            if (!member->state())
                member->setState(true);
        } else if (member->state()) {
            member->setState(false);
        }
    }
}

} // namespace uikit
