#pragma once

#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <optional>

namespace browser::sidepane {

// The history as the tree and the recent-files view show it: one node per
// type of `typeOrder` ({type[, children]}); under the read type one node per
// source of `sourceOrder` ({type, source[, children]}); under those the date
// nodes ({type[, source], date, children = file paths}). Order 1 puts the
// newest dates and files first, any other order the oldest. Types, sources
// and dates without entries, and levels that are no dictionaries, are left
// out, except that a type missing from `container` still gets its node (and
// the read type its source nodes). None when no type node was made.
std::optional<QVariantList> SortedHistoryNodes(
    const QVariantMap& container, int order, const QStringList& typeOrder, const QStringList& sourceOrder);

} // namespace browser::sidepane
