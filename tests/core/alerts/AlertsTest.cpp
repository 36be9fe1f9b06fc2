/*
 * Checks what the alert functions ask the presenter to show, what they answer and how they block
 * the mouse on their windows. The base fixture installs a ScriptedAlertPresenter that records
 * requests and gives a preset answer; the presenter is process-wide, so a test that needs a fresh
 * record or another answer installs a new one. State that holds only while an alert is up is read
 * from inside present() by ObservingPresenter. Unless a test writes its own string table, texts
 * given by key come out as the key itself.
 */
#include "core/alerts/Alerts.h"

#include "AlertFixture.h"
#include "core/alerts/MainWindow.h"
#include "core/alerts/MouseGate.h"
#include "core/alerts/WriteFileAlert.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/StringTable.h"
#include "support/FixedMainWindowNeighbours.h"

#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <functional>

using namespace core;
using platform::AlertButtons;
using platform::AlertRequest;
using platform::AlertWindow;

namespace {

// Stands in for the display to look at the windows while the alert is up.
class ObservingPresenter final : public platform::AlertPresenter {
public:
    explicit ObservingPresenter(std::function<void(const AlertRequest&)> observe)
        : m_observe(std::move(observe))
    {
    }
    // Runs the callback while the alert function is still waiting for its answer, so the callback
    // sees the windows as they are with the alert up. The 1 stands for the affirmative button.
    int present(const AlertRequest& request) override
    {
        m_observe(request);
        return 1;
    }

private:
    std::function<void(const AlertRequest&)> m_observe;
};

class AlertsTest : public orvello::test::AlertFixture {
protected:
    void TearDown() override
    {
        // The free-space check is shared by the whole process, so one test's stub must not reach
        // the next.
        SetFreeSpaceCheck(nullptr);
        AlertFixture::TearDown();
    }

    // Returns the one alert shown. A wrong count is reported with EXPECT, because ASSERT needs a
    // function returning void, and a default request is returned so that front() is not called on
    // an empty list.
    AlertRequest onlyAlert() const
    {
        const auto shown = m_alerts->shown();
        EXPECT_EQ(shown.size(), 1u);
        return shown.empty() ? AlertRequest {} : shown.front();
    }

    // Windows as the alert sees them while it is up.
    struct Seen {
        bool first = false;
        bool second = false;
    };
    // Runs alert under an observing presenter and tells whether each window ignored the mouse
    // meanwhile. second is null for an alert that takes one window.
    Seen gateWhileUp(QWidget* first, QWidget* second, const std::function<void()>& alert)
    {
        Seen seen;
        platform::SetAlertPresenter(std::make_shared<ObservingPresenter>([&](const AlertRequest&) {
            seen.first = IgnoresMouseEvents(first);
            seen.second = IgnoresMouseEvents(second);
        }));
        alert();
        return seen;
    }

    QWidget m_window;
    QWidget m_secondWindow;
};

TEST_F(AlertsTest, WriteFileErrorsShowTheirMessageAtTheirLevel)
{
    struct Case {
        platform::OSErr code;
        int level;
        const char* key;
        AlertWindow window;
    };
    // The level goes with the window: 2 comes with a standard alert and 0 with the warning window.
    // Both have just an OK button.
    const Case cases[] = {
        {-34, 2, "IDS_ERROR4_MSG_7", AlertWindow::Standard},
        {-54, 2, "IDS_ERROR4_MSG_3", AlertWindow::Standard},
        {-43, 0, "IDS_ERROR8_MSG_1", AlertWindow::Warning},
        {-36, 0, "IDS_ERROR1_MSG_4", AlertWindow::Warning},
    };
    for (const Case& c : cases) {
        // A fresh presenter for each case, so that onlyAlert() does not count the requests of
        // earlier cases.
        m_alerts = std::make_shared<platform::ScriptedAlertPresenter>();
        platform::SetAlertPresenter(m_alerts);
        mfp_Alert_ForWriteFile(c.code, &m_window);
        const AlertRequest shown = onlyAlert();
        EXPECT_EQ(shown.level, c.level) << c.code;
        EXPECT_EQ(shown.message, c.key) << c.code;
        EXPECT_EQ(shown.window, c.window) << c.code;
        EXPECT_EQ(shown.buttons, AlertButtons::Ok) << c.code;
        EXPECT_FALSE(IgnoresMouseEvents(&m_window)) << c.code;
    }
}

TEST_F(AlertsTest, NoErrorShowsNothingAndLeavesTheWindowAccepting)
{
    mfp_Alert_ForWriteFile(0, &m_window);
    EXPECT_TRUE(m_alerts->shown().empty());
    EXPECT_FALSE(IgnoresMouseEvents(&m_window));
}

TEST_F(AlertsTest, UnnamedWriteErrorAsksTheFreeSpace)
{
    // This code has no message of its own, so the check decides: without free space the alert uses
    // the key shown for -34, otherwise the one shown for -36 at level 0.
    SetFreeSpaceCheck([] { return false; });
    mfp_Alert_ForWriteFile(-8966);
    SetFreeSpaceCheck([] { return true; });
    mfp_Alert_ForWriteFile(-8966);
    const auto shown = m_alerts->shown();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].message, "IDS_ERROR4_MSG_7");
    EXPECT_EQ(shown[1].message, "IDS_ERROR1_MSG_4");
    EXPECT_EQ(shown[1].level, 0);
}

