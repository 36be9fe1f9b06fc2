#pragma once

#include "dialogs/DialogBase.h"
#include "uikit/PanelControls.h"

namespace pictureview {
class PicGridModel;
}

// The save dialog of the memory-card mode: the pictures are copied as they
// are, so it asks only for the folder, today's subfolder and whether the
// result is opened afterwards.
namespace dialogs {

class mfpSavePCDlog_MEM final : public DialogBase {
public:
    explicit mfpSavePCDlog_MEM(QObject* parent = nullptr);

    void mInitDlog(const QString& destDir, bool saveTo, bool launchDoc);
    // Application-modal run over the grid whose checked pictures are copied: 1 OK, 0 Cancel.
    int mStartDialog(pictureview::PicGridModel* view);
    QString mGetDestPath() const;
    bool mGetCreateTodayDirFlag() const { return mCreateTodayDir; }
    bool mGetLaunchApplCBFlag() const { return mLaunchAppl; }

    void ok();
    void cancel() { host().stopModal(0); }
    void mAct_SelectDestDir();
    void mAct_TodayDirCB();

    struct Controls {
        QString destPath; // the destination text, also its tool tip
        uikit::CheckControl todayBox;
        uikit::CheckControl launchBox;
    } controls;

protected:
    std::unique_ptr<DialogHost> makePanel() override;

private:
    void mSetDestPathText(const QString& path);
    // Proves that the destination can be made and read, leaving nothing behind.
    bool proveDestination();

    QString mDestDir;
    bool mCreateTodayDir = false;
    bool mLaunchAppl = false;
    pictureview::PicGridModel* mPicView = nullptr;
};

} // namespace dialogs
