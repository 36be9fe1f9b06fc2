/*
 * Reads desktop entries, turns their Exec lines into argument vectors and finds the default
 * application for a MIME type. Values are stored raw and unescaped on lookup; the Exec value is
 * then split into arguments, its program resolved and its field codes filled in. Searches walk the
 * data folders in order of precedence, so an entry in an earlier folder hides one with the same id
 * in a later folder. No shell takes part: the results are lists of separate arguments.
 */
#include "platform/kickora/DesktopEntry.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSet>
#include <QStandardPaths>
#include <QUrl>

namespace platform {
namespace {

// Desktop entries and mimeapps.list files are small; anything larger is not one.
constexpr qint64 kMaxEntryBytes = 1 << 20;

// Null means unreadable or too large. An empty file gives an empty array, which parse() then
// rejects for having no values.
std::optional<QByteArray> readSmallFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxEntryBytes)
        return std::nullopt;
    return file.read(kMaxEntryBytes);
}

// A value with the format's escapes (\s \n \t \r \\) undone.
QString unescaped(const QByteArray& raw)
{
    QByteArray out;
    out.reserve(raw.size());
    for (qsizetype i = 0; i < raw.size(); ++i) {
        const char c = raw[i];
        // A backslash at the very end has nothing to escape and stays as it is.
        if (c != '\\' || i + 1 == raw.size()) {
            out += c;
            continue;
        }
        // Both characters are consumed at once, so a doubled backslash followed by s gives a
        // backslash and an s, not a space. An unknown escape keeps its backslash.
        switch (raw[++i]) {
        case 's': out += ' '; break;
        case 'n': out += '\n'; break;
        case 't': out += '\t'; break;
        case 'r': out += '\r'; break;
        case '\\': out += '\\'; break;
        default: out += '\\', out += raw[i]; break;
        }
    }
    return QString::fromUtf8(out);
}

// The key = value pairs of one group of an entry-format file.
QHash<QByteArray, QByteArray> groupValues(const QByteArray& contents, const QByteArray& group)
{
    QHash<QByteArray, QByteArray> values;
    bool inGroup = false;
    for (const QByteArray& rawLine : contents.split('\n')) {
        // Trimming also removes the carriage return of files with Windows line ends.
        const QByteArray line = rawLine.trimmed();
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        if (line.startsWith('[')) {
            // Any other header ends the group, so keys of later groups, such as extra actions,
            // don't mix with the wanted ones.
            inGroup = line == '[' + group + ']';
            continue;
        }
        const qsizetype equals = line.indexOf('=');
        if (!inGroup || equals <= 0)
            continue;
        const QByteArray key = line.left(equals).trimmed();
        // The first of several equal keys counts; later ones are ignored.
        if (!values.contains(key))
            values.insert(key, line.mid(equals + 1).trimmed());
    }
    return values;
}

QStringList listValue(const QString& value)
{
    // "a; b;;" gives "a" and "b": empty parts are skipped by the split, and items that were only
    // spaces are removed after trimming.
    QStringList items = value.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (QString& item : items)
        item = item.trimmed();
    items.removeAll(QString());
    return items;
}

QStringList dataFolders()
{
    // Qt lists the user's own folder before the system ones; the precedence of entries rests on
    // this order.
    return QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation);
}

} // namespace

QString DesktopEntry::value(const QByteArray& key) const
{
    // A missing key gives a null string, so callers treat missing and empty values alike by
    // testing isEmpty().
    const auto found = m_values.constFind(key);
    return found == m_values.cend() ? QString() : unescaped(*found);
}

QString DesktopEntry::localized(const QByteArray& key, const QString& language) const
{
    const QByteArray lang = language.toUtf8();
    const qsizetype cut = lang.indexOf('_');
    // For "pt_BR" the order is Name[pt_BR], Name[pt], Name. A language without "_" leaves the
    // middle key empty, and the loop skips it. An empty translation also falls through to the next
    // key.
    const QByteArray keys[3] = {key + '[' + lang + ']', cut > 0 ? key + '[' + lang.left(cut) + ']' : QByteArray(), key};
    for (const QByteArray& candidate : keys) {
        if (candidate.isEmpty())
            continue;
        const QString text = value(candidate);
        if (!text.isEmpty())
            return text;
    }
    return {};
}

