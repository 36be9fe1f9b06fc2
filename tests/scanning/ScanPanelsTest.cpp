/*
 * Runs the scan dialogs on real Qt widgets, to check that the panels show what the dialogs hold
 * and pass user actions back. LoadScanDialogs creates the dialogs under an owner object and
 * publishes them in the global slots, where the tests pick them up. Since mStart blocks until the
 * panel closes, a zero-delay timer is queued first and works the widgets once the panel's event
 * loop is running.
 */
#include "ScanDialogFixture.h"

#include "core/settings/MFPGlobal.h"
#include "scanning/ADFDirectionDlog.h"
#include "scanning/LoadScanDialogs.h"
#include "scanning/ScanDlog.h"
#include "scanning/ScanSizeDlog.h"
#include "uikit/PanelBuilder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

using namespace scanning;

namespace {

class ScanPanels : public ScanDialogFixture {
protected:
    void SetUp() override
    {
        ScanDialogFixture::SetUp();
        LoadScanDialogs(&owner, direction);
    }
    // Declared before the owner so that it is destroyed after it; the dialogs that were given this
    // object go first, together with their owner.
    mfpScanADFDirectionDlogDelegate direction;
    QObject owner;
};

// Returns the first button with this exact text, or null if there is none, so callers check the
// result before clicking.
QPushButton* buttonTitled(QWidget* panel, const QString& title)
{
    for (auto* button : panel->findChildren<QPushButton*>()) {
        if (button->text() == title)
            return button;
    }
    return nullptr;
}

} // namespace

TEST_F(ScanPanels, EverySlotIsFilledAndClearedWithItsOwner)
{
    auto& g = core::gMFPGlobal;
    for (QObject* slot :
        {g.sharedScanDlog, g.sharedScanDlogADF, g.sharedScanDlogFILM, g.sharedScanSizeDlog, g.sharedScanADFDuplexDlog})
        EXPECT_NE(slot, nullptr);
    {
        // The second load replaces the published dialogs. When its owner dies the slot becomes
        // null and doesn't return to the first set, which still exists.
        QObject other;
        mfpScanADFDirectionDlogDelegate otherDirection;
        LoadScanDialogs(&other, otherDirection);
    }
    EXPECT_EQ(g.sharedScanDlog, nullptr);
}

TEST_F(ScanPanels, TheFlatbedPanelMirrorsTheDialogAndPassesTheUsersChoices)
{
    auto* dialog = qobject_cast<mfpScanDlogDelegate*>(core::gMFPGlobal.sharedScanDlog);
    ASSERT_NE(dialog, nullptr);
    auto* panel = dialog->window();
    ASSERT_NE(panel, nullptr);
    core::ScanPref pref = filledRecord(0, platform::kContextBrowser);
    // Set inside the timer callback. It fails the test if the tilt box was not found, since the
    // loop alone would then check nothing.
    bool checked = false;
    QTimer::singleShot(0, panel, [&] {
        // The type pop-up lists the dialog's items; choosing one runs the dialog's action.
        QComboBox* type = panel->findChildren<QComboBox*>().value(0);
        ASSERT_NE(type, nullptr);
        EXPECT_EQ(type->count(), dialog->mScanSheetKindPop.count());
        // The widgets are told apart by their order in the panel, type first and size second, so a
        // changed layout would break these lookups.
        QComboBox* size = panel->findChildren<QComboBox*>().value(1);
        const int stitch = dialog->mScanSizePop.indexOf(18);
        size->setCurrentIndex(stitch);
        // Setting the index in code doesn't emit activated, which Qt sends for user choices only,
        // so the test emits it to run the dialog's action.
        Q_EMIT size->activated(stitch);
        // The stitch size turned tilt correction off and disabled its box.
        for (auto* box : panel->findChildren<QCheckBox*>()) {
            if (box->text() == dialog->mTiltCorrectCB.title) {
                EXPECT_FALSE(box->isEnabled());
                checked = true;
            }
        }
        QPushButton* ok = buttonTitled(panel, dialog->okTitle.text);
        ASSERT_NE(ok, nullptr);
        ok->click();
    });
    EXPECT_EQ(dialog->mStart(0, &pref, platform::kContextBrowser, false), 1);
    EXPECT_TRUE(checked);
    EXPECT_EQ(pref.typeInfo[0].sheetSize, 18);
    EXPECT_EQ(pref.typeInfo[0].nowMerge, 1);
}

TEST_F(ScanPanels, TheSizePanelRefusesTypingAndClosesOnCancel)
{
    auto* dialog = qobject_cast<mfpScanSizeDlogDelegate*>(core::gMFPGlobal.sharedScanSizeDlog);
    ASSERT_NE(dialog, nullptr);
    QWidget* panel = dialog->window();
    QTimer::singleShot(0, panel, [&] {
        QLineEdit* width = panel->findChildren<QLineEdit*>().value(0);
        ASSERT_NE(width, nullptr);
        EXPECT_TRUE(width->inputMethodHints() & Qt::ImhFormattedNumbersOnly);
        width->setFocus();
        width->selectAll();
        // The text is selected, so accepted input would replace it. Two decimal points make no
        // number, so the whole insertion is refused and 210.0 stays.
        width->insert(QStringLiteral("1.2.3"));
        EXPECT_EQ(width->text(), QStringLiteral("210.0"));
        QPushButton* cancel = buttonTitled(panel, dialog->cancelTitle.text);
        ASSERT_NE(cancel, nullptr);
        cancel->click();
    });
    // The order is top, left, bottom, right in tenths of a millimetre, so the width comes from the
    // last value: 2100 is shown as 210.0.
    const platform::Rect a4 {0, 0, 2970, 2100};
    EXPECT_EQ(dialog->mStartDlogR(nullptr, 0, &a4, 0, 0, 0, 0), 0);
}
