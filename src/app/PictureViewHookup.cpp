#include "app/PictureViewHookup.h"

#include "browser/BrowserController.h"
#include "browser/BrowserWindow.h"
#include "browser/imagelist/ImageListAreaMgr.h"
#include "pictureview/PicViewManageLinks.h"
#include "pictureview/mfpPicViewManage.h"
#include "platform/inspekta/mfpInspektaDelegate.h"

namespace core {

namespace {

platform::mfpInspektaDelegate* detailDelegate()
{
    return pictureview::mfpPicViewManage::shared().inspektaDelegate();
}

} // namespace

bool DetailWindowVisible()
{
    const platform::mfpInspektaDelegate* delegate = detailDelegate();
    return delegate && delegate->isWindowVisible();
}

void IdleDetailWindow()
{
    if (platform::mfpInspektaDelegate* delegate = detailDelegate(); delegate && delegate->isWindowVisible())
        delegate->idle();
}

void ConnectDetailWindowToBrowser()
{
    platform::mfpInspektaDelegate* delegate = detailDelegate();
    browser::BrowserController::sharedBrowserController().window()->setDetailWindow(
        delegate ? delegate->window() : nullptr);
}

void ConnectPictureViewToBrowser()
{
    pictureview::PicViewManageLinks links;
    links.thumbnailAreaSize = [] {
        return browser::BrowserController::sharedBrowserController().thumbnailAreaFrame().size();
    };
    links.setViewMode = [](int viewMode, bool forcibly) {
        return browser::BrowserController::sharedBrowserController().setViewMode(viewMode, forcibly);
    };
    links.isBrowserWindowVisible = [] { return browser::BrowserController::sharedBrowserController().isVisible(); };
    links.showBrowserWindow = [] { browser::BrowserController::sharedBrowserController().showWindow(); };
    links.imageListMode = [] {
        const browser::ImageListAreaMgr* area = browser::BrowserController::sharedBrowserController().imageListArea();
        return area ? area->mode() : 0;
    };
    links.setImageListMode = [](int kind) {
        if (browser::ImageListAreaMgr* area = browser::BrowserController::sharedBrowserController().imageListArea())
            area->setMode(kind);
    };
    pictureview::SetPicViewManageLinks(std::move(links));
}

} // namespace core
