#pragma once

#include <memory>

namespace preferences {
struct PrefHost;
class mfpApplPrefDelegate;
} // namespace preferences

namespace core {

class mfpAppDelegate;

// The preferences window's controller over `host`, asking the main menu and
// the program what it needs; what its OK and the scanner selector change
// goes to the application controller and the main-menu window.
std::unique_ptr<preferences::mfpApplPrefDelegate> MakePreferencesWindow(
    preferences::PrefHost host, mfpAppDelegate& application);

} // namespace core
