#pragma once

#include "browser/sidepane/TreeNode.h"

#include <QStringList>
#include <memory>
#include <vector>

namespace browser::sidepane {

// A row of a date tree: the list of years itself, a year, a month or a day.
// Values are "%d" texts (no leading zeros); a coarser node leaves the finer
// values null.
class DateNode : public TreeNode {
public:
    enum Level { List, Year, Month, Day };

    DateNode(TreeNode* parent, int row, Level level, QIcon icon);

    Level level() const { return m_level; }
    const QString& year() const { return m_year; }
    const QString& month() const { return m_month; }
    const QString& day() const { return m_day; }
    // The value of this node's own level.
    const QString& value() const;
    // The first child whose value is `value`, or null.
    DateNode* child(const QString& value) const;

    int numberOfChildren() override { return int(m_children.size()); }
    TreeNode* childAtIndex(int index) override { return m_children.at(size_t(index)).get(); }
    QString displayName() const override;
    QIcon icon() const override { return m_icon; }

    // The list's label.
    void setLabel(const QString& label) { m_label = label; }
    // Adds each "%Y/%m/%d" date once, in the order the years, months and days
    // first appear; other strings are skipped.
    void addDates(const QStringList& dates);

private:
    DateNode* childOrNew(const QString& value);

    Level m_level;
    QString m_year;
    QString m_month;
    QString m_day;
    QString m_label;
    QIcon m_icon;
    std::vector<std::unique_ptr<DateNode>> m_children;
};

} // namespace browser::sidepane
