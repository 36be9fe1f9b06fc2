/*
 * Turns the nested history map into the node lists the tree shows. SortedHistoryNodes walks the
 * types in the caller's order and hands each type's level to DateNodes, or for the read type to
 * SourceNodes, which passes each source's dates on to DateNodes in turn. Emptiness travels
 * upwards: a level that is present but yields no children drops its own node. No state is kept
 * between calls.
 */
#include "browser/sidepane/HistoryNodes.h"

#include "pictureview/HistoryKeys.h"
#include "platform/setora/HistoryManager.h"

#include <QPartialOrdering>
#include <algorithm>

namespace browser::sidepane {

namespace keys = pictureview::history;

namespace {

bool IsDictionary(const QVariant& value)
{
    return value.metaType().id() == QMetaType::QVariantMap;
}

// The files of one date, by the values they were stored with.
QVariantList SortedPaths(const QVariantMap& files, bool newestFirst)
{
    QStringList paths = files.keys();
    // The paths start in the map's ascending key order, so files with equal values keep that order
    // whichever direction is asked for.
    std::stable_sort(paths.begin(), paths.end(), [&files, newestFirst](const QString& a, const QString& b) {
        const QPartialOrdering order = QVariant::compare(files.value(a), files.value(b));
        return newestFirst ? order == QPartialOrdering::Greater : order == QPartialOrdering::Less;
    });
    return QVariantList(paths.begin(), paths.end());
}

QVariantList DateNodes(const QVariantMap& dates, const QString& type, const QString& source, bool newestFirst)
{
    // Date keys sort chronologically as text, as the map already holds them.
    QStringList keys = dates.keys();
    if (newestFirst)
        std::reverse(keys.begin(), keys.end());
    QVariantList nodes;
    for (const QString& date : keys) {
        const QVariant files = dates.value(date);
        if (!IsDictionary(files) || files.toMap().isEmpty())
            continue;
        QVariantMap node {{keys::kTypeKey, type}, {keys::kDateKey, date},
            {keys::kChildrenKey, SortedPaths(files.toMap(), newestFirst)}};
        // The key is left out, not stored empty, because readers of the node test whether it is
        // present.
        if (!source.isNull())
            node.insert(keys::kSourceKey, source);
        nodes.append(node);
    }
    return nodes;
}

QVariantList SourceNodes(
    const QVariantMap& sources, const QString& type, const QStringList& sourceOrder, bool newestFirst)
{
    QVariantList nodes;
    for (const QString& source : sourceOrder) {
        QVariantMap node {{keys::kTypeKey, type}, {keys::kSourceKey, source}};
        // A source missing from the map still gets a childless node, while one that is present
        // without usable dates is skipped. With order {A, B} and a map holding only an empty A,
        // the result is the node of B alone.
        if (sources.contains(source)) {
            const QVariant dates = sources.value(source);
            const QVariantList children =
                IsDictionary(dates) ? DateNodes(dates.toMap(), type, source, newestFirst) : QVariantList();
            if (children.isEmpty())
                continue;
            node.insert(keys::kChildrenKey, children);
        }
        nodes.append(node);
    }
    return nodes;
}

} // namespace

std::optional<QVariantList> SortedHistoryNodes(
    const QVariantMap& container, int order, const QStringList& typeOrder, const QStringList& sourceOrder)
{
    const bool newestFirst = order == 1;
    QVariantList nodes;
    for (const QString& type : typeOrder) {
        const bool read = type == platform::HistoryManager::readHistoryKey;
        QVariantMap node {{keys::kTypeKey, type}};
        if (container.contains(type)) {
            const QVariant level = container.value(type);
            QVariantList children;
            if (IsDictionary(level))
                children = read ? SourceNodes(level.toMap(), type, sourceOrder, newestFirst)
                                : DateNodes(level.toMap(), type, QString(), newestFirst);
            if (children.isEmpty())
                continue;
            node.insert(keys::kChildrenKey, children);
        } else if (read && !sourceOrder.isEmpty()) {
            node.insert(keys::kChildrenKey, SourceNodes({}, type, sourceOrder, newestFirst));
        }
        nodes.append(node);
    }
    if (nodes.isEmpty())
        return std::nullopt;
    return nodes;
}

} // namespace browser::sidepane
