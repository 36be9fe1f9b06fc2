/*
 * Carries out one push scan from the request held in gMFPGlobal: it picks the action record and
 * folder, launches the scan and sets up the scanner. When the saved folder is to be shown, it asks
 * the running user interface copy to do so or starts a copy itself. The run ends through
 * mEnableTerm, set by the end of the hand-off, by an answer or by the reply timer, and mIdle turns
 * that into a single runFinished signal. The active state of mReplyCheckTimer marks that an answer
 * is awaited.
 */
#include "scanning/pushscan/mfpPushScanController.h"

#include "core/alerts/Alerts.h"
#include "core/launch/CopyChannel.h"
#include "core/launch/ProcessInfo.h"
#include "core/launch/ProcessRoles.h"
#include "core/settings/MFPGlobal.h"
#include "platform/foundation/StringTable.h"
#include "platform/ingesta/CIngesta.h"
#include "scanning/action/ScanActionScanner.h"

#include <QDir>
#include <QLoggingCategory>
#include <filesystem>
#include <unistd.h>

namespace scanning::pushscan {
namespace {

Q_LOGGING_CATEGORY(lcPushScan, "orvello.pushscan")

int gReplyPatience = 30000;
// When empty, core::StartOwnCopy is used instead.
std::function<bool(const QStringList&)> gCopyStarter;

// Shared by all instances: a reply is handled once.
bool gHandlingReply = false;

constexpr int kFeederFlatbed = 0;
constexpr int kFeederADF = 1;
constexpr int kFeederFilm = 2;

const QString kQuestionName = QStringLiteral("ORVNotificationName");
const QString kQuestionObject = QStringLiteral("ORVNotificationObjectName");
const QString kFolderKey = QStringLiteral("ORVSavePathForPushScan");
const QString kReplyName = QStringLiteral("ORVNotificationReplyName");
const QString kReplyObject = QStringLiteral("ORVNotificationReplyObjectName");
const QString kReplyKey = QStringLiteral("ORVNotificationReplyKey");

// An operation outside 0 to kNumPushOperations - 1 falls back to 0, so the result can index
// pushScanInfo directly.
int operationIndex()
{
    const int operation = core::gMFPGlobal.pushScanOperationID;
    return operation >= 0 && operation < core::kNumPushOperations ? operation : 0;
}

} // namespace

// The value applies from the next question on; a timer already running keeps its interval.
void mfpPushScanController::setReplyPatience(int milliseconds)
{
    gReplyPatience = milliseconds;
}

void mfpPushScanController::setCopyStarter(std::function<bool(const QStringList&)> start)
{
    gCopyStarter = std::move(start);
}

mfpPushScanController::mfpPushScanController(
    const core::PushScanPref& pushScanPref, action::ScanActionNeighbours neighbours, QObject* parent)
    : mfpScanActionController(neighbours, parent)
    , mPushScanPref(pushScanPref)
{
    // One timeout per question; a repeating timer would bring up the alert again and again.
    mReplyCheckTimer.setSingleShot(true);
    connect(&mReplyCheckTimer, &QTimer::timeout, this, [this] { mSetEnableTermForORV(true); });
    // The launch controller's callback when its hand-off ends.
    action::mfpScanActionController::mSetEnableTermForORV = [this] { mSetEnableTermForORV(false); };
    // Both callbacks capture this controller, so the destructor has to take them back.
    mN.launchController->setFolderShower([this](const QString& folder) { showFolderInUserInterface(folder); });
    mN.launchController->setSavedFolder([this] { return savedFolder(); });
}

// Stops the timer and empties the launch controller's callbacks, which would otherwise still point
// to this object if the launch controller lives on.
mfpPushScanController::~mfpPushScanController()
{
    mReplyCheckTimer.stop();
    mN.launchController->setFolderShower(nullptr);
    mN.launchController->setSavedFolder(nullptr);
}

// Drops the last six characters of the request name: ABCDEFGHIJ gives "PSCN_MFP ABCD". The lower
// limit of 0 matters for names under six characters, because left() with a negative length returns
// the whole string.
QString mfpPushScanController::PushScanFolderName(const QString& requestName)
{
    const QString base = QStringLiteral("PSCN_MFP");
    if (requestName.isEmpty())
        return base;
    return base + QLatin1Char(' ') + requestName.left(std::max<qsizetype>(0, requestName.size() - 6));
}

bool mfpPushScanController::mLanchRaxel()
{
    const int operation = operationIndex();
    const core::ScanActionInfo& record = mPushScanPref.pushScanInfo[0][std::size_t(operation)];
    // Operation 2 becomes mail and 3 opens an application; the others, including the fallback 0,
    // save.
    const int actionType = operation == 2 ? action::kActionMail
        : operation == 3                  ? action::kActionOpenApp
                                          : action::kActionSave;
    const QString requestName = QString::fromStdString(core::gMFPGlobal.pushScanRequestSpec.name);
    std::filesystem::path scanTemp = core::gMFPGlobal.scanTempDir.pathNSStr.toStdString();
    // Without a scan folder of its own, the scan uses the work folder.
    if (scanTemp.empty())
        scanTemp = core::gMFPGlobal.workDir.pathNSStr.toStdString();
    // The error code overload keeps a failed creation from throwing; the launch goes ahead
    // regardless.
    std::error_code ignored;
    std::filesystem::create_directories(scanTemp, ignored);
    const platform::FSSpec folder {scanTemp, PushScanFolderName(requestName).toStdString()};

    mOperationID = operation;
    // Document type 2 is the film case in mSetScanType, and there the stored crop setting is
    // overruled.
    mHighSpeedCrop = core::gMFPGlobal.pushScanDocType == 2 ? false : mPushScanPref.highSpeedCrop != 0;
    return mLaunchRaxel(&record.scanInfo, core::gMFPGlobal.driverName, folder, 0, actionType, record);
}

// Translates the requested document type into feeder, scan type and manuscript type. Types 0 and 1
// share the flatbed and differ in the manuscript type, which is the document type itself. An
// unknown type returns early, leaving the feeder, the scanner settings and the auto mode as they
// were.
void mfpPushScanController::mSetScanType()
{
    const int docType = core::gMFPGlobal.pushScanDocType;
    switch (docType) {
    case 0:
    case 1:
        mFeederType = kFeederFlatbed;
        scanner().SetScanType(0);
        scanner().SetManuscriptType(docType);
        break;
    case 2: {
        mFeederType = kFeederFilm;
        scanner().SetScanType(2);
        const core::ScanPref& scan = mScanActionInfo.scanInfo;
        // A sheet type outside the table falls back to entry 0, so the lookup of the film type
        // stays in range.
        const int sheet = scan.sheetType >= 0 && scan.sheetType < int(scan.typeInfo.size()) ? scan.sheetType : 0;
        scanner().SetManuscriptType(scan.typeInfo[std::size_t(sheet)].filmType);
        break;
    }
    case 3:
        mFeederType = kFeederADF;
        scanner().SetScanType(1);
        scanner().SetManuscriptType(0);
        break;
    default: return;
    }
    scanner().SetAutoMode(0);
}

void mfpPushScanController::mIdle()
{
    // Runs at each tick, before the check for the end, so saving is still monitored after the
    // signal has gone out.
    mMonitorDuringSaving();
    if (!mGetEnableTerm() || m_terminating)
        return;
    // Set before the signal, so that a tick arriving while its receivers run does not emit it
    // again.
    m_terminating = true;
    Q_EMIT runFinished();
}

// The real destination of the run comes first. Failing that, the operation's record decides,
// provided it saves automatically to a set folder, with today's folder taking its place if wanted
// and available. An empty string means there is no folder to show.
QString mfpPushScanController::savedFolder() const
{
    if (!mLRX_DestDirPathReal.isEmpty())
        return mLRX_DestDirPathReal;
    const core::ScanActionInfo& record = mPushScanPref.pushScanInfo[0][std::size_t(operationIndex())];
    if (!record.autoSave || record.folderSpec.isNone())
        return {};
    const QString folder = record.folderSpec.qpath();
    if (record.makeTodayDir && core::gMFPGlobal.todayDir.ok)
        return core::gMFPGlobal.todayDir.pathNSStr;
    return folder;
}

void mfpPushScanController::showFolderInUserInterface(const QString& folder)
{
    std::int32_t userInterface = 0, pushScan = 0;
    core::mfp_Util_ReadPID_INFO(&userInterface, &pushScan);
    const bool userInterfaceRuns = core::IsRunningCopy(userInterface);
    // Lists the push scan copies to leave out of the search: this process, and another recorded
    // one if it still runs. With this process at 600 and the user interface at 500, the list is
    // 600 and the search can find 500.
    std::vector<pid_t> known {::getpid()};
    if (pushScan != 0 && pushScan != ::getpid() && core::IsRunningCopy(pushScan))
        known.push_back(pushScan);
    const bool otherCopy = platform::CIngesta::FindSameProcessFromOutOfPSNListInAllDomains(known);
    // Both the recorded process and the search must confirm another copy. Otherwise a copy is
    // started with the folder as its argument, and since no timer runs, the end of the hand-off
    // can finish the run at once.
    if (!userInterfaceRuns || !otherCopy) {
        const QStringList arguments {QStringLiteral("orvfolder:") + folder};
        const bool started = gCopyStarter ? gCopyStarter(arguments) : core::StartOwnCopy(arguments);
        if (!started)
            qCWarning(lcPushScan).noquote() << "could not start the program on" << folder;
        return;
    }
    // The timer starts before the question is sent, because mNotifiedFromUIORV drops an answer
    // that arrives while it is not running.
    mPrepareReceptionFromORV();
    const pid_t expected = userInterface;
    core::AskCopyLater(
        core::RoleSocketPath(true),
        core::CopyMessage {kQuestionName, kQuestionObject, QJsonObject {{kFolderKey, folder}}},
        [expected](pid_t peer) { return peer == expected; }, gReplyPatience,
        [this](std::optional<core::CopyMessage> reply) {
            // Only a well-formed answer counts; otherwise the wait runs out.
            if (reply && reply->name == kReplyName && reply->object == kReplyObject)
                mNotifiedFromUIORV(reply->userInfo.value(kReplyKey).toString());
        },
        this);
}

void mfpPushScanController::mPrepareReceptionFromORV()
{
    mReplyCheckTimer.start(gReplyPatience);
}

// Accepts one answer while the timer runs; a late or repeated one is ignored. "NO" brings an
// alert, and any other text, even an empty one, ends the wait silently.
void mfpPushScanController::mNotifiedFromUIORV(const QString& answer)
{
    if (gHandlingReply || !mReplyCheckTimer.isActive())
        return;
    gHandlingReply = true;
    // Stopped before the alert, so that the timeout message cannot appear while the user is
    // reading this one.
    mReplyCheckTimer.stop();
    if (answer == QStringLiteral("NO")) {
        core::mfp_Alert_StdOkAlert_NSStr(1,
            platform::LocalizedString(QStringLiteral("IDS_ERROR15_MSG_1"))
                .arg(platform::LocalizedString(QStringLiteral("IDS_TITLE_MSG"))));
    }
    mEnableTerm = true;
    gHandlingReply = false;
}

// Two callers share this: the reply timer, which reports the missing answer and then ends the run,
// and the end of the hand-off. While an answer is awaited the latter changes nothing, and the
// answer or the timeout sets mEnableTerm later.
void mfpPushScanController::mSetEnableTermForORV(bool fromTimer)
{
    if (fromTimer) {
        core::mfp_Alert_StdOkAlert_ResStr(0, QStringLiteral("IDS_ERROR1_MSG_4"));
        mEnableTerm = true;
        return;
    }
    // The hand-off ended: at once, unless an answer is awaited.
    if (!mReplyCheckTimer.isActive())
        mEnableTerm = true;
}

} // namespace scanning::pushscan
