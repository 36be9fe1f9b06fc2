#pragma once

#include "seekora/Seekora.h"

#include <QObject>
#include <functional>

namespace browser {

// The search library as the pane calls it.
class SearchLibrary {
public:
    virtual ~SearchLibrary() = default;
    virtual void SS_SearchStart(SearchParam* param) = 0;
    virtual void SS_SearchCancel() = 0;
};

// Calls libseekora.
class SeekoraSearchLibrary final : public SearchLibrary {
public:
    void SS_SearchStart(SearchParam* param) override;
    void SS_SearchCancel() override;
};

// One-shot timers on the main thread.
class SearchClock {
public:
    virtual ~SearchClock() = default;
    virtual void singleShot(int milliseconds, std::function<void()> action) = 0;
};

// Qt's timers; pending ones die with the clock.
class QtSearchClock final : public SearchClock {
public:
    void singleShot(int milliseconds, std::function<void()> action) override;

private:
    QObject m_context;
};

} // namespace browser
