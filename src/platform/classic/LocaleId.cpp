/*
 * Picks the program's localisation from the user's first language, and from that the byte encoding
 * of the search text. The two Current functions feed the system's language list through the same
 * mappings.
 */
#include "platform/classic/LocaleId.h"

#include <QLocale>

namespace platform {

LocaleId LocaleIdFor(const QStringList& uiLanguages)
{
    if (uiLanguages.isEmpty())
        return LocaleId::Japanese;
    const QString first = uiLanguages.first();
    // Tested by name, since QLocale's language for these would fall to the default below and give
    // Japanese.
    if (first == QLatin1String("C") || first == QLatin1String("POSIX"))
        return LocaleId::English;
    const QLocale locale(first);
    switch (locale.language()) {
    // "en_GB" gives Britain; "en_AU", like any other English, gives English.
    case QLocale::English: return locale.territory() == QLocale::UnitedKingdom ? LocaleId::Britain : LocaleId::English;
    case QLocale::German: return LocaleId::German;
    case QLocale::French: return LocaleId::French;
    case QLocale::Italian: return LocaleId::Italian;
    case QLocale::Spanish: return LocaleId::Spanish;
    case QLocale::Dutch: return LocaleId::Dutch;
    default: return LocaleId::Japanese;
    }
}

LocaleId CurrentLocaleId()
{
    return LocaleIdFor(QLocale::system().uiLanguages());
}

SearchTextEncoding SearchTextEncodingFor(LocaleId locale)
{
    switch (locale) {
    case LocaleId::Britain:
    case LocaleId::English: return SearchTextEncoding::MacRoman;
    case LocaleId::German:
    case LocaleId::French:
    case LocaleId::Italian:
    case LocaleId::Spanish:
    case LocaleId::Dutch: return SearchTextEncoding::Latin1;
    case LocaleId::Japanese: break;
    }
    // Reached for Japanese, and for a number that is no enumerator.
    return SearchTextEncoding::MacJapanese;
}

SearchTextEncoding CurrentSearchTextEncoding()
{
    return SearchTextEncodingFor(CurrentLocaleId());
}

} // namespace platform
