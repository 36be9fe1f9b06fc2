#pragma once

#include "platform/setora/ModelDescription.h"

#include <QObject>
#include <memory>

namespace core {

// Runs one look for scanners on a thread of its own and hands the answer to
// the GUI thread (answered). The thread is detached: a look that outlives the
// program (a network backend still waiting on a host) is abandoned with it.
class DeviceProbe : public QObject {
    Q_OBJECT
public:
    explicit DeviceProbe(QObject* parent = nullptr);
    ~DeviceProbe() override;

    void start(platform::DeviceProbeJob job);
    bool isPending() const { return m_pending; }
    // Runs the event loop with a busy cursor until the answer has been taken.
    void waitForAnswer();

    // Whether a look started by any probe of this process still runs.
    static bool anyRunning();

Q_SIGNALS:
    // Emitted on the GUI thread, once.
    void answered(const platform::DeviceProbeAnswer& answer);

private:
    // Hands a waiting answer over (on the GUI thread).
    void deliver();

    struct Mailbox;
    std::shared_ptr<Mailbox> m_mailbox;
    bool m_pending = false;
};

} // namespace core
