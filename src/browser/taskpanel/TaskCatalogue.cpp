/*
 * Keeps one process-wide set of task panel answers and falls back to the key's localised text when
 * no title or tool tip function is set.
 */
#include "browser/taskpanel/TaskCatalogue.h"

#include "platform/foundation/StringTable.h"

namespace browser {
namespace {

TaskCatalogue& stored()
{
    static TaskCatalogue catalogue;
    return catalogue;
}

} // namespace

QString TaskCatalogue::titleFor(const QString& key, const QString& actionKey) const
{
    return title ? title(key, actionKey) : platform::LocalizedString(key);
}

QString TaskCatalogue::tooltipFor(const QString& key, const QString& actionKey) const
{
    return tooltip ? tooltip(key, actionKey) : platform::LocalizedString(key);
}

const TaskCatalogue& TaskCatalogue::current()
{
    // This reference stays valid, but its contents change with the next setCurrent.
    return stored();
}

void TaskCatalogue::setCurrent(TaskCatalogue catalogue)
{
    stored() = std::move(catalogue);
}

} // namespace browser