QString DesktopEntry::name() const
{
    return localized("Name", QLocale::system().name());
}

QStringList DesktopEntry::mimeTypes() const
{
    return listValue(value("MimeType"));
}

bool DesktopEntry::isUsableApplication() const
{
    if (value("Type") != QLatin1String("Application") || boolean("Hidden"))
        return false;
    // SplitExecLine() never answers an empty list, so front() has an element whenever line is set.
    const std::optional<QStringList> line = SplitExecLine(value("Exec"));
    return line && !ResolveProgram(line->front()).isEmpty();
}

bool DesktopEntry::isInstalled() const
{
    if (!isUsableApplication())
        return false;
    // TryExec can only rule an entry out; without it, a usable application counts as installed.
    const QString tryExec = value("TryExec");
    return tryExec.isEmpty() || !ResolveProgram(tryExec).isEmpty();
}

std::optional<DesktopEntry> DesktopEntry::parse(const QByteArray& contents)
{
    DesktopEntry entry;
    // Only the values are filled here: read() adds the file, and AllDesktopEntries() adds the id.
    entry.m_values = groupValues(contents, "Desktop Entry");
    if (entry.m_values.isEmpty())
        return std::nullopt;
    return entry;
}

std::optional<DesktopEntry> DesktopEntry::read(const QString& file)
{
    const std::optional<QByteArray> contents = readSmallFile(file);
    if (!contents)
        return std::nullopt;
    // The path is made absolute because %k in an Exec line expands to it, whatever the working
    // folder is later.
    std::optional<DesktopEntry> entry = parse(*contents);
    if (entry)
        entry->file = QFileInfo(file).absoluteFilePath();
    return entry;
}

// Splits on spaces outside double quotes and refuses the whole line, rather than guessing, when
// the quoting is wrong. An argument may mix bare and quoted parts: a"b c"d is the single argument
// ab cd.
std::optional<QStringList> SplitExecLine(const QString& exec)
{
    // Characters that must be quoted to be part of an argument.
    static const QString reserved = QStringLiteral("\t\n\"'\\><~|&;$*?#()`");
    QStringList arguments;
    QString current;
    bool inArgument = false;
    for (qsizetype i = 0; i < exec.size(); ++i) {
        const QChar c = exec[i];
        if (c == QLatin1Char(' ')) {
            // A run of spaces adds no empty arguments, since inArgument is already false after the
            // first one.
            if (inArgument)
                arguments << current;
            current.clear();
            inArgument = false;
        } else if (c == QLatin1Char('"')) {
            // Set even if nothing stands between the quotes, so "" yields an empty argument.
            inArgument = true;
            for (++i;; ++i) {
                if (i >= exec.size())
                    return std::nullopt; // the quote is never closed
                const QChar q = exec[i];
                if (q == QLatin1Char('"'))
                    break;
                if (q == QLatin1Char('\\')) {
                    if (i + 1 >= exec.size())
                        return std::nullopt;
                    const QChar next = exec[++i];
                    // Inside quotes only these four characters may follow a backslash. The value
                    // has already lost one layer of escapes, so a literal dollar sign takes two
                    // backslashes before it in the file.
                    if (!QStringLiteral("\"`$\\").contains(next))
                        return std::nullopt;
                    current += next;
                } else
                    current += q;
            }
        } else if (reserved.contains(c)) {
            return std::nullopt;
        } else {
            current += c;
            inArgument = true;
        }
    }
    if (inArgument)
        arguments << current;
    // A blank line is refused, which gives callers at least a program to look at.
    if (arguments.isEmpty())
        return std::nullopt;
    return arguments;
}

