/*
 * Carries requests between the picture-view manager and the browser in both directions. The
 * manager's detail window is looked up afresh for each visibility check, idle tick and hand-over,
 * so its absence is handled each time. The other way, the manager gets an adapter that forwards
 * its requests to the shared browser controller.
 */
#include "app/PictureViewHookup.h"

#include "browser/BrowserController.h"
#include "browser/BrowserWindow.h"
#include "browser/imagelist/ImageListAreaMgr.h"
#include "pictureview/PicViewBrowser.h"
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

void ConnectDetailWindowToBrowser(browser::BrowserController& browser)
{
    platform::mfpInspektaDelegate* delegate = detailDelegate();
    // A null window is passed on when the manager has no detail delegate yet, so the browser has
    // to be connected after that delegate is made to receive its window.
    browser.window()->setDetailWindow(delegate ? delegate->window() : nullptr);
}

void ConnectPictureViewToBrowser()
{
    // The program's browser, made when the manager first reaches it.
    class ProgramBrowserWindow final : public pictureview::PicViewBrowser {
    public:
        QSize thumbnailAreaSize() override { return browser().thumbnailAreaFrame().size(); }
        bool setViewMode(int viewMode, bool forcibly) override { return browser().setViewMode(viewMode, forcibly); }
        bool isWindowVisible() override { return browser().isVisible(); }
        void showWindow() override { browser().showWindow(); }
        int imageListMode() override
        {
            const browser::ImageListAreaMgr* area = browser().imageListArea();
            // Without an image-list area the mode reads as 0, and setting a mode does nothing.
            return area ? area->mode() : 0;
        }
        void setImageListMode(int kind) override
        {
            if (browser::ImageListAreaMgr* area = browser().imageListArea())
                area->setMode(kind);
        }

    private:
        static browser::BrowserController& browser() { return browser::BrowserController::sharedBrowserController(); }
    };
    // The manager is given a reference to this object, so it is static and outlives the call. It
    // does not hold the browser itself, which is fetched for each request.
    static ProgramBrowserWindow window;
    pictureview::mfpPicViewManage::shared().setBrowser(window);
}

} // namespace core
