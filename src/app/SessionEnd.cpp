/*
 * Answers Qt's commit-data request at the end of a desktop session: the session manager is wrapped
 * in a SessionEndRequest, unsaved scans are asked about or given up, and the manager is then
 * released whatever the outcome.
 */
#include "app/SessionEnd.h"

#include "app/AppController.h"
#include "pictureview/mfpPicViewManage.h"

#include <QGuiApplication>
#include <QSessionManager>

namespace core {
namespace {

class QtSessionEndRequest : public SessionEndRequest {
public:
    explicit QtSessionEndRequest(QSessionManager& manager)
        : m_manager(manager)
    {
    }
    bool allowsInteraction() override { return m_manager.allowsInteraction(); }
    void cancel() override { m_manager.cancel(); }

private:
    QSessionManager& m_manager;
};

} // namespace

void CommitDataAtSessionEnd(mfpAppDelegate& controller, SessionEndRequest& request)
{
    if (!pictureview::mfpPicViewManage::shared().mHasUnsavedScans())
        return;
    if (request.allowsInteraction()) {
        if (!controller.mApplCanQuit()) {
            // Returning here keeps the scans: a refused quit must not reach the discarding call
            // below, which an accepted question and a denied interaction both do.
            request.cancel();
            return;
        }
    }
    controller.mQuitDiscardingScans();
}

void TakePartInSessionEnd(QGuiApplication& application, mfpAppDelegate& controller)
{
    QObject::connect(
        &application, &QGuiApplication::commitDataRequest, &controller, [&controller](QSessionManager& manager) {
            QtSessionEndRequest request(manager);
            CommitDataAtSessionEnd(controller, request);
            manager.release();
        });
}

} // namespace core
