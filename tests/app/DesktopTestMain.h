#pragma once

#include <string>

namespace orvello::test {

// Whether this run's windows are framed by a window manager (--window-manager).
bool UnderWindowManager();
// Why a run that asked for a window manager has none; empty when it was not asked for or is there.
const std::string& NoWindowManagerReason();

} // namespace orvello::test
