/*
 * Asks for a folder, today's subfolder and opening afterwards, and tries out the destination on
 * disk before OK is accepted. mInitDlog fills the members and controls, mStartDialog keeps the
 * grid for the run, and ok() reads that grid to decide whether the trial is needed. The folder is
 * held without the dated part, which comes in only for the text, the checks and the trial.
 */
#include "dialogs/mfpSavePCDlog_MEM.h"

#include "core/alerts/Alerts.h"
#include "core/settings/MFPGlobal.h"
#include "core/settings/PathChecks.h"
#include "dialogs/Panels.h"
#include "dialogs/SaveRules.h"
#include "pictureview/PicGridModel.h"
#include "platform/fundora/FileUtil.h"

#include <QFile>
#include <QFileInfo>
#include <unistd.h>

namespace dialogs {

mfpSavePCDlog_MEM::mfpSavePCDlog_MEM(QObject* parent)
    : DialogBase(parent)
{
}

std::unique_ptr<DialogHost> mfpSavePCDlog_MEM::makePanel()
{
    return MakeSavePCMemPanel(*this);
}

void mfpSavePCDlog_MEM::mInitDlog(const QString& destDir, bool saveTo, bool launchDoc)
{
    mDestDir = ResolvedFolder(destDir);
    mCreateTodayDir = saveTo;
    mSetDestPathText(DestinationText(mDestDir, saveTo, kTodaySave));
    controls.todayBox.on = saveTo;
    controls.launchBox.on = launchDoc;
    refresh();
}

int mfpSavePCDlog_MEM::mStartDialog(pictureview::PicGridModel* view)
{
    mPicView = view;
    return host().runModal(nullptr);
}

QString mfpSavePCDlog_MEM::mGetDestPath() const
{
    return ResolvedFolder(mDestDir);
}

void mfpSavePCDlog_MEM::mSetDestPathText(const QString& path)
{
    controls.destPath = path;
    refresh();
}

void mfpSavePCDlog_MEM::mAct_SelectDestDir()
{
    if (chooseFolder(mDestDir))
        mSetDestPathText(DestinationText(mDestDir, mCreateTodayDir, kTodaySave));
}

void mfpSavePCDlog_MEM::mAct_TodayDirCB()
{
    mCreateTodayDir = controls.todayBox.on;
    mSetDestPathText(DestinationText(mDestDir, mCreateTodayDir, kTodaySave));
}

bool mfpSavePCDlog_MEM::proveDestination()
{
    QString destination = mDestDir;
    bool madeToday = false;
    if (controls.todayBox.on) {
        const QString today = platform::mfp_File_MakePathTodaySubDir(kTodaySave, mDestDir);
        // Only a subfolder this check makes itself is taken away again.
        const bool existed = QFileInfo::exists(today);
        platform::FSRef ref;
        // Whether the subfolder existed has to be known before this call, since after a success it
        // exists in either case.
        const platform::OSErr made = platform::mfp_File_CreateTodaySubDir(kTodaySave, mDestDir, destination, ref);
        if (made != platform::noErr) {
            core::mfp_Alert_ForWriteFile(made, panel());
            return false;
        }
        madeToday = !existed;
    }
    platform::DirInfo info;
    const platform::OSErr read = platform::mfp_File_GetDirInfoFromNSStrPath(destination, info);
    // The trial folder goes before the result of the read is judged, so it is removed after a
    // failed read too.
    if (madeToday) {
        // rmdir removes it only while it is empty, and never follows a link.
        const QByteArray path = QFile::encodeName(destination);
        ::rmdir(path.constData());
    }
    if (read != platform::noErr) {
        core::mfp_Alert_StdOkAlert_ResStr(0, QStringLiteral("IDS_ERROR1_MSG_4"), {}, panel());
        return false;
    }
    return true;
}

void mfpSavePCDlog_MEM::ok()
{
    QWidget* window = panel();
    if (!CheckDestinationFolder(mDestDir, controls.todayBox.on, kTodaySave, window))
        return;
    if (!CheckDestinationText(controls.destPath, window))
        return;
    if (!core::mfp_Util_ValidateFilePathLen(mDestDir)) {
        core::mfp_Alert_StdOkAlert_ResStr(2, QStringLiteral("IDS_ERROR13_MSG_1"), {}, window);
        return;
    }
    // Taken over before the trial, which may still refuse; the panel then stays open and the next
    // OK stores them again.
    mCreateTodayDir = controls.todayBox.on;
    mLaunchAppl = controls.launchBox.on;
    // Without a grid, a list or its records the trial is skipped and OK is accepted.
    const platform::Listora* list = mPicView ? mPicView->mGetListora() : nullptr;
    if (list && list->getPicDataH() && !proveDestination())
        return;
    host().stopModal(1);
}

} // namespace dialogs
