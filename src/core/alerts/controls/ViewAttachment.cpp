/*
 * Hides and shows a widget while its parent stays in place: detach hides it and sets a flag, and
 * attach undoes both, so isAttached needs a parent and a clear flag.
 */
#include "core/alerts/controls/ViewAttachment.h"

namespace core {

void ViewAttachment::rememberSuperview(const QWidget* element)
{
    m_savedSuperview = element->parentWidget();
}

bool ViewAttachment::isAttached(const QWidget* element) const
{
    return element->parentWidget() && !m_detached;
}

bool ViewAttachment::detach(QWidget* element)
{
    if (!isAttached(element))
        return false;
    QWidget* superview = element->parentWidget();
    superview->update(element->geometry());
    m_savedSuperview = superview;
    element->hide();
    m_detached = true;
    return true;
}

bool ViewAttachment::attach(QWidget* element)
{
    if (!m_savedSuperview)
        return false;
    // setParent hides the widget, so show has to come after it.
    if (element->parentWidget() != m_savedSuperview)
        element->setParent(m_savedSuperview);
    element->show();
    element->raise();
    m_detached = false;
    return true;
}

} // namespace core
