#pragma once

#include <string>

namespace platform::pdf {

// True when the file is an encrypted PDF, whether or not it needs a password
// to be read. Never throws; damaged and missing files answer false.
bool QpdfIsEncrypted(const std::string& path);

} // namespace platform::pdf
