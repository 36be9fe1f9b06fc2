// A one-click task's settings as a user keeps them: chosen in the task
// settings window, applied, and shown again after the program restarts;
// dropped on Cancel; and a mail application added through the list of the
// Mail task kept in the preferences.
#include "JourneySupport.h"

#include "app/AppDelegate.h"
#include "oneclick/TaskRecords.h"
#include "oneclick/settings/TaskSettingsWindow.h"
#include "platform/foundation/StringTable.h"
#include "platform/setora/PreferenceManager.h"
#include "uikit/AnimButton.h"
#include "uikit/MMButton.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

namespace journey {
namespace {

using oneclick::settings::TaskSettingsWindow;

// The name field of the window: clicked, emptied and `name` typed.
void typeTaskName(TaskSettingsWindow* window, const QString& name)
{
    // The combo has to be editable: lineEdit() is null for a QComboBox that is not.
    QLineEdit* field = window->nameCombo()->lineEdit();
    userClick(field, QRectF(field->rect()).center());
    // Ctrl+A selects the old name, so the first typed character replaces it. Without it the new
    // text would be inserted into the old name where the click put the cursor.
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(field, name);
}

// The three choices the first test compares as a whole, held as displayed text, so they can
// outlive the window they were read from.
struct ShownSettings {
    QString resolution;
    QString kind;
    QString name;
    friend bool operator==(const ShownSettings&, const ShownSettings&) = default;
};

// Reads the texts now on display, applied or not; the caller decides by the moment of the call
// which state it gets.
ShownSettings shown(TaskSettingsWindow* window)
{
    return {window->resolutionPopup()->currentText(), window->kindPopup()->currentText(),
        window->nameCombo()->currentText()};
}

// Looks the list up afresh at each call, so the tests can wait for it to come and to go: null
// before it opens, and null again once it is closed or hidden.
QDialog* mailerList()
{
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top->objectName() == QLatin1String("mailerSelect") && top->isVisible())
            return qobject_cast<QDialog*>(top);
    }
    return nullptr;
}

// Both runs share the fixture's one home, so the second start finds what the first one stored.
TEST_F(Journey, TaskSettingsAreKeptOnApplyShownAfterARestartAndDroppedOnCancel)
{
    // Declared outside both runs because the second compares against what the first one read.
    ShownSettings applied;
    run([&] {
        TaskSettingsWindow* window = openTaskSettings(0);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->height(), 688);
        EXPECT_TRUE(window->applicationArea()->isVisible());
        QComboBox* resolutions = window->resolutionPopup();
        ASSERT_GT(resolutions->count(), 1);
        // Picks an entry that differs from the current one: index 0 goes to 1, any other goes to
        // 0. The count check above ensures that index 1 exists.
        userChoose(resolutions, resolutions->currentIndex() == 0 ? 1 : 0);
        QComboBox* kinds = window->kindPopup();
        ASSERT_GT(kinds->count(), 1);
        userChoose(kinds, kinds->currentIndex() == 0 ? 1 : 0);
        typeTaskName(window, QStringLiteral("Trip"));
        // Read after the last change and before the window closes, so it holds exactly what Apply
        // is about to store.
        applied = shown(window);
        EXPECT_EQ(applied.name, QStringLiteral("Trip"));
        userClick(window->applyButton());
        // Cancel after Apply closes the window and must leave the applied values alone.
        userClick(window->cancelButton());
        EXPECT_TRUE(waitUntil([window] { return !window->isVisible(); }, 2000));
    });
    run([&] {
        TaskSettingsWindow* window = openTaskSettings(0);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(shown(window), applied) << "what was applied is shown after the restart";
        EXPECT_EQ(window->nameCombo()->itemText(0), QStringLiteral("Trip")) << "the name heads the recent names";
        QComboBox* resolutions = window->resolutionPopup();
        // Moves away from the applied resolution: with four entries, index 1 goes to 3, and index
        // 3 goes to 0. Had the choice stayed the same, the check after Cancel would prove nothing
        // about it.
        userChoose(resolutions, resolutions->count() - 1 == resolutions->currentIndex() ? 0 : resolutions->count() - 1);
        typeTaskName(window, QStringLiteral("Other"));
        userClick(window->cancelButton());
        EXPECT_TRUE(waitUntil([window] { return !window->isVisible(); }, 2000));
        // Fetches the window again rather than using the closed one, so that the settings are read
        // as a new opening shows them.
        window = openTaskSettings(0);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(shown(window), applied) << "Cancel keeps the stored settings";
        userClick(window->cancelButton());
    });
}

