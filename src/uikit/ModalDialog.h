#pragma once

#include <QObject>
#include <functional>

class QWidget;

namespace uikit {

// A modal dialog: its panel is run by a runner (the Qt panel, or a test
// that plays the user) until an action ends the run with a code.
class ModalDialog : public QObject {
public:
    using Runner = std::function<void()>;

    explicit ModalDialog(QObject* parent = nullptr)
        : QObject(parent)
    {
    }
    ~ModalDialog() override
    {
        if (m_slot && *m_slot == this)
            *m_slot = nullptr;
    }

    // Who shows the panel; it returns once endModal was called.
    void setRunner(Runner runner) { m_runner = std::move(runner); }
    // The panel's window while it exists (parent of alerts and sheets).
    void setWindow(QWidget* window) { m_window = window; }
    QWidget* window() const { return m_window; }
    // The panel.
    QWidget* mGetDialog() const { return m_window; }
    // Called when the controls changed outside a panel action (the panel refreshes).
    std::function<void()> onChanged;
    // Called by endModal (the panel closes).
    std::function<void(int)> onEnd;

    bool isRunning() const { return m_running; }

protected:
    // Registers the dialog in a slot of the state record until it is destroyed.
    void registerIn(QObject*& slot)
    {
        slot = this;
        m_slot = &slot;
    }
    // Runs the panel; answers the code it was ended with (0 without a runner).
    int runModal()
    {
        m_code = 0;
        m_running = true;
        if (m_runner)
            m_runner();
        m_running = false;
        return m_code;
    }
    void endModal(int code)
    {
        m_code = code;
        m_running = false;
        if (onEnd)
            onEnd(code);
    }
    void changed()
    {
        if (onChanged)
            onChanged();
    }

private:
    Runner m_runner;
    QObject** m_slot = nullptr;
    QWidget* m_window = nullptr;
    int m_code = 0;
    bool m_running = false;
};

} // namespace uikit
