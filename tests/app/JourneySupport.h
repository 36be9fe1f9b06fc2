// What the journeys share: a fresh home for the program, its start inside the
// test's process, the answering of modal windows, and a user's gestures on
// the program's windows.
#pragma once

#include "app/ProgramDriver.h"
#include "support/TempDir.h"

#include <QPointF>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

class QAbstractButton;
class QComboBox;
class QMenu;
class QWidget;

namespace pictureview {
class mfpPicView;
}

namespace dialogs {
class mfpSavePDFDlog;
class mfpSavePCDlog_MEM;
} // namespace dialogs

namespace journey {

namespace fs = std::filesystem;
using app::driver::onNextModal;
using app::driver::settle;
using app::driver::waitUntil;

class Journey : public ::testing::Test {
protected:
    // A fresh home with its XDG folders and My Box, and SANE's test scanner.
    void SetUp() override;

    // Starts the program with `arguments` and runs `journey` inside it once
    // its main menu is up (reached from the simplified window, which the
    // test scanner opens first, through its mode button, unless
    // `m_keepSimplifiedWindow`); the program then quits as the user would end it.
    void run(const std::function<void()>& journey, const std::vector<std::string>& arguments = {"orvello"});

    fs::path home() const { return m_home.path(); }

    // Answers every modal window that comes up while the journey runs:
    // `answer` acts on it and says whether it knew the window; an unknown one
    // is recorded and closed, so the journey never hangs on it.
    void answerModals(std::function<bool(QWidget*)> answer);

    // "title:label|label|…" of every modal window answered so far.
    QStringList m_modals;
    // The journey begins on the simplified window.
    bool m_keepSimplifiedWindow = false;

private:
    QTimer m_answerer;
    std::function<bool(QWidget*)> m_answer;
    QPointer<QWidget> m_lastAnswered;
    orvello::test::TempDir m_home;
};

// Delivers the events already posted and those they post in turn: what a
// gesture sets off at once. Whatever comes later is waited for by its condition.
void deliverPendingEvents();

// A click at `at`, in the widget's coordinates, and the events it sets off.
void userClick(QWidget* widget, QPointF at);

// A click on a button once it is shown and enabled.
void userClick(QAbstractButton* button);

// Press, release, then the second press as a double click, and its release:
// what a user's double click delivers.
void userDoubleClick(QWidget* widget, QPoint at);

// The main menu's mode buttons turn on when the mouse moves over them.
void userHover(QWidget* widget);

// The simplified window's mode button, when that window is up: the main menu comes.
void userOpenMainMenu();

// The default button of a dialog: OK, Save, …
bool pressDefaultButton(QWidget* window);

// In a scan-settings dialog: picks `resolution` in its shown list of
// resolutions and presses the default button; false when no shown list has it.
bool chooseResolutionAndAccept(QWidget* window, int resolution);

QWidget* browserWindow();

// The running program's save-as-PDF and memory-card save dialogs, the ones
// its picture view asks; null while it is not connected.
dialogs::mfpSavePDFDlog* savePDFDialog();
dialogs::mfpSavePCDlog_MEM* cardSaveDialog();

// The program's text for the string table's `key`.
QString localizedText(const char* key);

// The thumbnail grid the browser shows now.
pictureview::mfpPicView* shownGrid();

// The middle of picture `index`'s check box, in the grid widget's coordinates.
QPointF checkBoxOf(pictureview::mfpPicView& grid, int index);

// Opens the task panel's group with the icon `iconName` and clicks its sub-task `tag`.
void chooseTask(const QString& iconName, int tag);

// The files under `folder`, at any depth, whose names match `pattern`.
QStringList filesIn(const fs::path& folder, const QString& pattern);

// The main menu's browse side, then its button `index` (0 My Box, 1 folder, 2 history).
void openBrowseButton(int index);

// Waits until the shown grid holds `count` pictures and every one is drawn.
pictureview::mfpPicView* waitForDrawnGrid(int count);

// `count` plain JPEGs "Trip_<i>.jpg" of different colours.
void writePictures(const fs::path& folder, int count);

// Opens the pop-up menu `combo` with a click and clicks its item `index`.
void userChoose(QComboBox* combo, int index);

// Checks the first picture of `grid` unless one is checked, and saves it as
// JPEG through the task panel; the journey's modal answer presses Save and
// notes the dialog's folder in `saveFolder`. Answers the JPEG written there,
// empty when there is not exactly one.
QString saveCheckedAsJpeg(pictureview::mfpPicView& grid, const QString& saveFolder);

} // namespace journey

namespace scanning::modes {
class mfpPicViewControl_BOOK;
}

namespace journey {

// The main menu's first scan button, then the browser's Scan button: one
// flatbed page in grid and strip, checked. Null (and a failure) when the
// page does not arrive.
scanning::modes::mfpPicViewControl_BOOK* scanOneCheckedFlatbedPage();

// Checks every picture of `grid` with its check box, as a user does.
void checkAll(pictureview::mfpPicView& grid);

// The question whether unsaved scans may go, which ending the program asks
// after pages that were mailed or not saved: OK. False for other windows.
bool answersUnsavedPagesQuestion(QWidget* window);

// The sheet a save or mail run shows while it writes: left to the run.
bool isProgressSheet(QWidget* window);

// The program's alerts come up as the windows a user sees and answers; on
// the offscreen platform the program would otherwise answer them itself,
// unseen. Until the returned guard goes.
std::shared_ptr<void> showAlertsAsWindows();

// The program's menu, Quit: every window closes, and the program ends once
// its questions are answered.
void userQuit();

// Whether every item of the main menu's menus, but those of `except`, takes clicks.
bool mainMenuItemsEnabled(const QMenu* except = nullptr);

} // namespace journey

namespace journey {

// A file dialog answered with `path` typed into its name field and Return;
// false when `window` is no file dialog.
bool userChooseInFileDialog(QWidget* window, const QString& path);

} // namespace journey

namespace journey {

// A window opened from inside an answer (a dialog's own options sheet) comes
// up while the answerer's timer waits in that answer: the next modal window
// that is not `busy` (being answered) gets `answer`, and is closed when
// `answer` does not know it.
void answerNextWindowOver(std::function<bool(QWidget*)> answer, std::function<bool(QWidget*)> busy);

// The first widget of type T in `window` whose text is `text`, or null.
template <typename T> T* widgetWithText(QWidget* window, const QString& text)
{
    for (T* widget : window->findChildren<T*>())
        if (widget->text() == text)
            return widget;
    return nullptr;
}

// The PDF options: "searchable" ticked, then OK. False for other windows.
bool answerSearchablePdfOptions(QWidget* window);

// The first name field of `window` that takes text: clicked, all of it
// selected and `name` typed over it.
void userTypeName(QWidget* window, const QString& name);

// The one PDF under `folder` whose name begins with `name`, once `qpdf
// --check` finds it sound; empty while there is none, or more than one.
QString completePdfIn(const QString& folder, const QString& name);

} // namespace journey

namespace oneclick::settings {
class TaskSettingsWindow;
}

namespace journey {

// The main menu's one-click side, then its task button `index` (on the test
// scanner 0 Save, 1 Copy, 2 Print, 3 Mail): the task settings window once it
// shows; null (and a failure) when it does not open.
oneclick::settings::TaskSettingsWindow* openTaskSettings(int index);

// The lowest resolution of the window's scan pane keeps a task's scan quick.
void chooseLowestResolution(oneclick::settings::TaskSettingsWindow& window);

} // namespace journey
