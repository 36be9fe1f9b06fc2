#pragma once

#include "platform/classic/LocaleId.h"

#include <QString>
#include <string>

namespace platform::pdf {

// The byte encoding of the invisible text in our PDFs. The search library
// decodes page text with the encoding of the user's language, so the
// writer uses the same choice (see LocaleId).
enum class SearchTextEncoding {
    MacJapanese, // Japanese, and any language not listed below
    MacRoman, // English
    Latin1, // German, French, Italian, Spanish, Dutch
};

// The choice for one of the program's localisations.
SearchTextEncoding SearchTextEncodingFor(LocaleId locale);
// The choice for the current user.
SearchTextEncoding CurrentSearchTextEncoding();

// `text` in `encoding`; characters it cannot hold, control characters and
// NUL are left out.
std::string EncodeSearchText(const QString& text, SearchTextEncoding encoding);

} // namespace platform::pdf
