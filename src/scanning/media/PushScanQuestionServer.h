#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <sys/types.h>

namespace core {
class CopyChannelServer;
}

namespace scanning::media {

// The user-interface copy's side of the push-scan question: the push-scan
// copy connects to "ui.sock" in the private runtime folder and sends one
// line, a JSON object {"name": "ORVNotificationName", "object":
// "ORVNotificationObjectName", "userInfo": {"ORVSavePathForPushScan": path}};
// the answer is one line {"name": "ORVNotificationReplyName", "object":
// "ORVNotificationReplyObjectName", "userInfo": {"ORVNotificationReplyKey":
// "YES" or "NO"}}. Only the recorded push-scan copy of this program, run by
// this user, is asked; anything else is answered "NO".
class PushScanQuestionServer : public QObject {
    Q_OBJECT
public:
    // `question` answers whether the browser now shows the folder.
    explicit PushScanQuestionServer(std::function<bool(const QString& folder)> question, QObject* parent = nullptr);
    ~PushScanQuestionServer() override;

    // Listens on `socketPath` in a private folder of ours (made when
    // missing; a stale socket file there is replaced), beside whatever else
    // this copy answers there.
    bool listen(const QString& socketPath);
    void close();

    // Whether a connected peer is the recorded push-scan copy.
    static bool isPushScanCopy(pid_t peer);
    // The answer to one message line from a trusted peer.
    QByteArray answer(const QByteArray& line) const;

private:
    std::function<bool(const QString&)> m_question;
    std::shared_ptr<core::CopyChannelServer> m_server;
    int m_handler = 0;
};

} // namespace scanning::media
