#pragma once

#include <QString>
#include <QStringList>
#include <deque>
#include <memory>
#include <mutex>
#include <vector>

class QWidget;

namespace platform {

enum class AlertButtons { Ok, OkCancel, YesNo, Custom };

// Standard: a standard alert, or a sheet when `sheetParent` is set. Warning:
// the program's own warning window (the one-button alert of level 0).
enum class AlertWindow { Standard, Warning };

// One alert as the alert functions ask for it. Level 0 is the modal warning,
// levels 1 to 3 standard alerts; a sheet is attached to `sheetParent`.
struct AlertRequest {
    int level = 1;
    AlertButtons buttons = AlertButtons::Ok;
    QString title;
    QString message;
    QString detail;
    QStringList customButtons; // with Custom: the default button first, then the others
    bool longMessage = false; // scrollable text for long messages
    QWidget* sheetParent = nullptr;
    AlertWindow window = AlertWindow::Standard;
};

// The one place through which every alert is shown. Answers 1 for OK, Yes or
// the default custom button, 2 for a third custom button (the one that
// changes nothing, also Escape), 0 for anything else.
class AlertPresenter {
public:
    virtual ~AlertPresenter() = default;
    virtual int present(const AlertRequest& request) = 0;
};

// Shows alerts with Qt message boxes.
class QtAlertPresenter final : public AlertPresenter {
public:
    int present(const AlertRequest& request) override;
};

// Answers alerts without a display: from a queue of answers, then with a
// fixed default. Records every request. Tests use it.
class ScriptedAlertPresenter final : public AlertPresenter {
public:
    explicit ScriptedAlertPresenter(int defaultAnswer = 1)
        : m_defaultAnswer(defaultAnswer)
    {
    }

    void queueAnswer(int answer);
    int present(const AlertRequest& request) override;

    std::vector<AlertRequest> shown() const;

private:
    mutable std::mutex m_mutex;
    std::deque<int> m_answers;
    int m_defaultAnswer;
    std::vector<AlertRequest> m_shown;
};

// The presenter in use (a QtAlertPresenter until another is installed).
std::shared_ptr<AlertPresenter> CurrentAlertPresenter();
// Installs `presenter`; null restores the Qt presenter.
void SetAlertPresenter(std::shared_ptr<AlertPresenter> presenter);

} // namespace platform
