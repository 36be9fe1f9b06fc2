/*
 * Plays a user of the scan size dialog and checks the size it hands back. Each test gives run() a
 * function that types, switches units and presses OK or Cancel while the dialog is open;
 * afterwards the size is read with mGetScanSize. Sizes travel as rectangles in tenths of a
 * millimetre, while the fields show millimetres or inches as text. Most of the checks concern what
 * is lost or kept between the two forms.
 */
#include "ScanDialogFixture.h"

#include "core/alerts/AlertText.h"
#include "core/settings/MFPGlobal.h"
#include "scanning/ScanSizeDlog.h"

using namespace scanning;
using Field = mfpScanSizeDlogDelegate::Field;

namespace {

class SizeDialog : public ScanDialogFixture {
protected:
    int run(int unit, platform::Rect rect, std::function<void()> user)
    {
        // The runner has to be in place before the dialog starts, because it acts as the user
        // while mStartDlogR is still working. The result of mStartDlogR is 1 once an OK was
        // accepted.
        dialog.setRunner(std::move(user));
        return dialog.mStartDlogR(nullptr, unit, &rect, 0, 0, 0, 0);
    }
    // Typing goes through the dialog's text change handler, so the dialog itself decides what its
    // field keeps.
    void type(Field field, const char* text) { dialog.controlTextDidChange(field, QString::fromLatin1(text)); }

    mfpScanSizeDlogDelegate dialog;
    // The order is top, left, bottom, right, so the height comes before the width: 297.0 mm high
    // and 210.0 mm wide.
    platform::Rect a4 {0, 0, 2970, 2100};
};

} // namespace

TEST_F(SizeDialog, TypedMillimetresGiveExactTenths)
{
    EXPECT_EQ(core::gMFPGlobal.sharedScanSizeDlog, &dialog);
    struct Case {
        const char* width;
        const char* height;
        std::int16_t right;
        std::int16_t bottom;
    };
    // A value such as 210.3 has no exact binary form, so a conversion that cut off instead of
    // rounding could end a tenth short. "50." is a number still being typed and counts as 50.
    for (const Case& c : {Case {"210.0", "297.0", 2100, 2970}, {"210.3", "297.7", 2103, 2977},
             {"100", "99.9", 1000, 999}, {"50.", "60.1", 500, 601}}) {
        EXPECT_EQ(run(0, a4,
                      [&] {
                          type(Field::Width, c.width);
                          type(Field::Height, c.height);
                          dialog.ok();
                      }),
            1);
        platform::Rect result;
        dialog.mGetScanSize(result);
        EXPECT_EQ(result.right, c.right) << c.width;
        EXPECT_EQ(result.bottom, c.bottom) << c.height;
        EXPECT_EQ(result.top, 0);
        EXPECT_EQ(result.left, 0);
        EXPECT_FALSE(dialog.mGetScanSizeIsInch());
    }
}

TEST_F(SizeDialog, TextThatCannotBeANumberIsNotKept)
{
    struct Case {
        const char* typed;
        const char* kept;
    };
    run(0, a4, [&] {
        // The cases share one open dialog and depend on their order: a refused text leaves the
        // last accepted one. So "-5" leaves the empty field of the case before it, and "123456"
        // leaves "99999". The permitted range plays no part until OK.
        for (const Case& c : {Case {"12.345", "210.0"}, {"1.2.3", "210.0"}, {"12a", "210.0"}, {"12.3", "12.3"},
                 {"", ""}, {"-5", ""}, {"99999", "99999"}, {"123456", "99999"}}) {
            type(Field::Width, c.typed);
            EXPECT_EQ(dialog.mWidthTE.text, QString::fromLatin1(c.kept)) << c.typed;
        }
        dialog.cancel();
    });
}

