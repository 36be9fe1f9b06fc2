#pragma once

#include <QStringList>

namespace platform {

// The program's localisations, in the order of their numbers.
enum class LocaleId {
    Japanese = 0, // also any language not listed here
    Britain = 1,
    English = 2,
    German = 3,
    French = 4,
    Italian = 5,
    Spanish = 6,
    Dutch = 7,
};

// The localisation a language preference list (as QLocale::uiLanguages()
// gives it) picks; the first entry decides. The C and POSIX locales speak
// English.
LocaleId LocaleIdFor(const QStringList& uiLanguages);
// The localisation of the current user.
LocaleId CurrentLocaleId();

// The byte encoding of the invisible words in our PDFs, which the
// localisation picks. The PDF writer and the search library both take it
// from here, so that what one writes the other reads.
enum class SearchTextEncoding {
    MacJapanese, // Japanese, and any language not listed below
    MacRoman, // English
    Latin1, // German, French, Italian, Spanish, Dutch
};

SearchTextEncoding SearchTextEncodingFor(LocaleId locale);
// The encoding for the current user.
SearchTextEncoding CurrentSearchTextEncoding();

} // namespace platform