TEST_F(Journey, AMailApplicationAddedThroughTheListIsKept)
{
    const QString entry = QString::fromStdString((home() / "standin-mail.desktop").string());
    {
        // The inner block ends the QFile's life, which closes and flushes the entry before the
        // program is asked to read it.
        QFile file(entry);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[Desktop Entry]\nType=Application\nName=Stand-in Mail\nExec=true %U\n");
    }
    // Set before the run, since the file dialog comes up in the middle of it. The entry's path is
    // typed there; for other modal windows the helper returns false.
    answerModals([&](QWidget* window) { return userChooseInFileDialog(window, entry); });
    run([&] {
        TaskSettingsWindow* window = openTaskSettings(3);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->height(), 669);
        QComboBox* mailers = window->applicationPopup();
        ASSERT_TRUE(mailers->isVisible());
        // The last item is no mail application but the way to the list, so its index follows from
        // the count.
        userChoose(mailers, mailers->count() - 1);
        ASSERT_TRUE(waitUntil([] { return mailerList() != nullptr; }, 3000)) << "the last item opens the list";
        QDialog* list = mailerList();
        EXPECT_FALSE(window->acceptsLeftMouseEvent()) << "the settings window waits for the list";
        auto* add = widgetWithText<QPushButton>(list, platform::LocalizedString("IDS_MAIL_ADD_4"));
        ASSERT_NE(add, nullptr);
        userClick(add);
        auto* table = list->findChild<QListWidget*>();
        // Two rows are the new application at row 0 and the none entry after it.
        ASSERT_TRUE(waitUntil([table] { return table->count() == 2; }, 5000)) << "added before the none entry";
        EXPECT_EQ(table->item(0)->text(), QStringLiteral("Stand-in Mail"));
        // visualItemRect() answers in the viewport's coordinates, so the click goes to the
        // viewport and not to the list widget itself.
        userClick(table->viewport(), QRectF(table->visualItemRect(table->item(0))).center());
        // Takes the box's first button as OK, and checks that it is enabled once a row has been
        // picked.
        QAbstractButton* ok = list->findChild<QDialogButtonBox*>()->buttons().first();
        ASSERT_TRUE(ok->isEnabled());
        userClick(ok);
        EXPECT_TRUE(waitUntil([] { return mailerList() == nullptr; }, 2000));
        EXPECT_TRUE(window->acceptsLeftMouseEvent());
        EXPECT_EQ(mailers->currentText(), QStringLiteral("Stand-in Mail"));
        userClick(window->applyButton());
        // Reads the stored preference itself, so the check does not rest on what the window
        // displays.
        const oneclick::MailerList kept = oneclick::MailerListFromStored(
            platform::PreferenceManager::sharedManager()->prefObjectForKey(oneclick::MailerListKey()));
        // One record against the two rows on display: the none entry is not stored.
        ASSERT_EQ(kept.size(), 1U);
        EXPECT_EQ(kept[0].path, entry);
        EXPECT_TRUE(kept[0].deletable);
        userClick(window->cancelButton());
    });
}

// The Copy task's Page Setup opens the print manager's page setup as a sheet
// on the task settings window.
TEST_F(Journey, TheCopyTasksPageSetupOpensThePrintersPageSetup)
{
    // These outlive both lambdas, which share them by reference: the run fills in the window, the
    // modal answer compares with it and reports back.
    QWidget* settingsWindow = nullptr;
    bool pageSetupShown = false;
    bool onTheSettingsWindow = false;
    answerModals([&](QWidget* modal) {
        if (modal->objectName() != QLatin1String("PageSetupDialog"))
            return false;
        pageSetupShown = true;
        // The sheet's parent may be a widget inside the settings window, so both sides are
        // compared by their top-level window.
        onTheSettingsWindow = modal->parentWidget() && modal->parentWidget()->window() == settingsWindow;
        qobject_cast<QDialog*>(modal)->reject();
        return true;
    });
    run([&] {
        TaskSettingsWindow* window = openTaskSettings(1);
        ASSERT_NE(window, nullptr);
        // Must be set before Page Setup is clicked, because the answer compares the sheet's parent
        // with it.
        settingsWindow = window->window();
        auto* pageSetup = widgetWithText<QPushButton>(window, platform::LocalizedString("IDS_ONECLICK_DLG_MSG_85"));
        ASSERT_NE(pageSetup, nullptr);
        ASSERT_TRUE(pageSetup->isVisible());
        userClick(pageSetup);
        EXPECT_TRUE(waitUntil([&] { return pageSetupShown; }, 5000));
        EXPECT_TRUE(onTheSettingsWindow);
        userClick(window->cancelButton());
    });
}

} // namespace
} // namespace journey
