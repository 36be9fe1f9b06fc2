/*
 * Delivers notifications synchronously to the observers whose name and object match. A post copies
 * its targets under the mutex but calls the handlers after releasing it, so a handler can add,
 * remove or post without deadlock. Each registration shares an alive flag with those copies, which
 * lets a removal reach a post already under way.
 */
#include "platform/foundation/NotificationCenter.h"

#include <algorithm>

namespace platform {

NotificationCenter& NotificationCenter::defaultCenter()
{
    static NotificationCenter center;
    return center;
}

NotificationCenter::ObserverId NotificationCenter::addObserver(
    const void* observer, const QString& name, const void* object, Handler handler)
{
    std::lock_guard lock(m_mutex);
    const ObserverId id = m_nextId++;
    // The handler is shared so that it outlives its entry when an observer removes itself during
    // its own call.
    m_entries.push_back({id, observer, name, object, std::make_shared<const Handler>(std::move(handler)),
        std::make_shared<bool>(true)});
    return id;
}

template <typename Predicate> void NotificationCenter::removeIf(Predicate predicate)
{
    std::lock_guard lock(m_mutex);
    for (Entry& entry : m_entries) {
        // Cleared before the entry is erased, because a running post no longer looks at m_entries
        // and sees only this flag.
        if (predicate(entry))
            *entry.alive = false;
    }
    std::erase_if(m_entries, [](const Entry& entry) { return !*entry.alive; });
}

void NotificationCenter::removeObserver(ObserverId id)
{
    removeIf([id](const Entry& entry) { return entry.id == id; });
}

void NotificationCenter::removeObserver(const void* observer)
{
    removeIf([observer](const Entry& entry) { return entry.observer == observer; });
}

void NotificationCenter::removeObserver(const void* observer, const QString& name, const void* object)
{
    removeIf([&](const Entry& entry) {
        // A null object matches registrations for any sender, but an empty name matches only those
        // registered with an empty name.
        return entry.observer == observer && entry.name == name && (!object || entry.object == object);
    });
}

void NotificationCenter::post(const QString& name, const void* object, const QVariantMap& userInfo)
{
    post(Notification {name, object, userInfo});
}

void NotificationCenter::post(const Notification& notification)
{
    struct Target {
        std::shared_ptr<const Handler> handler;
        std::shared_ptr<bool> alive;
    };
    // Fixed before the first call, so an observer added by a handler is first reached by a later
    // post.
    std::vector<Target> targets;
    {
        std::lock_guard lock(m_mutex);
        for (const Entry& entry : m_entries) {
            const bool nameMatches = entry.name.isEmpty() || entry.name == notification.name;
            const bool objectMatches = !entry.object || entry.object == notification.object;
            if (nameMatches && objectMatches)
                targets.push_back({entry.handler, entry.alive});
        }
    }
    for (const Target& target : targets) {
        bool alive;
        {
            std::lock_guard lock(m_mutex);
            alive = *target.alive;
        }
        if (alive)
            (*target.handler)(notification);
    }
}

} // namespace platform
