#include "scanning/media/mfpPicViewControl.h"

#include "core/alerts/Alerts.h"
#include "pictureview/PicGridModel.h"
#include "pictureview/mfpPicView.h"
#include "pictureview/mfpPicViewManage.h"
#include "scanning/media/MediaModeLinks.h"

namespace scanning::media {

MediaModeLinks& MediaModeLinks::shared()
{
    static MediaModeLinks links;
    return links;
}

namespace {

pictureview::mfpPicViewManage& manager()
{
    return pictureview::mfpPicViewManage::shared();
}

} // namespace

mfpPicViewControl::mfpPicViewControl(QObject* parent)
    : QObject(parent)
{
}

mfpPicViewControl::~mfpPicViewControl()
{
    if (&pictureview::DetailModeController::shared() == this)
        pictureview::DetailModeController::install(nullptr);
}

pictureview::PicGridModel* mfpPicViewControl::mGetCurrentContentView() const
{
    return mContentViewCurrent ? &mContentViewCurrent->model() : nullptr;
}

void mfpPicViewControl::becomeDetailController()
{
    pictureview::DetailModeController::install(this);
}

pictureview::PicGridModel* mfpPicViewControl::taskGrid()
{
    pictureview::PicGridModel* grid = mGetCurrentContentView();
    if (!grid)
        return nullptr;
    std::int32_t valid = 0;
    if (grid->mIsCacheDBInvalid(&valid, nullptr)) {
        core::mfp_Alert_StdOkAlert_ResStr(0, QStringLiteral("IDS_ERROR8_MSG_1"));
        return nullptr;
    }
    return grid;
}

#define ORVELLO_TASK_ACTION(action, call)                                                                              \
    void mfpPicViewControl::action(QObject* /*sender*/)                                                                \
    {                                                                                                                  \
        if (pictureview::PicGridModel* grid = taskGrid())                                                              \
            call;                                                                                                      \
    }

ORVELLO_TASK_ACTION(mAct_TgtSelect_Save_PC, manager().mAct_SaveStd(grid))
ORVELLO_TASK_ACTION(mAct_TgtSelect_Save_PDF, manager().mAct_SavePDF(grid))
ORVELLO_TASK_ACTION(mAct_TgtSelect_Send_Mail, manager().mAct_Mail(grid))
ORVELLO_TASK_ACTION(mAct_TgtSelect_Print_Yaki, manager().mAct_PrintYaki(grid, nullptr))
ORVELLO_TASK_ACTION(mAct_TgtSelect_Print_Album, manager().mAct_PrintAlbum(grid))
ORVELLO_TASK_ACTION(mAct_TgtSelect_Print_CDR, manager().mAct_PrintCDR(grid))
ORVELLO_TASK_ACTION(mAct_TgtSelect_Edit_Retouch, manager().mAct_EditRetouch(grid))
ORVELLO_TASK_ACTION(mAct_TgtSelect_Edit_Edit, manager().mAct_EditEdit(grid))
ORVELLO_TASK_ACTION(mAct_TgtSelect_Edit_OCR, manager().mAct_EditOCR(grid))
ORVELLO_TASK_ACTION(mAct_TgtSelect_Edit_PDF, manager().mAct_EditPDF(grid))
ORVELLO_TASK_ACTION(mAct_TgtSelect_Edit_Correct, manager().mAct_Mendora(grid, true))

#undef ORVELLO_TASK_ACTION

void mfpPicViewControl::mAct_AllSelect(QObject* /*sender*/)
{
    if (pictureview::PicGridModel* grid = mGetCurrentContentView())
        manager().mAct_AllSelect(grid);
}

void mfpPicViewControl::mAct_AllUnselect(QObject* /*sender*/)
{
    if (pictureview::PicGridModel* grid = mGetCurrentContentView())
        manager().mAct_AllUnselect(grid);
}

} // namespace scanning::media
