// One-click tasks in the running program: started at once as their window
// opens, and the dialogs their settings panes ask.
#include "JourneySupport.h"

#include "app/AppDelegate.h"
#include "core/alerts/MainWindow.h"
#include "core/settings/MFPGlobal.h"
#include "oneclick/TaskRecords.h"
#include "oneclick/settings/ApplicationDropField.h"
#include "oneclick/settings/TaskSettingsWindow.h"
#include "platform/foundation/StringTable.h"
#include "platform/setora/PreferenceManager.h"
#include "uikit/AnimButton.h"
#include "uikit/MMButton.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace journey {
namespace {

using oneclick::settings::TaskSettingsWindow;

// The task settings window once it is on screen; null (and a failure) when it does not come.
TaskSettingsWindow* shownTaskWindow()
{
    // Filled in by the polled condition, so after a successful wait it holds the window that was
    // seen visible.
    TaskSettingsWindow* window = nullptr;
    const bool shown = waitUntil(
        [&window] {
            // qobject_cast gives null both for no window and for one of another class, so either
            // case just keeps the wait going.
            window = qobject_cast<TaskSettingsWindow*>(uikit::OneClickWindow::currentWindow());
            return window && window->isVisible();
        },
        5000);
    if (!shown) {
        // ADD_FAILURE records the failure and lets the function return null; gtest's ASSERT macros
        // cannot be used in a function that returns a value. Callers check for null themselves.
        ADD_FAILURE() << "the task settings window did not open";
        return nullptr;
    }
    return window;
}

// The main menu's one-click side, then its task button `index` (5 Photo 1 on the test scanner).
TaskSettingsWindow* clickTask(int index)
{
    core::MainMenuWindow* menu = core::AppDelegate::sharedAppDelegate()->window();
    // The hover has to come first: it turns the menu to its one-click side, where the task buttons
    // can be clicked.
    userHover(menu->oModeButtons[2]);
    userClick(menu->oLinkPageButtons[std::size_t(index)]);
    return shownTaskWindow();
}

// Leaves through Cancel, so whatever was not applied before is dropped.
void closeTaskWindow(TaskSettingsWindow* window)
{
    userClick(window->cancelButton());
    EXPECT_TRUE(waitUntil([window] { return !window->isVisible(); }, 2000));
}

// Recognises a window by the exact text of one of its labels, at any depth.
bool hasLabel(QWidget* window, const QString& text)
{
    for (const QLabel* label : window->findChildren<QLabel*>()) {
        if (label->text() == text)
            return true;
    }
    return false;
}

// The task window's "scan at once" box, applied, ticks the main menu's; a
// task then asks for its scan as it opens. Photo 1 has no application on
// the test's computer: the scan asks for one first, and keeps the one chosen.
TEST_F(Journey, ScanAtOnceAsksATaskWithoutApplicationForOneAndKeepsIt)
{
    const QString entry = QString::fromStdString((home() / "standin-viewer.desktop").string());
    {
        QFile file(entry);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[Desktop Entry]\nType=Application\nName=Stand-in Viewer\nExec=true %F\n");
    }
    // Held until the test ends. Without the guard the program would answer the alert itself, and
    // askedForApplication would stay false.
    const auto alertsShown = showAlertsAsWindows();
    bool askedForApplication = false;
    answerModals([&](QWidget* window) {
        // Two windows come in turn: the alert, known by its label and confirmed, then the file
        // dialog, which gets the entry's path.
        if (hasLabel(window, platform::LocalizedString("IDS_ORVEX_MSG_8"))) {
            askedForApplication = true;
            return pressDefaultButton(window);
        }
        return userChooseInFileDialog(window, entry);
    });
    run([&] {
        core::MainMenuWindow* menu = core::AppDelegate::sharedAppDelegate()->window();
        QCheckBox* atOnce = menu->oImmidiateScan_SFS;
        // The option must start off, or the first opening would already ask for a scan.
        ASSERT_FALSE(atOnce->isChecked());

        TaskSettingsWindow* window = clickTask(5);
        ASSERT_NE(window, nullptr);
        EXPECT_FALSE(askedForApplication) << "without the option the task only opens";
        EXPECT_EQ(window->applicationField()->text(), platform::LocalizedString("IDS_ONECLICK_MSG_9"));
        // Clicks near the left edge at mid-height, where the tick box sits: for a box 20 high, at
        // (8, 10). The middle of a wide check box can lie beyond its text, where QCheckBox ignores
        // clicks.
        userClick(window->immediateScanBox(), QPointF(8, window->immediateScanBox()->height() / 2.0));
        ASSERT_TRUE(window->immediateScanBox()->isChecked());
        userClick(window->applyButton());
        closeTaskWindow(window);
        EXPECT_TRUE(atOnce->isChecked()) << "applied, the option is the main menu's";

        window = clickTask(5);
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(waitUntil([&] { return askedForApplication; }, 5000)) << "Scan asks for the application";
        EXPECT_TRUE(waitUntil([window] { return window->applicationField()->text() == "Stand-in Viewer"; }, 5000));
        // The window may have gone by itself by now, and Cancel can be clicked only while it is
        // shown.
        if (window->isVisible())
            closeTaskWindow(window);

        // Turned off again so that the third opening does not scan, and the flag is cleared so
        // that it speaks for that opening alone. The application then shown must come from the
        // stored settings.
        userClick(atOnce);
        ASSERT_FALSE(atOnce->isChecked());
        askedForApplication = false;
        window = clickTask(5);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->applicationField()->text(), QStringLiteral("Stand-in Viewer"))
            << "the scan stored the application chosen for it";
        EXPECT_FALSE(askedForApplication);
        closeTaskWindow(window);
    });
}

