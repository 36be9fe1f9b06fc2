#pragma once

#include <QString>
#include <functional>

namespace browser {

// What the task panel asks when it builds its groups: the localised title and
// tool tip of a key for an action key, and whether the action is available.
// The browser sets the thumbnail area's answers; until then titles and tips
// are the keys' texts and no action is available.
struct TaskCatalogue {
    std::function<QString(const QString& titleKey, const QString& actionKey)> title;
    std::function<QString(const QString& tipsKey, const QString& actionKey)> tooltip;
    std::function<bool(const QString& actionKey)> enable;

    QString titleFor(const QString& key, const QString& actionKey) const;
    QString tooltipFor(const QString& key, const QString& actionKey) const;
    bool enabled(const QString& actionKey) const { return enable && enable(actionKey); }

    static const TaskCatalogue& current();
    static void setCurrent(TaskCatalogue catalogue);
};

} // namespace browser