TEST_F(AlertsTest, WindowsIgnoreTheMouseWhileTheAlertIsUpAndAcceptItAfterwards)
{
    const std::function<void()> alerts[] = {
        [&] { mfp_Alert_StdOkAlert_ResStr(2, "IDS_ERROR4_MSG_7", {}, &m_window, &m_secondWindow); },
        [&] { mfp_Alert_StdOkAlert_NSStr(0, "Text", {}, &m_window, &m_secondWindow); },
        [&] { mfp_Alert_LongMessageOkAlert_ResStr(1, "IDS_ERROR4_MSG_7", {}, &m_window, &m_secondWindow); },
    };
    // Each alert must block both windows while it is up and undo that on return. Checking only
    // afterwards would miss an alert that never blocked them.
    for (const auto& alert : alerts) {
        const Seen seen = gateWhileUp(&m_window, &m_secondWindow, alert);
        EXPECT_TRUE(seen.first);
        EXPECT_TRUE(seen.second);
        EXPECT_FALSE(IgnoresMouseEvents(&m_window));
        EXPECT_FALSE(IgnoresMouseEvents(&m_secondWindow));
    }
    const Seen seen =
        gateWhileUp(&m_window, nullptr, [&] { mfp_Alert_StdOkCancelAlert_ResStr(1, "K", {}, &m_window); });
    EXPECT_TRUE(seen.first);
    EXPECT_FALSE(IgnoresMouseEvents(&m_window));
}

TEST_F(AlertsTest, AlertKeepsAWindowBlockedThatWasBlockedBefore)
{
    const std::function<void()> alerts[] = {
        [&] { mfp_Alert_ForWriteFile(-34, &m_window); },
        [&] { mfp_Alert_StdOkAlert_ResStr(0, "IDS_ERROR1_MSG_4", {}, &m_window); },
        [&] { mfp_Alert_StdOkCancelAlert_ResStr(2, "IDS_ERROR1_MSG_4", {}, &m_window); },
    };
    for (const auto& alert : alerts) {
        // Blocked again for each alert. The alert has to put back the state it found and not
        // simply unblock, or a window its caller made busy would take clicks too early.
        SetIgnoresMouseEvents(&m_window, true);
        alert();
        EXPECT_TRUE(IgnoresMouseEvents(&m_window));
    }
}

TEST_F(AlertsTest, SecondWindowIsLeftAloneWhenTheFirstWasAlreadyBlocked)
{
    SetIgnoresMouseEvents(&m_window, true);
    // When the first window is already blocked the second is not touched either, so it keeps
    // accepting the mouse even while the alert is up.
    const Seen seen = gateWhileUp(&m_window, &m_secondWindow,
        [&] { mfp_Alert_StdOkAlert_ResStr(2, "IDS_ERROR4_MSG_7", {}, &m_window, &m_secondWindow); });
    EXPECT_TRUE(seen.first);
    EXPECT_FALSE(seen.second);
    EXPECT_TRUE(IgnoresMouseEvents(&m_window));
    EXPECT_FALSE(IgnoresMouseEvents(&m_secondWindow));
}

TEST_F(AlertsTest, MainWindowBusyDuringWorkStaysBusyAfterAnAlert)
{
    orvello::test::FixedMainWindowNeighbours neighbours;
    MFPMainWindow window(MFPMainWindow::Kind::Full, neighbours);
    auto* button = new QPushButton("Scan", &window);
    new QVBoxLayout(&window);
    window.layout()->addWidget(button);
    window.show();
    int clicks = 0;
    QObject::connect(button, &QPushButton::clicked, [&] { ++clicks; });

    window.setAcceptsLeftMouseEvent(false);
    // Two different alert functions run, because either could lift the busy state on its way out.
    // The click then goes to a child button, which shows that the block covers the window's
    // contents too.
    mfp_Alert_ForWriteFile(-34, &window);
    mfp_Alert_StdOkAlert_ResStr(0, "IDS_ERROR1_MSG_4", {}, &window);
    EXPECT_FALSE(window.isAcceptsLeftMouseEvent());
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(clicks, 0);
}

