/*
 * Builds a tree of years, months and days from a flat list of date strings. addDates walks down
 * from the list node, and childOrNew finds or appends one node at each level. A new node copies
 * the year and month of its parent, so a node can give its whole date without climbing the tree.
 */
#include "browser/sidepane/DateTree.h"

#include "browser/sidepane/SidePaneNames.h"
#include "core/settings/Titles.h"

namespace browser::sidepane {

DateNode::DateNode(TreeNode* parent, int row, Level level, QIcon icon)
    : TreeNode(parent, row)
    , m_level(level)
    , m_icon(std::move(icon))
{
    if (auto* above = dynamic_cast<DateNode*>(parent)) {
        m_year = above->m_year;
        m_month = above->m_month;
    }
}

const QString& DateNode::value() const
{
    switch (m_level) {
    case Year: return m_year;
    case Month: return m_month;
    case Day: return m_day;
    case List: break;
    }
    return m_label;
}

DateNode* DateNode::child(const QString& value) const
{
    for (const auto& node : m_children)
        if (node->value() == value)
            return node.get();
    return nullptr;
}

QString DateNode::displayName() const
{
    if (m_level == List)
        return m_label;
    return core::mfp_Util_MakeDateString(m_year, m_month, m_day);
}

DateNode* DateNode::childOrNew(const QString& value)
{
    if (DateNode* found = child(value))
        return found;
    // The row is the present child count, which matches the index only because children are
    // appended and never reordered. Must not be called on a Day node, as no level follows it.
    auto node = std::make_unique<DateNode>(this, int(m_children.size()), Level(m_level + 1), m_icon);
    switch (node->m_level) {
    case Year: node->m_year = value; break;
    case Month: node->m_month = value; break;
    default: node->m_day = value; break;
    }
    m_children.push_back(std::move(node));
    return m_children.back().get();
}

void DateNode::addDates(const QStringList& dates)
{
    for (const QString& text : dates) {
        const QDate date = ParseDateKey(text);
        if (!date.isValid())
            continue;
        // 2024/03/05 gives the nodes 2024, 3 and 5; a following 2024/03/07 reuses the first two
        // and adds only 7.
        childOrNew(QString::number(date.year()))
            ->childOrNew(QString::number(date.month()))
            ->childOrNew(QString::number(date.day()));
    }
}

} // namespace browser::sidepane
