/*
 * Puts questions to a server on a local socket and checks when the answer is yes. Each question is
 * one line of JSON, and so is the reply. A yes takes three things together: the expected message
 * name, an asking process recorded as the push-scan copy, and a callback that agrees. The callback
 * notes every folder it is asked about, so a test can tell its refusal from one given without
 * asking it.
 */
#include "core/launch/ProcessInfo.h"
#include "platform/foundation/PrivateFolder.h"
#include "scanning/media/PushScanQuestionServer.h"
#include "support/TempDir.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QLocalSocket>
#include <QTest>
#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

using scanning::media::PushScanQuestionServer;

QByteArray question(const QString& name, const QString& folder)
{
    const QJsonObject message {{QStringLiteral("name"), name},
        {QStringLiteral("object"), QStringLiteral("ORVNotificationObjectName")},
        {QStringLiteral("userInfo"), QJsonObject {{QStringLiteral("ORVSavePathForPushScan"), folder}}}};
    // Compact JSON contains no line breaks, so the added one marks the end of the message.
    return QJsonDocument(message).toJson(QJsonDocument::Compact) + '\n';
}

// The UI copy's server in a private runtime folder; this test process plays
// the push-scan copy when it is recorded as one.
class PushScanQuestion : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::filesystem::create_directories(root.path() / "run");
        std::filesystem::permissions(root.path() / "run", std::filesystem::perms::owner_all);
        // Has to be set before RuntimeFolder() is called, so that the socket path falls inside the
        // temporary folder.
        setenv("XDG_RUNTIME_DIR", (root.path() / "run").c_str(), 1);
        socketPath = QString::fromStdString((platform::RuntimeFolder() / "ui.sock").string());
        ASSERT_TRUE(server.listen(socketPath));
    }

    // Sends one line and answers the reply's "ORVNotificationReplyKey".
    QString ask(const QByteArray& line)
    {
        QLocalSocket client;
        client.connectToServer(socketPath);
        // The failure texts differ from each other and from YES and NO, so a failed comparison
        // shows how far the exchange got.
        if (!client.waitForConnected(2000))
            return QStringLiteral("no connection");
        client.write(line);
        client.flush();
        // Waits with the event loop running, because a server living in this same thread can
        // answer only while events are handled.
        if (!QTest::qWaitFor([&] { return client.canReadLine(); }, 5000))
            return QStringLiteral("no reply");
        const QJsonObject reply = QJsonDocument::fromJson(client.readLine()).object();
        EXPECT_EQ(reply.value(QStringLiteral("name")).toString(), QStringLiteral("ORVNotificationReplyName"));
        return reply.value(QStringLiteral("userInfo"))
            .toObject()
            .value(QStringLiteral("ORVNotificationReplyKey"))
            .toString();
    }

    orvello::test::TempDir root;
    QString socketPath;
    QStringList asked;
    bool answerYes = true;
    // Declared after asked and answerYes, which its callback uses, and therefore destroyed before
    // them.
    PushScanQuestionServer server {[this](const QString& folder) {
        asked.push_back(folder);
        return answerYes;
    }};
};

TEST_F(PushScanQuestion, TheRecordedPushScanCopyGetsTheFoldersAnswer)
{
    // Kind 1 records this process as the push-scan copy.
    core::mfp_Util_OverwritePID_INFO(std::int32_t(::getpid()), 1);
    EXPECT_EQ(ask(question(QStringLiteral("ORVNotificationName"), QStringLiteral("/tmp"))), QStringLiteral("YES"));
    EXPECT_EQ(asked, QStringList {QStringLiteral("/tmp")});
    answerYes = false;
    EXPECT_EQ(ask(question(QStringLiteral("ORVNotificationName"), QStringLiteral("/tmp"))), QStringLiteral("NO"));
    // Another message is not the question.
    EXPECT_EQ(ask(question(QStringLiteral("SomethingElse"), QStringLiteral("/tmp"))), QStringLiteral("NO"));
    // Two questions out of three: the message with the other name was answered without calling the
    // callback.
    EXPECT_EQ(asked.size(), 2);
}

TEST_F(PushScanQuestion, AProcessNotRecordedAsThePushScanCopyIsAnsweredNo)
{
    // This process is recorded as the user-interface copy only.
    core::mfp_Util_OverwritePID_INFO(std::int32_t(::getpid()), 0);
    EXPECT_EQ(ask(question(QStringLiteral("ORVNotificationName"), QStringLiteral("/tmp"))), QStringLiteral("NO"));
    // The callback would have said yes, so the NO came from the process record alone.
    EXPECT_TRUE(asked.isEmpty());
}

} // namespace
