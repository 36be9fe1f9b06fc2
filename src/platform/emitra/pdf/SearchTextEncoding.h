#pragma once

#include "platform/classic/LocaleId.h"

#include <QString>
#include <string>

namespace platform::pdf {

// The encoding of the invisible text is the localisation's (LocaleId.h).
using platform::CurrentSearchTextEncoding;
using platform::SearchTextEncoding;
using platform::SearchTextEncodingFor;

// `text` in `encoding`; characters it cannot hold, control characters and
// NUL are left out.
std::string EncodeSearchText(const QString& text, SearchTextEncoding encoding);

} // namespace platform::pdf