namespace {

// Expands the Exec line for items given both as paths (%f, %F) and as URLs
// (%u, %U); the two lists have the same length.
std::optional<std::vector<QStringList>> expandExec(
    const DesktopEntry& entry, const QStringList& paths, const QStringList& urls)
{
    const std::optional<QStringList> line = SplitExecLine(entry.value("Exec"));
    if (!line)
        return std::nullopt;
    const QString program = ResolveProgram(line->front());
    if (program.isEmpty())
        return std::nullopt;

    // Decides how many commands are needed. %F and %U count only as whole arguments and override
    // the single-item codes; %f and %u may sit inside a longer argument.
    enum class Codes { None, Single, All } codes = Codes::None;
    for (const QString& argument : *line) {
        if (argument == QLatin1String("%F") || argument == QLatin1String("%U"))
            codes = Codes::All;
        else if (codes == Codes::None &&
            (argument.contains(QLatin1String("%f")) || argument.contains(QLatin1String("%u"))))
            codes = Codes::Single;
    }

    // One vector for items [first, first + count).
    const auto expand = [&](qsizetype first, qsizetype count) {
        const QStringList givenPaths = paths.mid(first, count);
        const QStringList givenUrls = urls.mid(first, count);
        QStringList argv {program};
        // Starts at 1 because the resolved program already stands in place of the first argument.
        for (qsizetype i = 1; i < line->size(); ++i) {
            const QString& argument = (*line)[i];
            if (argument == QLatin1String("%F")) {
                argv << givenPaths;
                continue;
            }
            if (argument == QLatin1String("%U")) {
                argv << givenUrls;
                continue;
            }
            // One argument becomes two here, the option and the icon name, or none if the entry
            // has no icon.
            if (argument == QLatin1String("%i")) {
                const QString icon = entry.value("Icon");
                if (!icon.isEmpty())
                    argv << QStringLiteral("--icon") << icon;
                continue;
            }
            QString out;
            // Without an item, an argument holding %f or %u disappears as a whole: --file=%f must
            // not be left as a bare --file=.
            bool dropped = false;
            for (qsizetype k = 0; k < argument.size(); ++k) {
                // A lone % at the end is kept as text. Inserted paths and names go straight to out
                // and are not scanned again, so a % in a file name stays untouched.
                if (argument[k] != QLatin1Char('%') || k + 1 >= argument.size()) {
                    out += argument[k];
                    continue;
                }
                const QChar code = argument[++k];
                if (code == QLatin1Char('%'))
                    out += QLatin1Char('%');
                else if (code == QLatin1Char('f') || code == QLatin1Char('u')) {
                    if (givenPaths.isEmpty())
                        dropped = true;
                    else
                        out += code == QLatin1Char('f') ? givenPaths.front() : givenUrls.front();
                } else if (code == QLatin1Char('c'))
                    out += entry.name();
                else if (code == QLatin1Char('k'))
                    out += entry.file;
                // Deprecated and unknown codes expand to nothing.
            }
            // An argument that was only unknown codes is left out, while one written as "" in the
            // Exec line is passed on empty.
            if (!dropped && !(out.isEmpty() && !argument.isEmpty()))
                argv << out;
        }
        // An Exec line without file codes still gets the items, appended at the end as with %F.
        if (codes == Codes::None)
            argv << givenPaths;
        return argv;
    };

    std::vector<QStringList> vectors;
    // Three files with %f give three commands of one file each; with %F they give one command of
    // three. With no files the other branch still makes one command, which just starts the
    // program.
    if (codes == Codes::Single && paths.size() > 1) {
        for (qsizetype i = 0; i < paths.size(); ++i)
            vectors.push_back(expand(i, 1));
    } else
        vectors.push_back(expand(0, paths.size()));
    return vectors;
}

} // namespace

std::optional<std::vector<QStringList>> ArgumentVectorsFor(const DesktopEntry& entry, const QStringList& files)
{
    // Built in the order of the files, since expandExec() uses the same index range in both lists.
    // Full encoding turns a space into %20.
    QStringList urls;
    for (const QString& file : files)
        urls << QUrl::fromLocalFile(file).toString(QUrl::FullyEncoded);
    return expandExec(entry, files, urls);
}

