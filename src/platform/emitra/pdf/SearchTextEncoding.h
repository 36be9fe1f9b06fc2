#pragma once

#include <QString>
#include <QStringList>
#include <string>

namespace platform::pdf {

// The byte encoding of the invisible text in our PDFs. The search library
// decodes page text with the encoding of the user's language, so the
// writer uses the same choice.
enum class SearchTextEncoding {
    MacJapanese, // Japanese, and any language not listed below
    MacRoman, // English
    Latin1, // German, French, Italian, Spanish, Dutch
};

// The choice for a language preference list (first entry decides), as in
// QLocale::uiLanguages().
SearchTextEncoding SearchTextEncodingFor(const QStringList& uiLanguages);
// The choice for the current user.
SearchTextEncoding CurrentSearchTextEncoding();

// `text` in `encoding`; characters it cannot hold, control characters and
// NUL are left out.
std::string EncodeSearchText(const QString& text, SearchTextEncoding encoding);

} // namespace platform::pdf
