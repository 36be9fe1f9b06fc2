/*
 * Checks two pieces of the one-click PDF flow with no user present: the sheet shown between scans
 * and the tip panels. The sheet tests start it with a callback, press its buttons or send it
 * device button codes, and compare the end codes collected in order. The panel tests install a
 * runner that answers each panel inside openTips, so the call comes back with the panels shown and
 * the flags written. The flags live in a preference file in a temporary folder.
 */
#include "oneclick/OneClickCodes.h"
#include "oneclick/settings/SFSContinueScan.h"
#include "oneclick/settings/SFSTipsDialog.h"
#include "platform/foundation/AlertPresenter.h"
#include "platform/foundation/StringTable.h"
#include "platform/setora/PreferenceManager.h"
#include "support/TempDir.h"

#include <QCheckBox>
#include <QDialog>
#include <gtest/gtest.h>

using namespace oneclick;
using orvello::test::TempDir;

namespace {

class ContinueSheet : public ::testing::Test {
protected:
    void SetUp() override
    {
        alerts = std::make_shared<platform::ScriptedAlertPresenter>(1);
        platform::SetAlertPresenter(alerts);
    }
    // Takes this test's presenter out of the shared slot, so that it does not stay in place for
    // the next test.
    void TearDown() override { platform::SetAlertPresenter(nullptr); }

    std::shared_ptr<platform::ScriptedAlertPresenter> alerts;
    SFSContinueScan sheet;
    // What the end callback was given, in order: 1 when another scan follows, 0 when the task is
    // complete.
    std::vector<int> ends;
};

} // namespace

TEST_F(ContinueSheet, NextImageAndPanelCodeByTaskKind)
{
    struct Case {
        int kind;
        int pdfMode;
        const char* image;
    };
    // The mode is also the device button code that means "next" for that task. A kind outside the
    // known ones, here -3, gets the same image and code as kKindSave.
    for (const Case c : {Case {kKindPDF, 64, "pdf_color_32"}, Case {kKindMonoPDF, 80, "pdf_mono_32"},
             Case {kKindFavoritePDF, 96, "pdf_okini_32"}, Case {kKindSave, 112, "pdf_yomikomi_32"},
             Case {-3, 112, "pdf_yomikomi_32"}}) {
        sheet.setButtonImage(c.kind);
        EXPECT_EQ(sheet.pdfMode(), c.pdfMode) << c.kind;
        EXPECT_EQ(sheet.nextImageName(), c.image) << c.kind;
    }
    EXPECT_EQ(SFSContinueScan::getCurrentControl(), &sheet);
}

TEST_F(ContinueSheet, PanelButtonsOfAMonoPdfTask)
{
    sheet.setButtonImage(kKindMonoPDF);
    sheet.startDialog(2, [&](int code) { ends.push_back(code); });
    EXPECT_TRUE(sheet.isVisibleDialog());
    // The number given to startDialog appears in the result text.
    EXPECT_NE(sheet.resultText().indexOf(QLatin1String("2")), -1);
    // The colour button and any other device button (Copy, Mail) are refused; the sheet stays.
    for (int wrong : {64, 96, -1}) {
        sheet.sendButtonEvent(wrong);
        EXPECT_TRUE(sheet.isVisibleDialog()) << wrong;
    }
    // One alert for each of the three refused codes, and the callback has not run.
    ASSERT_EQ(alerts->shown().size(), 3u);
    EXPECT_EQ(alerts->shown()[0].message, platform::LocalizedString("IDS_DLG5_MSG_4"));
    EXPECT_TRUE(ends.empty());
    // 80 is the mode of the mono PDF task, so it ends the sheet with 1; 112 completes the task and
    // ends it with 0.
    sheet.sendButtonEvent(80);
    EXPECT_FALSE(sheet.isVisibleDialog());
    sheet.startDialog(3, [&](int code) { ends.push_back(code); });
    sheet.sendButtonEvent(112);
    EXPECT_EQ(ends, (std::vector<int> {1, 0}));
    // Nothing is taken while the sheet is down.
    sheet.sendButtonEvent(80);
    EXPECT_EQ(ends.size(), 2u);
}

