#pragma once

#include "platform/classic/FourCharCode.h"

#include <QString>
#include <optional>

namespace oneclick::settings {

// Finds the installed application the launcher knows for a creator code
// (an enabled record whose file has a path).
class ApplicationFinder {
public:
    virtual ~ApplicationFinder() = default;
    virtual std::optional<QString> applicationForCreator(platform::OSType creator) const = 0;
};

} // namespace oneclick::settings
