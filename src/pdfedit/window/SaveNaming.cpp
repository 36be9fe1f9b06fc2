/*
 * Works out a suggested name, a free file name, the available options and a tray position for
 * saving pages as one PDF. The functions don't call each other and keep nothing between calls. The
 * free name comes from probing the disk, the options from asking the caller's two callbacks about
 * each page that is not a PDF.
 */
#include "pdfedit/window/SaveNaming.h"

#include "pdfedit/grid/QECImagePage.h"

#include <QFileInfo>

namespace pdfedit {

QString suggestedSaveName(const QString& firstPagePath)
{
    // Only the last suffix is dropped: "scan.2.tif" gives "scan.2_NEW".
    return QFileInfo(firstPagePath).completeBaseName() + QStringLiteral("_NEW");
}

QString makeSequenceFilename(const QString& folderAndName)
{
    const QFileInfo given(folderAndName);
    const QString folder = given.path();
    const QString name = given.fileName();
    auto candidate = [&](const QString& stem) { return QStringLiteral("%1/%2.pdf").arg(folder, stem); };
    QString path = candidate(name);
    if (!QFileInfo::exists(path))
        return path;
    struct Range {
        qint64 from;
        qint64 to;
        int digits;
    };
    // The ranges join without a gap, so the number widens only when the shorter form runs out:
    // 9999 is followed by 00010000.
    static constexpr Range kRanges[] = {{1, 9999, 4}, {10000, 99999999, 8}, {100000000, 999999999999, 12}};
    for (const Range& range : kRanges) {
        for (qint64 counter = range.from; counter <= range.to; ++counter) {
            path = candidate(QStringLiteral("%1_%2").arg(name).arg(counter, range.digits, 10, QLatin1Char('0')));
            if (!QFileInfo::exists(path))
                return path;
        }
    }
    return path;
}

SaveAvailability saveAvailability(const std::vector<QString>& pagePaths,
    const std::function<bool(const QString&)>& highCompressionAvailable,
    const std::function<bool(const QString&)>& resolutionAvailable)
{
    SaveAvailability available;
    for (const QString& path : pagePaths) {
        if (QECImagePage::isPDFPath(path))
            continue;
        available.picturePage = true;
        if (available.quality)
            available.quality = highCompressionAvailable(path);
        if (available.detail)
            available.detail = resolutionAvailable(path);
    }
    return available;
}

int trayInsertionPoint(const std::vector<int>& answers)
{
    // An answer of -1 also counts as smaller and resets the point: 5, 3, 7 gives 3, but 3, -1, 5
    // gives 5. No answers give -1.
    int point = -1;
    for (const int answer : answers)
        if (point == -1 || answer < point)
            point = answer;
    return point;
}

} // namespace pdfedit