TEST_F(ContinueSheet, ButtonsEndTheSheet)
{
    sheet.startDialog(1, [&](int code) { ends.push_back(code); });
    sheet.nextButton();
    sheet.startDialog(1, [&](int code) { ends.push_back(code); });
    sheet.completeButton();
    sheet.completeButton(); // ended already
    EXPECT_EQ(ends, (std::vector<int> {1, 0}));
}

namespace {

class TipsPanels : public ::testing::Test {
protected:
    // Records which panels were shown; each is closed by OK, after ticking its box with `tick`.
    void play(bool tick = false)
    {
        // Ticking has to come before OK, because OK is what stores the box.
        tips.setPanelRunner([this, tick](QDialog& panel) {
            shown.push_back(panel.objectName());
            if (tick)
                panel.findChild<QCheckBox*>(QStringLiteral("dontShowAgain"))->setChecked(true);
            // The two panels have separate OK handlers, so the runner tells them apart by address.
            if (&panel == tips.tipsPanel())
                tips.ok();
            else
                tips.ok_favorite();
        });
    }
    int stored(const char* key) const { return prefs.prefObjectForKey(QLatin1String(key)).toInt(); }

    TempDir dir;
    // Declared after dir and before tips: the file lies in dir, and tips is built on prefs.
    platform::PreferenceManager prefs {dir / "prefs.plist"};
    SFSTipsDialog tips {prefs};
    std::vector<QString> shown;
};

} // namespace

TEST_F(TipsPanels, WhichPanelsShowByButtonAndStoredFlags)
{
    struct Case {
        int showTips;
        int showFavorite;
        int button;
        std::vector<QString> panels;
    };
    const QString tipsPanel = QStringLiteral("pdfTipsPanel"), favorite = QStringLiteral("favoriteTipsPanel");
    // A stored 1 means the panel is no longer wanted. The favourite panel also needs button 2, so
    // {0, 0, 1} shows the first panel alone and {1, 0, 2} the favourite alone.
    for (const Case& c :
        {Case {0, 0, 2, {tipsPanel, favorite}}, Case {0, 0, 0, {tipsPanel}}, Case {0, 0, 1, {tipsPanel}},
            Case {1, 0, 2, {favorite}}, Case {0, 1, 2, {tipsPanel}}, Case {1, 1, 2, {}}}) {
        prefs.setPrefObject(c.showTips, QStringLiteral("ShowTipsDialog"));
        prefs.setPrefObject(c.showFavorite, QStringLiteral("ShowFavoriteTipsDialog"));
        shown.clear();
        play();
        tips.openTips(c.button);
        EXPECT_EQ(shown, c.panels) << c.showTips << c.showFavorite << c.button;
    }
}

TEST_F(TipsPanels, TheBoxReachesThePreferencesOnlyThroughOkAndResetClearsIt)
{
    play(true);
    tips.openTips(2);
    EXPECT_EQ(stored("ShowTipsDialog"), 1);
    EXPECT_EQ(stored("ShowFavoriteTipsDialog"), 1);
    shown.clear();
    // The ticking runner is still installed; nothing is recorded because both flags are now 1.
    tips.openTips(2);
    EXPECT_TRUE(shown.empty());
    tips.resetSFSTipDlgOpenState();
    tips.resetSFSFavoriteTipDlgOpenState();
    EXPECT_EQ(stored("ShowTipsDialog"), 0);
    EXPECT_EQ(stored("ShowFavoriteTipsDialog"), 0);
    // Without the tick this time, so the panels come back purely because the two resets cleared
    // their flags.
    play(false);
    tips.openTips(2);
    EXPECT_EQ(shown.size(), 2u);
}
