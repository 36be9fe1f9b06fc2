#pragma once

#include <QString>
#include <QVariantMap>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace platform {

struct Notification {
    QString name;
    const void* object = nullptr;
    QVariantMap userInfo;
};

// Local notifications by name and sending object. Delivery is synchronous, on
// the posting thread, in the order observers were added. An observer may add
// or remove observers (itself included) while a notification is delivered: a
// removed observer is not called again, not even for the post under way.
class NotificationCenter {
public:
    using Handler = std::function<void(const Notification&)>;
    using ObserverId = std::uint64_t;

    static NotificationCenter& defaultCenter();

    // `name` empty: every notification; `object` null: from any sender.
    // `observer` is only a key for removal and may be null.
    ObserverId addObserver(const void* observer, const QString& name, const void* object, Handler handler);

    void removeObserver(ObserverId id);
    // Removes every registration of `observer`, or only those for `name`
    // (and `object`, when not null).
    void removeObserver(const void* observer);
    void removeObserver(const void* observer, const QString& name, const void* object = nullptr);

    void post(const QString& name, const void* object = nullptr, const QVariantMap& userInfo = {});
    void post(const Notification& notification);

private:
    struct Entry {
        ObserverId id;
        const void* observer;
        QString name;
        const void* object;
        std::shared_ptr<const Handler> handler;
        std::shared_ptr<bool> alive;
    };

    template <typename Predicate> void removeIf(Predicate predicate);

    std::mutex m_mutex;
    std::vector<Entry> m_entries;
    ObserverId m_nextId = 1;
};

} // namespace platform
