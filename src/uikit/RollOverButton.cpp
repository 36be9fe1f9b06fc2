/*
 * Keeps one flag for whether the pointer is over the button and repaints when it is updated. Qt's
 * enter and leave events reach the flag through two virtual hooks, which subclasses can override;
 * the base class handler still runs after each.
 */
#include "uikit/RollOverButton.h"

#include "uikit/Activation.h"

#include <QEvent>

namespace uikit {

RollOverButton::RollOverButton(QWidget* parent)
    : QAbstractButton(parent)
{
    // Qt then repaints the widget on entering and leaving too.
    setAttribute(Qt::WA_Hover);
}

bool RollOverButton::isActive() const
{
    return uikit::isActive(this);
}

void RollOverButton::mouseEnteredCell()
{
    // A disabled button keeps the flag it had.
    if (!isEnabled())
        return;
    m_mouseIsInside = true;
    update();
}

void RollOverButton::mouseExitedCell()
{
    if (!isEnabled())
        return;
    m_mouseIsInside = false;
    update();
}

void RollOverButton::enterEvent(QEnterEvent* event)
{
    if (isActive())
        mouseEnteredCell();
    QAbstractButton::enterEvent(event);
}

void RollOverButton::leaveEvent(QEvent* event)
{
    if (isActive())
        mouseExitedCell();
    QAbstractButton::leaveEvent(event);
}

void RollOverButton::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::ActivationChange)
        update();
    QAbstractButton::changeEvent(event);
}

bool RollOverButton::event(QEvent* event)
{
    // Leaving its window: the pointer can no longer be over the button.
    if (event->type() == QEvent::ParentAboutToChange && isActive() && m_mouseIsInside)
        mouseExitedCell();
    return QAbstractButton::event(event);
}

} // namespace uikit
