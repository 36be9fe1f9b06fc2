// The push-scan run: the scan type of the request's document kind, the
// folder it scans into, and how it hands the folder to the user-interface
// copy: a real second process of this executable plays that copy.
#include "ScanActionFixture.h"
#include "core/launch/CopyChannel.h"
#include "core/launch/ProcessInfo.h"
#include "core/settings/MFPGlobal.h"
#include "platform/foundation/AlertPresenter.h"
#include "platform/foundation/PrivateFolder.h"
#include "platform/foundation/StringTable.h"
#include "scanning/action/ScanActionScanner.h"
#include "scanning/media/PushScanQuestionServer.h"
#include "scanning/pushscan/mfpPushScanController.h"
#include "support/TempDir.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTest>
#include <gtest/gtest.h>
#include <unistd.h>

using scanning::pushscan::mfpPushScanController;

namespace {

// These two variables carry the case from startStandIn to the child process: the answer to give,
// and the file to create once it listens.
const char* const kStandInAnswer = "ORVELLO_TEST_STANDIN_ANSWER";
const char* const kStandInReady = "ORVELLO_TEST_STANDIN_READY";

// Fixture for a push-scan run with its own runtime folder, a recording scanner and scripted
// alerts. Started copies are only recorded in m_started; where a test needs a running
// user-interface copy, startStandIn launches a real one.
class PushScan : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::filesystem::create_directories(m_home / "run");
        std::filesystem::permissions(m_home / "run", std::filesystem::perms::owner_all);
        qputenv("XDG_RUNTIME_DIR", QByteArray::fromStdString((m_home / "run").string()));
        qputenv("ORVELLO_RESOURCE_DIR", ORVELLO_RESOURCE_DIR);
        // The tables are reset after the resource folder changes, here and in TearDown, so that
        // texts are not kept from another folder.
        platform::ResetStringTables();
        ASSERT_EQ(platform::EnsurePrivateSharedFolder(platform::RuntimeFolder()), platform::noErr);
        m_alerts = std::make_shared<platform::ScriptedAlertPresenter>(1);
        platform::SetAlertPresenter(m_alerts);
        // Takes the place of launching a program: the arguments are recorded and success is
        // reported. It captures this, so TearDown has to remove it before the fixture goes.
        mfpPushScanController::setCopyStarter([this](const QStringList& arguments) {
            m_started.push_back(arguments);
            return true;
        });
        core::gMFPGlobal.pushScanDocType = 0;
        core::gMFPGlobal.pushScanOperationID = 0;
    }
    void TearDown() override
    {
        stopStandIn();
        mfpPushScanController::setCopyStarter(nullptr);
        // The patience and the tick intervals are static and outlive the fixture, so the values
        // that single tests shorten to 500 and 1 are put back for the tests that follow.
        mfpPushScanController::setReplyPatience(30000);
        core::mfpLaunchAPPController::setTickIntervals(100, 500);
        platform::SetAlertPresenter(nullptr);
        qunsetenv("ORVELLO_RESOURCE_DIR");
        platform::ResetStringTables();
    }

    // Builds a run wired to the fixture's members by pointer, so the run must be destroyed before
    // the fixture; the tests hold it in a local. Each runFinished signal adds one to m_finished.
    std::unique_ptr<mfpPushScanController> makeRun(core::PushScanPref pref = {})
    {
        scanning::action::ScanActionNeighbours neighbours;
        neighbours.scanner = &m_scanner;
        neighbours.host = &m_host;
        neighbours.launchController = &m_launch;
        neighbours.oneClickSettings = &m_taskSettings;
        auto run = std::make_unique<mfpPushScanController>(pref, neighbours);
        QObject::connect(run.get(), &mfpPushScanController::runFinished, [this] { ++m_finished; });
        return run;
    }

    // Starts this executable as the user-interface copy answering `answer`
    // ("YES", "NO", or "SILENT" for no answer at all), recorded in its slot.
    void startStandIn(const QString& answer)
    {
        const auto ready = m_home / "ready";
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(kStandInAnswer, answer);
        environment.insert(kStandInReady, QString::fromStdString(ready.string()));
        m_standIn.setProcessEnvironment(environment);
        m_standIn.setProcessChannelMode(QProcess::ForwardedChannels);
        m_standIn.start(QCoreApplication::applicationFilePath(),
            {"--gtest_filter=PushScanStandIn.DISABLED_AnswersAsTheUserInterfaceCopy",
                "--gtest_also_run_disabled_tests"});
        ASSERT_TRUE(m_standIn.waitForStarted());
        // The child creates this file only after its server listens, so a question asked after
        // this wait finds someone at the socket.
        ASSERT_TRUE(QTest::qWaitFor([&] { return std::filesystem::exists(ready); }, 30000));
    }
    void stopStandIn()
    {
        // The child would otherwise sleep for two minutes. Waiting for its end also leaves
        // m_standIn ready to be started again for the next case.
        if (m_standIn.state() != QProcess::NotRunning) {
            m_standIn.kill();
            m_standIn.waitForFinished();
        }
    }

    QStringList alertTexts() const
    {
        QStringList texts;
        for (const auto& request : m_alerts->shown())
            texts << request.message;
        return texts;
    }

    orvello::test::TempDir m_home;
    std::shared_ptr<platform::ScriptedAlertPresenter> m_alerts;
    scanning::action::RecordingScanActionScanner m_scanner;
    orvello::test::TestHost m_host;
    core::mfpLaunchAPPController m_launchController;
    // Constructed from m_launchController, which therefore has to be declared above it.
    core::ProgramLaunchLink m_launch {m_launchController};
    orvello::test::ClosedTaskSettings m_taskSettings;
    // One argument list for each copy the run asked to start; empty means that a running copy was
    // asked instead.
    std::vector<QStringList> m_started;
    int m_finished = 0;
    QProcess m_standIn;
};

} // namespace