TEST_F(AlertsTest, LevelZeroOkAlertShowsOnlyTheFirstTextInTheWarningWindow)
{
    // At level 0 the second text is dropped; it is neither joined to the first nor kept as detail.
    mfp_Alert_StdOkAlert_ResStr(0, "IDS_ERROR1_MSG_4", "IDS_ERROR4_MSG_7");
    const AlertRequest shown = onlyAlert();
    EXPECT_EQ(shown.window, AlertWindow::Warning);
    EXPECT_FALSE(shown.longMessage);
    EXPECT_EQ(shown.message, "IDS_ERROR1_MSG_4");
    EXPECT_TRUE(shown.detail.isEmpty());
}

TEST_F(AlertsTest, OtherLevelsShowAStandardAlertWithTheSecondTextAsExplanation)
{
    mfp_Alert_StdOkAlert_NSStr(2, "First", "Second");
    const AlertRequest shown = onlyAlert();
    EXPECT_EQ(shown.window, AlertWindow::Standard);
    EXPECT_EQ(shown.level, 2);
    EXPECT_EQ(shown.message, "First");
    EXPECT_EQ(shown.detail, "Second");
    // An alert with one button still passes its title, from the same key as the first button of
    // the OK and Cancel alerts.
    EXPECT_EQ(shown.customButtons, QStringList {"IDS_READ1_MSG_41"});
}

TEST_F(AlertsTest, LongMessageUsesTheLongWarningWindowOnlyAtLevelZero)
{
    mfp_Alert_LongMessageOkAlert_ResStr(0, "IDS_ERROR1_MSG_4");
    mfp_Alert_LongMessageOkAlert_ResStr(1, "IDS_ERROR1_MSG_4");
    const auto shown = m_alerts->shown();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].window, AlertWindow::Warning);
    EXPECT_TRUE(shown[0].longMessage);
    EXPECT_EQ(shown[1].window, AlertWindow::Standard);
}

TEST_F(AlertsTest, TwoButtonAndLengthPrefixedAlertsShowAStopAlertAtLevelZero)
{
    // Unlike mfp_Alert_StdOkAlert_ResStr, these two do not switch to the warning window at level
    // 0.
    mfp_Alert_StdOkCancelAlert_ResStr(0, "IDS_ERROR1_MSG_4");
    mfp_Alert_StdOkAlert_PStr(0, platform::Str255("Stop"));
    const auto shown = m_alerts->shown();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].window, AlertWindow::Standard);
    EXPECT_EQ(shown[0].buttons, AlertButtons::OkCancel);
    EXPECT_EQ(shown[0].level, 0);
    EXPECT_EQ(shown[1].window, AlertWindow::Standard);
    EXPECT_EQ(shown[1].buttons, AlertButtons::Ok);
}

TEST_F(AlertsTest, TwoButtonKindsAnswerOneOnlyForTheAffirmativeButton)
{
    struct Case {
        const char* name;
        std::function<AlertAnswer()> call;
        AlertButtons buttons;
        QStringList titles;
    };
    // Titles are listed with the affirmative button first. The calls are stored and not run here,
    // since the presenter that answers them is installed later, once per case and answer.
    const Case cases[] = {
        {"OkCancel key", [] { return mfp_Alert_StdOkCancelAlert_ResStr(1, "K"); }, AlertButtons::OkCancel,
            {"IDS_READ1_MSG_41", "IDS_READ1_MSG_42"}},
        {"OkCancel text", [] { return mfp_Alert_StdOkCancelAlert_NSStr(1, "T"); }, AlertButtons::OkCancel,
            {"IDS_READ1_MSG_41", "IDS_READ1_MSG_42"}},
        {"OkCancel pstr", [] { return mfp_Alert_StdOkCancelAlert_PStr(1, "T"); }, AlertButtons::OkCancel,
            {"IDS_READ1_MSG_41", "IDS_READ1_MSG_42"}},
        {"YesNo key", [] { return mfp_Alert_StdYesNoAlert_ResStr(2, "K"); }, AlertButtons::YesNo,
            {"STR_ALERT_YES", "STR_ALERT_NO"}},
        {"YesNo pstr", [] { return mfp_Alert_StdYesNoAlert_PStr(2, "T"); }, AlertButtons::YesNo,
            {"STR_ALERT_YES", "STR_ALERT_NO"}},
        {"Custom key", [] { return mfp_Alert_CustomOkCabcelAlert_ResStr(1, "K", {}, "Replace", "Keep"); },
            AlertButtons::Custom, {"Replace", "Keep"}},
        {"Custom pstr", [] { return mfp_Alert_CustomOkCabcelAlert_PStr(1, "T", {}, "Replace", "Keep"); },
            AlertButtons::Custom, {"Replace", "Keep"}},
        {"OkCancel sheet", [] { return mfp_Alert_StdOkCancelAlertSheet_NSStr(nullptr, 1, "T"); },
            AlertButtons::OkCancel, {"IDS_READ1_MSG_41", "IDS_READ1_MSG_42"}},
    };
    for (const Case& c : cases) {
        // Both answers are tried, so a function that returned a constant would fail.
        for (const int answer : {1, 0}) {
            m_alerts = std::make_shared<platform::ScriptedAlertPresenter>(answer);
            platform::SetAlertPresenter(m_alerts);
            EXPECT_EQ(c.call(), answer) << c.name;
            const AlertRequest shown = onlyAlert();
            EXPECT_EQ(shown.buttons, c.buttons) << c.name;
            EXPECT_EQ(shown.customButtons, c.titles) << c.name;
        }
    }
}

