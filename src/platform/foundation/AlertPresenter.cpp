/*
 * Routes alerts through one shared, replaceable presenter. Callers take a shared_ptr copy under a
 * mutex, so a presenter that is showing an alert stays alive when another is installed. The Qt
 * presenter turns a request into a message box, blocks until it closes and reduces the clicked
 * button to 1, 2 or 0. The scripted presenter records the request and answers from its queue.
 */
#include "platform/foundation/AlertPresenter.h"

#include <QMessageBox>
#include <QPushButton>

namespace platform {
namespace {

std::mutex& presenterMutex()
{
    static std::mutex mutex;
    return mutex;
}

// Hands out a reference to the slot itself, so callers must hold presenterMutex for as long as
// they use it.
std::shared_ptr<AlertPresenter>& presenterSlot()
{
    static std::shared_ptr<AlertPresenter> presenter = std::make_shared<QtAlertPresenter>();
    return presenter;
}

QMessageBox::Icon iconForLevel(int level)
{
    switch (level) {
    case 0: return QMessageBox::Critical;
    case 2: return QMessageBox::NoIcon;
    default: return QMessageBox::Information;
    }
}

} // namespace

int QtAlertPresenter::present(const AlertRequest& request)
{
    QMessageBox box(request.sheetParent);
    box.setIcon(iconForLevel(request.level));
    box.setWindowTitle(request.title.isEmpty() ? QStringLiteral("Orvello") : request.title);
    box.setText(request.message);
    if (!request.detail.isEmpty()) {
        if (request.longMessage)
            box.setDetailedText(request.detail);
        else
            box.setInformativeText(request.detail);
    }
    if (request.sheetParent)
        box.setWindowModality(Qt::WindowModal);

    // The button that stands for answer 1; every case below has to set it.
    QAbstractButton* yes = nullptr;
    switch (request.buttons) {
    case AlertButtons::Ok: yes = box.addButton(QMessageBox::Ok); break;
    case AlertButtons::OkCancel:
        yes = box.addButton(QMessageBox::Ok);
        box.addButton(QMessageBox::Cancel);
        break;
    case AlertButtons::YesNo:
        yes = box.addButton(QMessageBox::Yes);
        box.addButton(QMessageBox::No);
        break;
    case AlertButtons::Custom:
        for (int i = 0; i < request.customButtons.size(); ++i) {
            QPushButton* button =
                box.addButton(request.customButtons[i], i == 0 ? QMessageBox::AcceptRole : QMessageBox::RejectRole);
            if (i == 0)
                yes = button;
        }
        // An empty custom list still gets an OK button, so the box has a default and can answer 1.
        if (!yes)
            yes = box.addButton(QMessageBox::Ok);
        break;
    }
    box.setDefaultButton(qobject_cast<QPushButton*>(yes));
    // With three custom buttons A, B and C the answers are 1, 0 and 2, and Escape counts as C.
    if (request.buttons == AlertButtons::Custom && request.customButtons.size() > 2)
        box.setEscapeButton(box.buttons().value(2));
    box.exec();
    if (box.clickedButton() == yes)
        return 1;
    const bool third = request.buttons == AlertButtons::Custom && request.customButtons.size() > 2 &&
        box.clickedButton() == box.buttons().value(2);
    return third ? 2 : 0;
}

void ScriptedAlertPresenter::queueAnswer(int answer)
{
    std::lock_guard lock(m_mutex);
    m_answers.push_back(answer);
}

int ScriptedAlertPresenter::present(const AlertRequest& request)
{
    // The lock covers both recording and answering, so concurrent requests take answers in the
    // order they are recorded. With 0 and 2 queued and a default of 1, three calls answer 0, 2 and
    // 1.
    std::lock_guard lock(m_mutex);
    m_shown.push_back(request);
    if (m_answers.empty())
        return m_defaultAnswer;
    const int answer = m_answers.front();
    m_answers.pop_front();
    return answer;
}

std::vector<AlertRequest> ScriptedAlertPresenter::shown() const
{
    std::lock_guard lock(m_mutex);
    return m_shown;
}

std::shared_ptr<AlertPresenter> CurrentAlertPresenter()
{
    std::lock_guard lock(presenterMutex());
    return presenterSlot();
}

void SetAlertPresenter(std::shared_ptr<AlertPresenter> presenter)
{
    std::lock_guard lock(presenterMutex());
    // The replaced presenter may be destroyed here with the mutex still held, so its destructor
    // must not call CurrentAlertPresenter or SetAlertPresenter.
    presenterSlot() = presenter ? std::move(presenter) : std::make_shared<QtAlertPresenter>();
}

} // namespace platform