std::optional<QStringList> ArgumentVectorForUrl(const DesktopEntry& entry, const QString& url)
{
    // The URL is passed as the path too, so an entry that offers only %f or %F, or no code at all,
    // receives the URL itself.
    const std::optional<std::vector<QStringList>> vectors = expandExec(entry, {url}, {url});
    if (!vectors || vectors->size() != 1)
        return std::nullopt;
    return vectors->front();
}

QStringList ApplicationFolders()
{
    QStringList folders;
    for (const QString& data : dataFolders())
        folders << data + QStringLiteral("/applications");
    return folders;
}

std::optional<DesktopEntry> FindDesktopEntry(const QString& id)
{
    // Ids have "/" already turned into "-", so one that contains a slash can't match and is
    // refused before the folders are read.
    if (!id.endsWith(QLatin1String(".desktop")) || id.contains(QLatin1Char('/')) || id.startsWith(QLatin1Char('.')))
        return std::nullopt;
    // Each call walks the folders and parses the entries again; nothing is cached, so avoid
    // calling it in tight loops.
    for (const DesktopEntry& entry : AllDesktopEntries()) {
        if (entry.id == id)
            return entry;
    }
    return std::nullopt;
}

std::vector<DesktopEntry> AllDesktopEntries()
{
    std::vector<DesktopEntry> entries;
    QSet<QString> seen;
    for (const QString& folder : ApplicationFolders()) {
        QDirIterator walk(folder, {QStringLiteral("*.desktop")}, QDir::Files, QDirIterator::Subdirectories);
        while (walk.hasNext()) {
            const QString path = walk.next();
            // The id is the path below the folder with "/" turned into "-".
            const QString id = QDir(folder).relativeFilePath(path).replace(QLatin1Char('/'), QLatin1Char('-'));
            if (seen.contains(id))
                continue;
            // Marked before reading, so a file that can't be parsed still hides entries with its
            // id in later folders. Entries marked Hidden are returned too; callers filter with
            // isUsableApplication().
            seen.insert(id);
            if (std::optional<DesktopEntry> entry = DesktopEntry::read(path)) {
                entry->id = id;
                entries.push_back(std::move(*entry));
            }
        }
    }
    return entries;
}

QString DefaultDesktopIdFor(const QString& mimeType)
{
    // The user's configuration first, then the system's, then the lists kept
    // beside the desktop entries.
    QStringList lists;
    for (const QString& config : QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation))
        lists << config + QStringLiteral("/mimeapps.list");
    for (const QString& folder : ApplicationFolders())
        lists << folder + QStringLiteral("/mimeapps.list");
    // A list that is missing, too large or silent on this type passes the question to the next
    // one.
    for (const QString& list : lists) {
        const std::optional<QByteArray> contents = readSmallFile(list);
        if (!contents)
            continue;
        const QHash<QByteArray, QByteArray> defaults = groupValues(*contents, "Default Applications");
        const auto found = defaults.constFind(mimeType.toUtf8());
        if (found == defaults.cend())
            continue;
        // One list may name several ids in order of preference. An id without a desktop entry is
        // passed over, and if none is left the search goes on in the next list.
        for (const QString& id : listValue(unescaped(*found))) {
            if (FindDesktopEntry(id))
                return id;
        }
    }
    return {};
}

QString ResolveProgram(const QString& program)
{
    if (program.isEmpty())
        return {};
    // An absolute path is returned unchanged, but only if it is an executable file. A bare name is
    // looked up in PATH, and an empty result means not found in either case.
    if (QDir::isAbsolutePath(program)) {
        const QFileInfo info(program);
        return info.isFile() && info.isExecutable() ? program : QString();
    }
    if (program.contains(QLatin1Char('/')))
        return {}; // relative paths depend on the working folder: never
    return QStandardPaths::findExecutable(program);
}

} // namespace platform
