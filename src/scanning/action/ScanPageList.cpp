/*
 * Builds the page order of one run, weaving back sides that arrive in reverse between the fronts
 * already held.
 */
#include "scanning/action/ScanPageList.h"

namespace scanning::action {

bool ScanPageList::add(const platform::FSSpec& page, int duplexState)
{
    if (full())
        return false;
    if (duplexState == kADFPassBack) {
        // With fronts F1 F2 F3 the insertion index goes 3, 2, 1: B3 goes last, B2 lands behind F2,
        // B1 behind F1.
        m_sortOffset = m_sortOffset != 0 ? m_sortOffset - 1 : count();
        if (m_back < m_front)
            m_pages.insert(m_pages.begin() + m_sortOffset, page);
        else
            m_pages.push_back(page);
        ++m_back;
        return true;
    }
    m_pages.push_back(page);
    if (duplexState == kADFPassFront)
        ++m_front;
    return true;
}

bool ScanPageList::append(const platform::FSSpec& page)
{
    if (full())
        return false;
    m_pages.push_back(page);
    return true;
}

void ScanPageList::startPair()
{
    m_sortOffset = 0;
    m_front = 0;
    m_back = 0;
}

} // namespace scanning::action