// Not run by itself: the user-interface copy the tests above start.
TEST(PushScanStandIn, DISABLED_AnswersAsTheUserInterfaceCopy)
{
    const QString answer = qEnvironmentVariable(kStandInAnswer);
    // The child records itself in slot 0, that of the user-interface copy; the tests put their own
    // process in slot 1.
    core::mfp_Util_OverwritePID_INFO(std::int32_t(::getpid()), 0);
    scanning::media::PushScanQuestionServer server([&](const QString&) { return answer == "YES"; });
    // Declared outside the branch so that the silent server lives on through the long wait at the
    // end.
    std::shared_ptr<core::CopyChannelServer> silent;
    if (answer == "SILENT") {
        silent = core::CopyChannelServer::shared(core::RoleSocketPath(true));
        ASSERT_TRUE(silent);
        // Takes the question and never answers.
        silent->addHandler("ORVNotificationName", [](const core::CopyMessage&, pid_t) {
            // Far longer than the 500 ms of patience set for the silent case, so the run that asks
            // gives up first.
            QTest::qWait(60000);
            return std::optional<core::CopyMessage>();
        });
    } else {
        ASSERT_TRUE(server.listen(QString::fromStdString(core::RoleSocketPath(true).string())));
    }
    // Only the existence of the file counts, and it must come after the server is set up, since
    // the parent asks as soon as it sees it.
    QFile ready(qEnvironmentVariable(kStandInReady));
    ASSERT_TRUE(ready.open(QIODevice::WriteOnly));
    ready.close();
    // Runs the event loop so that questions are served. The parent normally kills the process; the
    // limit ends it if the parent has gone.
    QTest::qWait(120000);
}

