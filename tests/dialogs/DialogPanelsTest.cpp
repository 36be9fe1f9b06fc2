/*
 * Runs the real dialog panels modally and plays the user through timers. Because mStartDialog and
 * runModalRelativeTo block until their panel ends, the presses have to be queued beforehand and
 * fire inside the panel's own event loop. The checks after the call then look at the returned code
 * and at the state the panel was left in.
 */
#include "DialogsFixture.h"

#include "dialogs/mfpPDFSettingDlogDelegate.h"
#include "dialogs/mfpSavePCDlog.h"
#include "dialogs/mfpSavePCDlog_MEM.h"
#include "dialogs/mfpSelectMailApplDlogDelegate.h"

#include <QApplication>
#include <QFileDialog>
#include <QKeyEvent>
#include <QPushButton>
#include <QTimer>
#include <vector>

using namespace dialogs;

namespace {

// Presses the button titled `title` of the top modal panel once it is up.
void pressLater(const QString& title, std::function<void()> then = {})
{
    // A zero timer fires only when an event loop runs, which here is the loop of the modal panel
    // started next. Both arguments are copied because the caller has returned by then.
    QTimer::singleShot(0, [title, then] {
        QWidget* panel = QApplication::activeModalWidget();
        ASSERT_NE(panel, nullptr);
        for (QPushButton* button : panel->findChildren<QPushButton*>()) {
            if (button->text() == title && button->isVisible()) {
                // Runs before the click, since a click that opens another modal panel does not
                // return until that panel is closed.
                if (then)
                    then();
                button->click();
                return;
            }
        }
        ADD_FAILURE() << "no button " << title.toStdString();
        // Without this the modal loop would never end and the test would hang instead of failing.
        QMetaObject::invokeMethod(panel, "reject");
    });
}

} // namespace

using DialogPanelsTest = DialogsFixture;

TEST_F(DialogPanelsTest, TheSavePanelRunsModallyAndIsHiddenOnReturn)
{
    auto* save = mfpSavePCDlog::shared();
    const std::vector<int> kinds {0, 3};
    save->mInitDlog(QStringLiteral("IMG"), root(), 2, kinds, 0, false, false, 1, 0, nullptr, QStringLiteral("Save"));
    pressLater(text("IDS_SAVEPDF_MSG_21"));
    EXPECT_EQ(save->mStartDialog(), 1);
    ASSERT_NE(save->panel(), nullptr);
    EXPECT_FALSE(save->panel()->isVisible());
    EXPECT_EQ(save->panel()->windowTitle(), QStringLiteral("Save"));

    // The panel is started a second time without another mInitDlog.
    QTimer::singleShot(0, [] { QApplication::activeModalWidget()->close(); });
    EXPECT_EQ(save->mStartDialog(), 0) << "closing the panel is Cancel";
}

TEST_F(DialogPanelsTest, OptionsRunOverTheirParentPanel)
{
    auto* save = mfpSavePCDlog::shared();
    auto* options = mfpPDFSettingDlogDelegate::shared();
    options->directionDetectionAvailable = [] { return false; };
    const std::vector<int> kinds {0, 3};
    save->mInitDlog(QStringLiteral("IMG"), root(), 2, kinds, 3, false, false, 1, 0, nullptr, QStringLiteral("Save"));
    QWidget* optionsParent = nullptr;
    // The press for the options panel is queued just before the click that opens it. Its parent
    // and modality are read in the inner callback, while the panel is still running.
    pressLater(text("IDS_ONECLICK_DLG_MSG_80"), [&] {
        pressLater(text("IDS_PDF1_MSG_12"), [&] {
            optionsParent = options->panel()->parentWidget();
            EXPECT_EQ(options->panel()->windowModality(), Qt::WindowModal);
        });
    });
    // The extra timer places this press behind the one meant for the options panel, which has to
    // end first so that the save panel is the active modal one again.
    QTimer::singleShot(0, [&] { pressLater(text("IDS_KEEP1_MSG_20")); });
    EXPECT_EQ(save->mStartDialog(), 0);
    EXPECT_EQ(optionsParent, save->panel());
    EXPECT_FALSE(options->panel()->isVisible());
}

TEST_F(DialogPanelsTest, TheListEditorShowsItsNames)
{
    auto* editor = mfpSelectMailApplDlogDelegate::shared();
    platform::MailApplList list;
    // Puts one entry in the list, which the row count at the end relies on.
    ASSERT_EQ(
        launcher->addMailApplInfoByFS(&list, platform::FSSpec::fromPath(desktop.script("mutt"))), platform::noErr);
    editor->mInitDialog(&list, 1);
    pressLater(text("IDS_READ1_MSG_41"));
    EXPECT_EQ(editor->runModalRelativeTo(nullptr), 1);
    EXPECT_EQ(editor->numberOfRowsInTableView(), 1);
}

// The card's save panel has no text field: its folder button takes the focus
// first, and Return must still save rather than open the folder chooser.
TEST_F(DialogPanelsTest, ReturnSavesInTheCardsSavePanel)
{
    auto* save = &pictureViewDialogs->saveCard;
    save->mInitDlog(root(), false, false);
    // Return once the panel is up and one of its controls has the focus.
    std::function<void(int)> pressReturn = [&pressReturn](int triesLeft) {
        QWidget* panel = QApplication::activeModalWidget();
        QWidget* focus = panel ? panel->focusWidget() : nullptr;
        // Focus may arrive some time after the panel opens, so this polls every 20 ms. With 50
        // tries that is about one second, well before the two-second fallback below.
        if (!focus && triesLeft > 0) {
            QTimer::singleShot(20, [&pressReturn, triesLeft] { pressReturn(triesLeft - 1); });
            return;
        }
        ASSERT_NE(focus, nullptr) << "a control of the panel has the focus";
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(focus, &press);
    };
    QTimer::singleShot(0, [&pressReturn] { pressReturn(50); });
    // Reached only when Return did not end the panel.
    QObject watch;
    bool chooserOpened = false;
    // The context object cancels this timer when the test ends, so the callback cannot write to a
    // local that is gone.
    QTimer::singleShot(2000, &watch, [&chooserOpened] {
        if (auto* chooser = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
            chooserOpened = true;
            chooser->reject();
        }
        // Deferred so that a rejected chooser can unwind first; only then is the save panel the
        // active modal widget again.
        QTimer::singleShot(0, [] {
            if (QWidget* panel = QApplication::activeModalWidget())
                QMetaObject::invokeMethod(panel, "reject");
        });
    });
    EXPECT_EQ(save->mStartDialog(nullptr), 1);
    EXPECT_FALSE(chooserOpened);
}