TEST_F(SizeDialog, EmptyOrOutOfRangeEntriesAreRefusedOnOk)
{
    bool stayedOpen = false;
    EXPECT_EQ(run(0, a4,
                  [&] {
                      type(Field::Width, "");
                      dialog.ok();
                      // A refused OK puts the nearest limit into the field, moves the focus there
                      // and leaves the dialog running.
                      stayedOpen = dialog.isRunning();
                      EXPECT_EQ(dialog.mWidthTE.text, QStringLiteral("25.4")); // the smallest width
                      EXPECT_EQ(dialog.focusField, Field::Width);
                      type(Field::Height, "999");
                      dialog.ok();
                      EXPECT_EQ(dialog.mHeightTE.text, QStringLiteral("355.6")); // the largest height
                      // Both fields now hold their limits, 25.4 and 355.6, which are themselves
                      // valid, so this third OK closes the dialog.
                      dialog.ok();
                  }),
        1);
    EXPECT_TRUE(stayedOpen);
    const auto shown = alertMessages();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0], text("IDS_ERROR8_MSG_4").arg(QStringLiteral("25.4"), QStringLiteral("215.9")));
    EXPECT_EQ(shown[1], text("IDS_ERROR8_MSG_4").arg(QStringLiteral("25.4"), QStringLiteral("355.6")));
    EXPECT_EQ(alerts->shown()[0].level, 2);
}

TEST_F(SizeDialog, SwitchingUnitsWithoutEditingKeepsTheValues)
{
    // 210.3 / 25.4 is shown as 8.28 and 297.0 / 25.4 as 11.69. Turning 11.69 back would give
    // 296.9, so seeing 297.0 again shows that the dialog keeps the exact value beside the text.
    run(0, platform::Rect {0, 0, 2970, 2103}, [&] {
        dialog.mAct_TanniPop(1);
        EXPECT_EQ(dialog.mWidthTE.text, QStringLiteral("8.28"));
        EXPECT_EQ(dialog.mHeightTE.text, QStringLiteral("11.69"));
        EXPECT_TRUE(dialog.mWidthMiniMax.text.contains(QStringLiteral("1.00")));
        dialog.mAct_TanniPop(0);
        EXPECT_EQ(dialog.mWidthTE.text, QStringLiteral("210.3"));
        EXPECT_EQ(dialog.mHeightTE.text, QStringLiteral("297.0"));
        dialog.mAct_TanniPop(1);
        dialog.ok();
    });
    // The inch entries were left as shown: the exact size comes back.
    platform::Rect result;
    dialog.mGetScanSize(result);
    EXPECT_EQ(result.right, 2103);
    EXPECT_EQ(result.bottom, 2970);
    EXPECT_TRUE(dialog.mGetScanSizeIsInch());
}

TEST_F(SizeDialog, AnUntouchedInchEntryUsesTheExactValue)
{
    // The width shows 8.27 for 210.0 mm, and 8.27 inches is really 210.06 mm; an untouched field
    // must not be converted back. The edited height is converted: 10.00 x 25.4 = 254.0 mm, or 2540
    // tenths.
    run(1, a4, [&] {
        EXPECT_EQ(dialog.mWidthTE.text, QStringLiteral("8.27"));
        type(Field::Height, "10.00");
        dialog.ok();
    });
    platform::Rect result;
    dialog.mGetScanSize(result);
    EXPECT_EQ(result.right, 2100);
    EXPECT_EQ(result.bottom, 2540);
}

TEST_F(SizeDialog, TheOpenersCorrectionCheckCanKeepThePanelOpen)
{
    int asked = 0;
    // The check refuses the first time, when asked becomes 1, and agrees the second time, so the
    // first OK leaves the panel open and the second ends it.
    dialog.setCorrectionCheck([&](platform::Rect) { return ++asked > 1; });
    EXPECT_EQ(run(0, a4,
                  [&] {
                      dialog.ok();
                      EXPECT_TRUE(dialog.isRunning());
                      dialog.ok();
                  }),
        1);
    EXPECT_EQ(asked, 2);
}