TEST_F(AlertsTest, LevelsOutsideTheRangeShowNothingAndAnswerZero)
{
    // The presenter from SetUp would answer 1, so a 0 shows that it was not asked. 4, 7 and -1 lie
    // outside the range, and the window passed to the last call must not stay blocked.
    EXPECT_EQ(mfp_Alert_StdOkCancelAlertSheet_NSStr(&m_window, 4, "Text"), 0);
    mfp_Alert_StdOkAlertSheet_ResStr(&m_window, 4, "K");
    EXPECT_EQ(mfp_Alert_StdOkCancelAlert_NSStr(4, "Text"), 0);
    EXPECT_EQ(mfp_Alert_StdYesNoAlert_NSStr(-1, "Text"), 0);
    mfp_Alert_StdOkAlert_NSStr(7, "Text", {}, &m_window);
    EXPECT_TRUE(m_alerts->shown().empty());
    EXPECT_FALSE(IgnoresMouseEvents(&m_window));
}

TEST_F(AlertsTest, SheetShowsItsMessageUnchangedOnItsWindow)
{
    // The percent sequences would be altered if the text were used as a format string. The
    // explanation is dropped for this sheet.
    mfp_Alert_StdOkAlertSheet_NSStr(&m_window, 1, "100% done, %s %d %@", "never shown");
    const AlertRequest shown = onlyAlert();
    EXPECT_EQ(shown.message, "100% done, %s %d %@");
    EXPECT_TRUE(shown.detail.isEmpty());
    EXPECT_EQ(shown.sheetParent, &m_window);
    EXPECT_EQ(shown.title, " ");
}

TEST_F(AlertsTest, YesNoTextIsCutToTheLengthPrefixedLimitOnACharacterBoundary)
{
    const QString longText = QString(300, QChar(0x00E9)); // two bytes each in UTF-8
    mfp_Alert_StdYesNoAlert_NSStr(1, longText);
    const AlertRequest shown = onlyAlert();
    // 300 characters make 600 bytes, but a length byte can count no more than 255. Cutting at 255
    // would split the 128th character, so the text ends after 127 characters, at 254 bytes.
    EXPECT_EQ(shown.message.toUtf8().size(), 254);
    EXPECT_EQ(shown.message, QString(127, QChar(0x00E9)));
}

TEST_F(AlertsTest, KeysShowTheirLocalisedTextAndMissingOnesTheKey)
{
    m_resources.write("strings/Localizable/test.plist", "");
    platform::plist::writeFile(m_resources / "strings/Localizable/test.plist",
        QVariantMap {{"IDS_ERROR4_MSG_7", "The disk is full."}, {"IDS_READ1_MSG_41", "Fine"}});
    // Another reset after writing the file lets the tables pick it up. The key missing from the
    // file still falls back to itself below.
    platform::ResetStringTables();
    mfp_Alert_StdOkAlert_ResStr(2, "IDS_ERROR4_MSG_7", "IDS_NO_SUCH_TEXT");
    const AlertRequest shown = onlyAlert();
    EXPECT_EQ(shown.message, "The disk is full.");
    EXPECT_EQ(shown.detail, "IDS_NO_SUCH_TEXT");
    EXPECT_EQ(shown.customButtons, QStringList {"Fine"});
}

} // namespace
