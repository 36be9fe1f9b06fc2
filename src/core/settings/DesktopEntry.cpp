/*
 * Both functions let platform::DesktopEntry do the parsing, one from text with a given language,
 * the other from a file, and turn a failed parse into an empty name.
 */
#include "core/settings/DesktopEntry.h"

#include "platform/kickora/DesktopEntry.h"

#include <QLocale>

namespace core {

QString DesktopEntryNameIn(const QByteArray& contents, const QString& language)
{
    const std::optional<platform::DesktopEntry> entry = platform::DesktopEntry::parse(contents);
    return entry ? entry->localized("Name", language) : QString();
}

QString DesktopEntryName(const QString& file)
{
    const std::optional<platform::DesktopEntry> entry = platform::DesktopEntry::read(file);
    return entry ? entry->name() : QString();
}

} // namespace core
