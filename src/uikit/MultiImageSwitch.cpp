/*
 * Keeps two looks for one button and lets the sub-panel's width decide which one counts. After
 * setMultiImage has recorded both, changeImagesIfNeed turns the mode and look answers what the
 * button should take.
 */
#include "uikit/MultiImageSwitch.h"

namespace uikit {

void MultiImageSwitch::setMultiImage(const QString& smallName, const QSizeF& smallSize, const ImageNameSet& largeNames,
    const QSizeF& largeSize, const QString& title, qreal borderWidth)
{
    // Recording starts in large mode whatever the width is, so a first narrow width reports a
    // change.
    m_largeMode = true;
    m_hasMultiImages = true;
    m_small = {smallName, smallName + "_Pushed", smallName + "_Hilited", smallName + "_Dimmed"};
    m_smallBtnSize = smallSize;
    m_large = largeNames;
    m_largeBtnSize = largeSize;
    m_borderWidth = borderWidth;
    m_title = title;
}

bool MultiImageSwitch::changeImagesIfNeed(qreal subPanelWidth)
{
    if (!m_hasMultiImages)
        return false;
    // With a border of 300, a width of 299 turns large to small and 301 turns small to large.
    if (m_largeMode && subPanelWidth < m_borderWidth) {
        m_largeMode = false;
        return true;
    }
    if (!m_largeMode && subPanelWidth > m_borderWidth) {
        m_largeMode = true;
        return true;
    }
    return false;
}

MultiImageSwitch::Look MultiImageSwitch::look() const
{
    if (m_largeMode)
        return {m_large, m_title, m_largeBtnSize, true};
    return {m_small, QString(), m_smallBtnSize, false};
}

} // namespace uikit
