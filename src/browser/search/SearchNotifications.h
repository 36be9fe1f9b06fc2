#pragma once

namespace browser {

// Posted by a search field on Return; object: the QLineEdit whose text is the search text.
inline constexpr const char* kDoEasySearchNotification = "MFPDoEasySearchNotification";
inline constexpr const char* kDoDetailSearchNotification = "MFPDoDetailSearchNoification";
// Posted once per found file; object: the path as a const QString*, user info "path": the path.
inline constexpr const char* kFileSearchedNotification = "MFPFileSearchedNotification";
// Posted when a search has ended, found files or not; no object.
inline constexpr const char* kFileSearchEndedNotification = "MFPFileSearchEndedNotification";
// Posted by a disclosure view that opened or closed; object: the view, user info "open": 1 or 0.
inline constexpr const char* kDisclosureViewOpenCloseNotification = "MFPDisclosureViewOpenCloseNotification";

} // namespace browser
