/*
 * Holds one undo step for the program and reports each change to it through the notification
 * center. Storing a step replaces the previous one. The undo itself is left to the observers of
 * the posts, which receive the record.
 */
#include "pdfedit/grid/ORVPDFUndoManager.h"

#include "platform/foundation/NotificationCenter.h"

#include <QVariant>

namespace pdfedit {

namespace {

void postUndoReset(int value)
{
    platform::NotificationCenter::defaultCenter().post(
        kMFPPDFEditUndoReset, nullptr, {{QStringLiteral("value"), value}});
}

} // namespace

ORVPDFUndoManager& ORVPDFUndoManager::sharedManager()
{
    static ORVPDFUndoManager manager;
    return manager;
}

void ORVPDFUndoManager::resetUndo()
{
    m_undoInfo.reset();
    postUndoReset(0);
}

void ORVPDFUndoManager::store(PDFUndoRecord record)
{
    m_undoInfo = std::move(record);
    postUndoReset(1);
}

void ORVPDFUndoManager::setUndo(const PDFUndoRecord::Cells& cells, int number, const QString& kind)
{
    // A fresh record brings its own vectors, so filling them leaves copies of earlier steps alone;
    // the cells in them are shared, not cloned.
    PDFUndoRecord record;
    record.name = kind;
    *record.cells = cells;
    record.number = number;
    store(std::move(record));
}

void ORVPDFUndoManager::setUndoForSorting(const PDFUndoRecord::Cells& cells, int focusedIndex)
{
    // A step stored earlier stays in place in this case.
    if (cells.empty())
        return;
    PDFUndoRecord record;
    record.name = kPDFUndoSorting;
    *record.cells = cells;
    record.number = focusedIndex;
    for (const auto& cell : cells)
        if (cell->isSelected())
            record.selected->push_back(cell);
    store(std::move(record));
}

void ORVPDFUndoManager::doUndo()
{
    if (!m_undoInfo)
        return;
    // The copy outlives the reset below. Its vectors are still shared, so what an observer empties
    // during the first post is empty in the last one too.
    const PDFUndoRecord copy = *m_undoInfo;
    const QVariantMap info {{QStringLiteral("record"), QVariant::fromValue(copy)}};
    auto& center = platform::NotificationCenter::defaultCenter();
    center.post(kMFPPDFEditDoUndo, nullptr, info);
    // Comes before the last post, so its observers find no step left; it also drops one stored
    // during the first post.
    resetUndo();
    center.post(kMFPPDFEditDidUndo, nullptr, info);
}

} // namespace pdfedit
