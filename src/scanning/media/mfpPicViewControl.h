#pragma once

#include "pictureview/AwaitingModeController.h"
#include "pictureview/AwaitingModeControllers.h"
#include "pictureview/mfpPicView.h"

#include <QObject>
#include <QPointer>

namespace pictureview {
class mfpPicView;
class PicGridModel;
} // namespace pictureview

namespace scanning::media {

// What the memory-card and disk controllers share: the grid shown, the
// task actions of the browser's task panel and the detail window's view of
// the controller. Every task action first makes sure no listed file has
// vanished.
class mfpPicViewControl : public QObject,
                          public pictureview::mfpPicViewControl,
                          public pictureview::DetailModeController {
    Q_OBJECT
public:
    explicit mfpPicViewControl(QObject* parent = nullptr);
    ~mfpPicViewControl() override;

    pictureview::PicGridModel* mGetCurrentContentView() const override;
    pictureview::mfpPicView* currentPicView() const { return mContentViewCurrent; }
    // Re-reads the view; nothing here.
    void mAct_FlushCache(QObject* /*sender*/) override { }
    void mTgtSelect_AllEnabled(bool /*enabled*/) { }

    // Task actions.
    void mAct_TgtSelect_Save_PC(QObject* sender);
    void mAct_TgtSelect_Save_PDF(QObject* sender);
    void mAct_TgtSelect_Send_Mail(QObject* sender);
    void mAct_TgtSelect_Print_Yaki(QObject* sender);
    void mAct_TgtSelect_Print_Album(QObject* sender);
    void mAct_TgtSelect_Print_CDR(QObject* sender);
    void mAct_TgtSelect_Edit_Retouch(QObject* sender);
    void mAct_TgtSelect_Edit_Edit(QObject* sender);
    void mAct_TgtSelect_Edit_OCR(QObject* sender);
    void mAct_TgtSelect_Edit_PDF(QObject* sender);
    void mAct_TgtSelect_Edit_Correct(QObject* sender);

    void mAct_AllSelect(QObject* sender);
    void mAct_AllUnselect(QObject* sender);

    // The detail window asks this controller from now on.
    void becomeDetailController();

protected:
    // The grid a task action works on, or null after the vanished-file alert.
    pictureview::PicGridModel* taskGrid();

    QPointer<pictureview::mfpPicView> mContentViewCurrent;
};

} // namespace scanning::media
