#pragma once

#include <QString>
#include <QStringList>
#include <functional>

// The labels under the thumbnails of a page strip: page numbers, or the file
// names that one-file-per-picture saving will give.
namespace dialogs::strip {

// "IDS_SAVEPDF_MSG_14" with the page number.
QString PageLabel(int pageNumber);
// Labels for `count` pages numbered from `firstPage`.
QStringList PageLabels(int count, int firstPage);

// Whether a name (without extension) is taken.
using NameTaken = std::function<bool(const QString& name)>;
// A name counts as taken when `folder` holds it with .pdf, .jpg, .tif or
// .pct (these four only, whatever kind is written).
NameTaken TakenInFolder(const QString& folder);
// The stem with counter n: "_%04d" up to 9999, "_%08d" up to 99999999,
// "_%012d" above.
QString CounterName(const QString& stem, long long n);
// The names of `count` pictures in strip order: the first takes the bare
// stem when it is free; otherwise, and for every later one, a counter that
// starts at 1 for the whole strip gives the first free numbered name, and
// the next picture goes on from the number after it.
QStringList SequentialNames(const QString& stem, int count, const NameTaken& taken);

} // namespace dialogs::strip
