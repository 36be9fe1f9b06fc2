#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <vector>

class QWidget;

// The state of a dialog's controls, kept apart from the widgets that show
// them: a panel mirrors it, and the dialog logic can run without a display.
namespace scanning {

// A pop-up menu: each item's title and the code it stands for (the
// index table of the pop-up), the selected item and whether it can be used.
struct PopupControl {
    std::vector<QString> titles;
    std::vector<int> codes;
    int selected = -1;
    bool enabled = true;
    bool visible = true;
    QString toolTip;

    void clear()
    {
        titles.clear();
        codes.clear();
        selected = -1;
    }
    void add(const QString& title, int code)
    {
        titles.push_back(title);
        codes.push_back(code);
    }
    int count() const { return static_cast<int>(codes.size()); }
    int indexOf(int code) const
    {
        for (int i = 0; i < count(); ++i) {
            if (codes[static_cast<std::size_t>(i)] == code)
                return i;
        }
        return -1;
    }
    bool hasSelection() const { return selected >= 0 && selected < count(); }
    // The selected item's code, or `fallback` when nothing is selected.
    int selectedCode(int fallback) const
    {
        return hasSelection() ? codes[static_cast<std::size_t>(selected)] : fallback;
    }
};

// A check box.
struct CheckControl {
    bool on = false;
    bool enabled = true;
    bool visible = true;
    QString title;
    QString toolTip;
};

// A text: a label, a title, a message.
struct TextControl {
    QString text;
    bool enabledLook = true; // drawn black; grey when false
    QString toolTip;
};

// An image view: the name of the picture it shows.
struct ImageControl {
    QString name;
};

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

} // namespace scanning
