/*
 * Follows one press from begin through move to release, calling back at the press and then only
 * when the inside state changes.
 */
#include "uikit/ButtonTracking.h"

namespace uikit {

void ButtonTracker::begin(const QRectF& rect)
{
    m_rect = rect;
    m_tracking = true;
    m_inside = true;
    m_stateChanged(m_rect, true);
}

void ButtonTracker::move(const QPointF& location)
{
    if (!m_tracking)
        return;
    const bool inside = m_rect.contains(location);
    if (inside != m_inside) {
        m_inside = inside;
        m_stateChanged(m_rect, inside);
    }
}

bool ButtonTracker::release(const QPointF& location)
{
    if (!m_tracking)
        return false;
    // Must run while tracking is still on, or a last crossing would go unreported.
    move(location);
    m_tracking = false;
    return m_inside;
}

} // namespace uikit
