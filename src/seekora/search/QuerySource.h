#pragma once

#include "seekora/Seekora.h"

#include <ctime>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace seekora {

// A metadata-index query that runs beside (or instead of) the folder walk.
// There is no index on Linux, so by default none exists and the walk serves
// every request; tests install a scripted one.
class SEEKORA_EXPORT QuerySource {
public:
    struct Request {
        std::string scope; // the folder searched
        std::vector<std::string> extensions; // file types, any of them
        // Name and modification-date criteria; an empty key or unset dates give none.
        std::string nameKey;
        bool nameCaseSensitive = false;
        std::optional<time_t> modifiedAfter; // strict bounds, both set or neither
        std::optional<time_t> modifiedBefore;
        bool allCriteria = true; // criteria joined by AND, else by OR
    };

    virtual ~QuerySource() = default;
    // Starts gathering; false when the query cannot start. The source tells, on
    // the Qt event loop's thread, that more results arrived (`gathered`) and that
    // gathering is over (`finished`).
    virtual bool start(const Request& request) = 0;
    // Ends gathering without telling `finished`.
    virtual void stop() = 0;
    // Every result so far, in the order found (full paths).
    virtual std::vector<std::string> results() const = 0;

    std::function<void()> gathered;
    std::function<void()> finished;
};

using QuerySourceFactory = std::function<std::unique_ptr<QuerySource>()>;

// Installs the query source used while gbSpotlight permits it (null: none).
SEEKORA_EXPORT void SetQuerySourceFactory(QuerySourceFactory factory);

} // namespace seekora
