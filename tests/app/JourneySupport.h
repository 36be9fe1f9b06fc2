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
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>

class QAbstractButton;
class QWidget;

namespace pictureview {
class mfpPicView;
}

namespace journey {

namespace fs = std::filesystem;
using app::driver::onNextModal;
using app::driver::settle;
using app::driver::waitUntil;

class Journey : public ::testing::Test {
protected:
    // A fresh home with its XDG folders and My Box, and SANE's test scanner.
    void SetUp() override;

    // Starts the program and runs `journey` inside it once its main menu is
    // up; the program then quits as the user would end it.
    void run(const std::function<void()>& journey);

    fs::path home() const { return m_home.path(); }

    // Answers every modal window that comes up while the journey runs:
    // `answer` acts on it and says whether it knew the window; an unknown one
    // is recorded and closed, so the journey never hangs on it.
    void answerModals(std::function<bool(QWidget*)> answer);

    // "title:label|label|…" of every modal window answered so far.
    QStringList m_modals;

private:
    QTimer m_answerer;
    std::function<bool(QWidget*)> m_answer;
    QPointer<QWidget> m_lastAnswered;
    orvello::test::TempDir m_home;
};

// A click at `at`, in the widget's coordinates, and the events it sets off.
void userClick(QWidget* widget, QPointF at);

// A click on a button once it is shown and enabled.
void userClick(QAbstractButton* button);

// Press, release, then the second press as a double click, and its release:
// what a user's double click delivers.
void userDoubleClick(QWidget* widget, QPoint at);

// The main menu's mode buttons turn on when the mouse moves over them.
void userHover(QWidget* widget);

// The default button of a dialog: OK, Save, …
bool pressDefaultButton(QWidget* window);

QWidget* browserWindow();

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

} // namespace journey

class QComboBox;

namespace journey {

// Opens the pop-up of `box` with a click and picks entry `index` with the
// arrow keys and Return, as a user does from the keyboard.
void userChoose(QComboBox* box, int index);

} // namespace journey
