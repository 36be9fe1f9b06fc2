#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

// Freedesktop desktop entries: reading the [Desktop Entry] group, finding an
// entry by its id in the data folders, default applications from the
// mimeapps.list files, and turning an Exec line into argument vectors.

namespace platform {

struct DesktopEntry {
    QString file; // absolute path of the .desktop file
    QString id; // desktop-file id ("org.example.App.desktop"); empty when read by path

    // A key's value with the format's escapes undone; empty when absent.
    QString value(const QByteArray& key) const;
    bool has(const QByteArray& key) const { return m_values.contains(key); }
    bool boolean(const QByteArray& key) const { return value(key) == QLatin1String("true"); }
    // The value for the language (QLocale::name(), "de_DE"): key[de_DE], key[de], key.
    QString localized(const QByteArray& key, const QString& language) const;
    QString name() const; // Name in the user's language
    QStringList mimeTypes() const;

    // An application the program can start: Type=Application, not Hidden,
    // with an Exec line that parses and whose program is found.
    bool isUsableApplication() const;
    // Its TryExec (or, without one, Exec's program) resolves to an executable.
    bool isInstalled() const;

    static std::optional<DesktopEntry> parse(const QByteArray& contents);
    static std::optional<DesktopEntry> read(const QString& file);

private:
    QHash<QByteArray, QByteArray> m_values;
};

// Splits an Exec value (escapes of the format already undone) by its quoting
// rules; none when it is malformed (an open quote, a reserved character
// outside quotes, nothing at all).
std::optional<QStringList> SplitExecLine(const QString& exec);

// The argument vectors that open `files` (absolute paths) with the entry:
// one per file for %f/%u, one for all for %F/%U, and the files appended when
// the line names none. Never more than one vector without files. None when
// the Exec line is unusable or its program cannot be found.
std::optional<std::vector<QStringList>> ArgumentVectorsFor(const DesktopEntry& entry, const QStringList& files);

// The one argument vector that hands a URL (a mailto: URL, say) to the entry.
std::optional<QStringList> ArgumentVectorForUrl(const DesktopEntry& entry, const QString& url);

// The folders holding desktop entries, the user's first.
QStringList ApplicationFolders();
// The entry with that desktop-file id, the user's folders winning.
std::optional<DesktopEntry> FindDesktopEntry(const QString& id);
// Every entry in the folders, one per id, the user's winning.
std::vector<DesktopEntry> AllDesktopEntries();
// The desktop-file id of the default application for a MIME type from the
// mimeapps.list files; empty when none is set.
QString DefaultDesktopIdFor(const QString& mimeType);

// An executable's absolute path: an absolute path as it is, a bare name
// looked up in PATH; empty when it is not an executable file.
QString ResolveProgram(const QString& program);

} // namespace platform