TEST_F(PushScan, TheDocumentKindChoosesFeederScanTypeAndOriginal)
{
    struct Case {
        int docType;
        std::vector<QString> calls;
        std::vector<std::vector<double>> scanType;
        std::vector<std::vector<double>> original;
        int feeder;
    };
    core::PushScanPref pref;
    auto& record = pref.pushScanInfo[0][0];
    record.scanInfo.sheetType = 3;
    record.scanInfo.typeInfo[3].filmType = 2;
    // Each row holds the document kind, the scanner calls expected in order, the arguments of the
    // first two, and the feeder type. Kind 4 is unknown: no calls, and feeder 1 is what the
    // earlier kind 3 left behind.
    const Case cases[] = {
        {0, {"SetScanType", "SetManuscriptType", "SetAutoMode"}, {{0}}, {{0}}, 0},
        {1, {"SetScanType", "SetManuscriptType", "SetAutoMode"}, {{0}}, {{1}}, 0},
        {2, {"SetScanType", "SetManuscriptType", "SetAutoMode"}, {{2}}, {{2}}, 2},
        {3, {"SetScanType", "SetManuscriptType", "SetAutoMode"}, {{1}}, {{0}}, 1},
        {4, {}, {}, {}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.docType);
        auto run = makeRun(pref);
        *run->mGetScanActionInfo() = record;
        // The feeder of an earlier choice (the feeder) stays for an unknown kind.
        core::gMFPGlobal.pushScanDocType = 3;
        // This first call sets the feeder to 1, so the 0 expected for kinds 0 and 1 proves that
        // the second call really changes it.
        run->mSetScanType();
        core::gMFPGlobal.pushScanDocType = c.docType;
        // Drops the calls made for kind 3, so that only those of the case itself are compared.
        m_scanner.clear();
        run->mSetScanType();
        EXPECT_EQ(m_scanner.names(), c.calls);
        EXPECT_EQ(m_scanner.argsOf("SetScanType"), c.scanType);
        EXPECT_EQ(m_scanner.argsOf("SetManuscriptType"), c.original);
        EXPECT_EQ(run->mGetFeederType(), c.feeder);
    }
}

TEST_F(PushScan, FilmTurnsHighSpeedCropOff)
{
    core::PushScanPref pref;
    pref.highSpeedCrop = 1;
    // Kind 1 is the counterpart: it keeps the high-speed crop of the request, while kind 2, film,
    // turns it off.
    for (const int docType : {1, 2}) {
        core::gMFPGlobal.pushScanDocType = docType;
        core::gMFPGlobal.scanTempDir.pathNSStr = QString::fromStdString(m_home.path().string());
        auto run = makeRun(pref);
        run->mLanchRaxel();
        EXPECT_EQ(run->mGetHighSpeedCrop(), docType != 2) << docType;
    }
}

// The name loses its .plist ending and is put after the prefix and a space; an empty name leaves
// the prefix alone, without the space.
TEST_F(PushScan, ThePagesGoToTheRequestsOwnFolder)
{
    EXPECT_EQ(mfpPushScanController::PushScanFolderName("ORPS.20261217093000.plist"), "PSCN_MFP ORPS.20261217093000");
    EXPECT_EQ(mfpPushScanController::PushScanFolderName(""), "PSCN_MFP");
}

TEST_F(PushScan, WithoutAUserInterfaceCopyOneIsStartedOnTheFolderAndTheRunEnds)
{
    core::mfp_Util_OverwritePID_INFO(std::int32_t(::getpid()), 1);
    auto run = makeRun();
    run->showFolderInUserInterface("/tmp/a folder/with 'quotes' and ;");
    ASSERT_EQ(m_started.size(), 1u);
    // The whole path is one element of the argument list, so spaces, quotes and the semicolon
    // arrive unchanged and need no quoting.
    EXPECT_EQ(m_started.front(), QStringList {"orvfolder:/tmp/a folder/with 'quotes' and ;"});
    EXPECT_FALSE(run->awaitingReply());
    // With no answer pending the end of the hand-off allows the run to end at once; the next mIdle
    // then reports it, and a further one does not report it again.
    run->mSetEnableTermForORV(false);
    EXPECT_TRUE(run->mGetEnableTerm());
    run->mIdle();
    EXPECT_EQ(m_finished, 1);
    run->mIdle();
    EXPECT_EQ(m_finished, 1) << "ends once";
    EXPECT_TRUE(m_alerts->shown().empty());
}

