#include "core/settings/DesktopEntry.h"

#include <QFile>
#include <QLocale>

namespace core {
namespace {

// Desktop entries are small; anything larger is not one.
constexpr qint64 kMaxEntryBytes = 1 << 20;

// A value with the entry format's escapes (\s \n \t \r \\) undone.
QString unescaped(const QByteArray& raw)
{
    QByteArray out;
    out.reserve(raw.size());
    for (qsizetype i = 0; i < raw.size(); ++i) {
        const char c = raw[i];
        if (c != '\\' || i + 1 == raw.size()) {
            out += c;
            continue;
        }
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

} // namespace

QString DesktopEntryNameIn(const QByteArray& contents, const QString& language)
{
    // Keys to look for, best first: Name[de_DE], Name[de], Name.
    const QByteArray lang = language.toUtf8();
    const qsizetype cut = lang.indexOf('_');
    const QByteArray keys[3] = {"Name[" + lang + "]", cut > 0 ? "Name[" + lang.left(cut) + "]" : QByteArray(), "Name"};
    QString found[3];

    bool inMainGroup = false;
    for (const QByteArray& rawLine : contents.split('\n')) {
        const QByteArray line = rawLine.trimmed();
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        if (line.startsWith('[')) {
            inMainGroup = line == "[Desktop Entry]";
            continue;
        }
        if (!inMainGroup)
            continue;
        const qsizetype equals = line.indexOf('=');
        if (equals <= 0)
            continue;
        const QByteArray key = line.left(equals).trimmed();
        for (int i = 0; i < 3; ++i) {
            if (!keys[i].isEmpty() && key == keys[i] && found[i].isNull())
                found[i] = unescaped(line.mid(equals + 1).trimmed());
        }
    }
    for (const QString& name : found) {
        if (!name.isEmpty())
            return name;
    }
    return {};
}

QString DesktopEntryName(const QString& file)
{
    QFile entry(file);
    if (!entry.open(QIODevice::ReadOnly) || entry.size() > kMaxEntryBytes)
        return {};
    return DesktopEntryNameIn(entry.read(kMaxEntryBytes), QLocale::system().name());
}

} // namespace core
