#pragma once

#include <QStringList>

namespace platform {

// The program's localisations, numbered as the search library and the PDF
// writer number them: both pick the text encoding of a PDF's hidden words
// from it, so they must agree.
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

} // namespace platform
