#include "core/alerts/ProgramAlertPresenter.h"

#include "core/alerts/WarningWindow.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <atomic>
#include <vector>

namespace core {
namespace {

std::atomic<bool> gDismissed {false};

// The alerts waiting for an answer, innermost last (main thread only).
std::vector<QPointer<QDialog>>& openAlerts()
{
    static std::vector<QPointer<QDialog>> alerts;
    return alerts;
}

// Runs `dialog` until it is answered or dismissed.
void runAlert(QDialog& dialog)
{
    openAlerts().emplace_back(&dialog);
    dialog.exec();
    openAlerts().pop_back();
}

// A plain alert (level 3) shows the informational icon: on the desktop an
// alert without any icon looks broken, not plain.
QMessageBox::Icon standardIcon(int level)
{
    switch (level) {
    case 0: return QMessageBox::Critical;
    case 2: return QMessageBox::Warning;
    default: return QMessageBox::Information;
    }
}

// Sheets have the critical panel for level 0 and the informational one
// otherwise (the plain panel of level 2 too, as for standard alerts).
QMessageBox::Icon sheetIcon(int level)
{
    return level == 0 ? QMessageBox::Critical : QMessageBox::Information;
}

QString buttonTitle(const platform::AlertRequest& request, int index, const QString& fallback)
{
    return index < request.customButtons.size() ? request.customButtons[index] : fallback;
}

int showWarningWindow(const platform::AlertRequest& request)
{
    WarningWindow window(request.longMessage ? WarningWindow::Kind::Long : WarningWindow::Kind::Short);
    window.setMessage(request.message);
    // The window comes to the front with the program once its loop runs.
    QTimer::singleShot(0, &window, [&window] {
        window.raise();
        window.activateWindow();
    });
    runAlert(window);
    return window.result() == QDialog::Rejected && gDismissed ? 0 : 1;
}

int showMessageBox(const platform::AlertRequest& request)
{
    const bool sheet = request.sheetParent != nullptr;
    QMessageBox box(request.sheetParent);
    box.setIcon(sheet ? sheetIcon(request.level) : standardIcon(request.level));
    box.setWindowTitle(request.title.isEmpty() ? QApplication::applicationName() : request.title);
    box.setTextFormat(Qt::PlainText);
    box.setText(request.message);
    if (!request.detail.isEmpty())
        box.setInformativeText(request.detail);
    if (sheet)
        box.setWindowModality(Qt::WindowModal);

    QString yesTitle = QMessageBox::tr("OK");
    QString noTitle = QMessageBox::tr("Cancel");
    if (request.buttons == platform::AlertButtons::YesNo) {
        yesTitle = QMessageBox::tr("Yes");
        noTitle = QMessageBox::tr("No");
    }
    QPushButton* yes = box.addButton(buttonTitle(request, 0, yesTitle), QMessageBox::AcceptRole);
    if (request.buttons != platform::AlertButtons::Ok)
        box.addButton(buttonTitle(request, 1, noTitle), QMessageBox::RejectRole);
    // A third custom button is the one that leaves everything as it was.
    QPushButton* other = nullptr;
    if (request.buttons == platform::AlertButtons::Custom && request.customButtons.size() > 2) {
        other = box.addButton(request.customButtons[2], QMessageBox::RejectRole);
        box.setEscapeButton(other);
    }
    box.setDefaultButton(yes);
    runAlert(box);
    if (box.clickedButton() == yes)
        return 1;
    return other && box.clickedButton() == other ? 2 : 0;
}

} // namespace

int ProgramAlertPresenter::present(const platform::AlertRequest& request)
{
    if (gDismissed)
        return 0;
    if (request.window == platform::AlertWindow::Warning)
        return showWarningWindow(request);
    return showMessageBox(request);
}

void DismissAlerts()
{
    gDismissed = true;
    for (const QPointer<QDialog>& alert : openAlerts()) {
        if (alert)
            alert->reject();
    }
}

void ResumeAlerts()
{
    gDismissed = false;
}

std::shared_ptr<platform::AlertPresenter> AlertPresenterInUse()
{
    static const auto program = std::make_shared<ProgramAlertPresenter>();
    auto installed = platform::CurrentAlertPresenter();
    if (!installed || dynamic_cast<platform::QtAlertPresenter*>(installed.get()))
        return program;
    return installed;
}

void Active_Process()
{
    QWidget* front = QApplication::activeModalWidget();
    if (!front)
        front = QApplication::activeWindow();
    if (!front) {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (window->isVisible()) {
                front = window;
                break;
            }
        }
    }
    if (front) {
        front->raise();
        front->activateWindow();
    }
}

} // namespace core
