/*
 * Makes the texts under the thumbnails, either localized page numbers or file names that avoid
 * those already taken. SequentialNames takes the test for a taken name as a function, and
 * TakenInFolder supplies one that looks at the disk.
 */
#include "dialogs/PageStripLabels.h"

#include "platform/foundation/StringTable.h"

#include <QDir>
#include <QFileInfo>

namespace dialogs::strip {

QString PageLabel(int pageNumber)
{
    return platform::LocalizedString(QStringLiteral("IDS_SAVEPDF_MSG_14")).arg(pageNumber);
}

QStringList PageLabels(int count, int firstPage)
{
    QStringList labels;
    for (int i = 0; i < count; ++i)
        labels << PageLabel(firstPage + i);
    return labels;
}

NameTaken TakenInFolder(const QString& folder)
{
    // The folder is captured by value, so the function can outlive the argument. The disk is read
    // on each call, not once here.
    return [dir = QDir(folder)](const QString& name) {
        for (const char* extension : {".pdf", ".jpg", ".tif", ".pct"}) {
            if (QFileInfo::exists(dir.filePath(name + QLatin1String(extension))))
                return true;
        }
        return false;
    };
}

QString CounterName(const QString& stem, long long n)
{
    const int digits = n <= 9999 ? 4 : n <= 99999999 ? 8 : 12;
    // The stem stays outside arg(), so a "%1" in a file name is kept as text.
    return stem + QLatin1Char('_') + QStringLiteral("%1").arg(n, digits, 10, QLatin1Char('0'));
}

QStringList SequentialNames(const QString& stem, int count, const NameTaken& taken)
{
    QStringList names;
    long long n = 1;
    for (int i = 0; i < count; ++i) {
        if (i == 0 && !taken(stem)) {
            names << stem;
            continue;
        }
        // If "a" is free but "a_0001" exists, three pictures get "a", "a_0002" and "a_0003".
        QString name = CounterName(stem, n);
        while (taken(name))
            name = CounterName(stem, ++n);
        names << name;
        ++n;
    }
    return names;
}

} // namespace dialogs::strip
