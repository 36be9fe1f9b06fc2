#pragma once

#include "platform/classic/FourCharCode.h"

#include <QString>
#include <optional>

namespace oneclick::settings {

// The launcher's applications by creator code.
class ApplicationFinder {
public:
    virtual ~ApplicationFinder() = default;
    // The installed application of a creator code (an enabled record whose file has a path).
    virtual std::optional<QString> applicationForCreator(platform::OSType creator) const = 0;
    // The name the application serving the creator's purpose is installed
    // under (OCR, photo print, …); empty when none is registered.
    virtual QString installNameForCreator(platform::OSType creator) const = 0;
};

} // namespace oneclick::settings
