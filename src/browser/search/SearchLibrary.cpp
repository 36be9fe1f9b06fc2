/*
 * Passes searches to the library's global functions and delayed actions to Qt timers.
 */
#include "browser/search/SearchLibrary.h"

#include <QTimer>

namespace browser {

// The leading :: matters: without it the method would call itself.
void SeekoraSearchLibrary::SS_SearchStart(SearchParam* param)
{
    ::SS_SearchStart(param);
}

void SeekoraSearchLibrary::SS_SearchCancel()
{
    ::SS_SearchCancel();
}

void QtSearchClock::singleShot(int milliseconds, std::function<void()> action)
{
    QTimer::singleShot(milliseconds, &m_context, std::move(action));
}

} // namespace browser
