#pragma once

#include <QString>

namespace core {

// The name a desktop entry (a .desktop file) shows to the user: the Name of
// its [Desktop Entry] group in the user's language where it has one, else
// its plain Name; empty when the file cannot be read or has none.
QString DesktopEntryName(const QString& file);

// The same for the text of an entry, with the language as QLocale::name()
// gives it ("de_DE"); for tests.
QString DesktopEntryNameIn(const QByteArray& contents, const QString& language);

} // namespace core