TEST_F(PushScan, TheLaunchControllersHandOffShowsTheSavedFolderInTheUserInterfaceCopy)
{
    const std::filesystem::path saved = m_home / "saved";
    std::filesystem::create_directories(saved);
    core::PushScanPref pref;
    auto& record = pref.pushScanInfo[0][0];
    record.autoSave = 1;
    record.folderSpec = platform::FSSpec::fromPath(saved);
    core::mfp_Util_OverwritePID_INFO(std::int32_t(::getpid()), 1);
    // The controller works on timer ticks, so short intervals keep the two waits below brief.
    core::mfpLaunchAPPController::setTickIntervals(1, 1);
    auto run = makeRun(pref);
    bool handedOver = false;
    m_launch.mStartFromPushScan(
        [&] { handedOver = true; }, {platform::FSSpec::fromPath(saved / "page1.jpg")}, 1, {}, core::kHandOffShowSaved);
    EXPECT_TRUE(QTest::qWaitFor([&] { return handedOver; }, 10000));
    ASSERT_EQ(m_started.size(), 1u) << "the run's folder goes to a new user-interface copy";
    EXPECT_EQ(m_started.front(), QStringList {"orvfolder:" + QString::fromStdString(saved.string())});
    // With the run destroyed, the second hand-off must still call back but must not reach the old
    // run, so m_started stays at one.
    run.reset();
    handedOver = false;
    m_launch.mStartFromPushScan(
        [&] { handedOver = true; }, {platform::FSSpec::fromPath(saved / "page1.jpg")}, 1, {}, core::kHandOffShowSaved);
    EXPECT_TRUE(QTest::qWaitFor([&] { return handedOver; }, 10000));
    EXPECT_EQ(m_started.size(), 1u) << "an ended run shows nothing";
}

TEST_F(PushScan, TheUserInterfaceCopysAnswerEndsTheRun)
{
    struct Case {
        QString answer;
        QStringList alerts;
    };
    const QString refused =
        platform::LocalizedString("IDS_ERROR15_MSG_1").arg(platform::LocalizedString("IDS_TITLE_MSG"));
    // An empty text would say nothing about which alert was shown.
    ASSERT_FALSE(refused.isEmpty());
    const Case cases[] = {
        {"YES", {}},
        {"NO", {refused}},
        {"SILENT", {platform::LocalizedString("IDS_ERROR1_MSG_4")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer.toStdString());
        // A file left by the previous case would end the wait in startStandIn before the new child
        // listens.
        std::filesystem::remove(m_home / "ready");
        startStandIn(c.answer);
        core::mfp_Util_OverwritePID_INFO(std::int32_t(::getpid()), 1);
        // The wait for an answer runs out quickly here; a silent copy does not answer at all.
        mfpPushScanController::setReplyPatience(c.answer == "SILENT" ? 500 : 30000);
        // A new presenter for each case, so that alertTexts holds only the alerts of this one.
        m_alerts = std::make_shared<platform::ScriptedAlertPresenter>(1);
        platform::SetAlertPresenter(m_alerts);
        auto run = makeRun();
        run->showFolderInUserInterface(QString::fromStdString(m_home.path().string()));
        EXPECT_TRUE(m_started.empty()) << "the running copy is asked";
        EXPECT_TRUE(run->awaitingReply());
        run->mSetEnableTermForORV(false);
        EXPECT_FALSE(run->mGetEnableTerm()) << "the hand-off's end waits for the answer";
        // 20 seconds is less than the 30 of patience, so for YES and NO only a real answer can end
        // this wait in time; the silent case ends through its 500 ms.
        EXPECT_TRUE(QTest::qWaitFor([&] { return run->mGetEnableTerm(); }, 20000));
        EXPECT_EQ(alertTexts(), c.alerts);
        stopStandIn();
        core::mfp_Util_OverwritePID_INFO(0, 1);
    }
}

// A refusal that arrives with no question pending neither raises the alert nor lets the run end.
TEST_F(PushScan, AnAnswerNobodyWaitsForChangesNothing)
{
    auto run = makeRun();
    run->mNotifiedFromUIORV("NO");
    EXPECT_FALSE(run->mGetEnableTerm());
    EXPECT_TRUE(m_alerts->shown().empty());
}
