#pragma once

#include <QString>

namespace platform {

// Localised message texts, looked up by key ("IDS_ERROR9_MSG_1") in the
// program's string tables. The default table is "Localizable"; the browser's
// labels live in "GUI". A table is every .plist dictionary in
// <resources>/strings/<table>/. A missing key gives an empty text and is
// logged once.
QString LocalizedString(const QString& key, const QString& table = QStringLiteral("Localizable"));
// The default table's text of a key written in the source.
inline QString LocalizedString(const char* key)
{
    return LocalizedString(QString::fromLatin1(key));
}

// The browser's lookup: the "GUI" table first, then the default table.
QString GuiString(const QString& key);

// Forgets the loaded tables (tests point the resource folder elsewhere).
void ResetStringTables();

} // namespace platform