// The quality pop-up of the JPEG quality dialog; null for other windows.
QComboBox* jpegQualityPopup(QWidget* window)
{
    // Knows the pop-up by its content, three items with a given first text, so that other combo
    // boxes are passed over.
    for (QComboBox* popup : window->findChildren<QComboBox*>()) {
        if (popup->count() == 3 && popup->itemText(0) == platform::LocalizedString("IDS_JPEG1_MSG_5"))
            return popup;
    }
    return nullptr;
}

// The Save task's scan pane asks for a custom size, its save pane's settings
// button for the JPEG quality; both are kept on Apply, and Defaults brings
// back the model's size.
TEST_F(Journey, TaskPanesAskForTheCustomSizeAndTheJpegQualityAndDefaultsBringBackTheModelsSize)
{
    bool sizeAsked = false;
    // -1 means that no quality dialog has been seen; otherwise the index it showed on opening,
    // before any choice.
    int qualityShown = -1;
    int qualityToChoose = -1; // -1: Cancel
    answerModals([&](QWidget* window) {
        if (window->windowTitle() == platform::LocalizedString("IDS_SIZE1_MSG_1")) {
            const QList<QLineEdit*> fields = window->findChildren<QLineEdit*>();
            // Guards the two indexed accesses below; returning false has the window closed as an
            // unknown one.
            if (fields.size() < 2)
                return false;
            sizeAsked = true;
            // Types 100 into the first field and 150 into the second, selecting the old text first
            // so that it is replaced.
            for (const auto& [field, value] : {std::pair {fields[0], "100"}, std::pair {fields[1], "150"}}) {
                userClick(field, QRectF(field->rect()).center());
                QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
                QTest::keyClicks(field, QString::fromLatin1(value));
            }
            return pressDefaultButton(window);
        }
        if (QComboBox* quality = jpegQualityPopup(window)) {
            qualityShown = quality->currentIndex();
            // Returning false leaves the dialog to be closed without a choice, but its index has
            // been noted above.
            if (qualityToChoose < 0)
                return false;
            userChoose(quality, qualityToChoose);
            return pressDefaultButton(window);
        }
        return false;
    });
    run([&] {
        TaskSettingsWindow* window = clickTask(0);
        ASSERT_NE(window, nullptr);
        QComboBox* sizes = window->sizePopup();
        // Read before anything is changed: in a fresh home this is the size that Defaults must
        // bring back at the end.
        const QString modelSize = sizes->currentText();
        const int custom = sizes->count() - 1;
        // The custom entry is the last one, and its title changes with the rectangle, so the old
        // title is kept for comparison.
        const QString customBefore = sizes->itemText(custom);
        userChoose(sizes, custom);
        EXPECT_TRUE(waitUntil([&] { return sizeAsked; }, 5000)) << "the custom size asks for its rectangle";
        EXPECT_EQ(sizes->currentIndex(), custom);
        EXPECT_NE(sizes->itemText(custom), customBefore) << "titled with the rectangle typed";
        const QString customTitle = sizes->currentText();

        // JPEG is offered in colour and grey.
        QComboBox* colours = window->colorPopup();
        // With this colour mode shown, the list of kinds may lack JPEG, so another mode is chosen
        // before the kinds are searched.
        if (colours->currentText() == platform::LocalizedString("IDS_ONECLICK_DLG_MSG_24"))
            userChoose(colours, colours->currentIndex() == 0 ? 1 : 0);
        QComboBox* kinds = window->kindPopup();
        // findText() gives -1 when no item has the text, which the next check catches.
        const int jpeg = kinds->findText(platform::LocalizedString("IDS_DLG6_MSG_2"));
        ASSERT_GE(jpeg, 0);
        if (kinds->currentIndex() != jpeg)
            userChoose(kinds, jpeg);
        ASSERT_TRUE(window->saveSettingsButton()->isEnabled());
        // Set before the click, because the modal answer reads it while the dialog is open.
        qualityToChoose = 0;
        userClick(window->saveSettingsButton());
        EXPECT_TRUE(waitUntil([&] { return qualityShown >= 0; }, 5000)) << "JPEG's settings are its quality";
        // The quality must not start at index 0, or finding 0 after reopening would not show that
        // the choice was kept.
        EXPECT_NE(qualityShown, 0);
        userClick(window->applyButton());
        closeTaskWindow(window);

        window = clickTask(0);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->sizePopup()->currentText(), customTitle) << "the custom size is kept";
        // Cleared so that the wait below sees the new dialog and not the value left from the first
        // one; the -1 that follows makes the answer look without choosing.
        qualityShown = -1;
        qualityToChoose = -1;
        userClick(window->saveSettingsButton());
        EXPECT_TRUE(waitUntil([&] { return qualityShown >= 0; }, 5000));
        EXPECT_EQ(qualityShown, 0) << "the quality chosen is kept";

        // Defaults acts on the open window at once, so the size is checked without Apply, and
        // closing then drops the change.
        userClick(window->defaultButton());
        EXPECT_EQ(window->sizePopup()->currentText(), modelSize) << "Defaults brings back the model's size";
        closeTaskWindow(window);
    });
}

} // namespace
} // namespace journey
