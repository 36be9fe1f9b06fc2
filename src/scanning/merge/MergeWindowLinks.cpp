#include "scanning/merge/MergeWindowLinks.h"

#include "browser/BrowserController.h"
#include "core/settings/MFPGlobal.h"
#include "core/startup/AppController.h"

namespace scanning::merge {

MergeWindowLinks& MergeWindowLinks::shared()
{
    static MergeWindowLinks links;
    return links;
}

void SetBrowserAcceptsLeftMouse(bool accepts)
{
    if (const auto& link = MergeWindowLinks::shared().setBrowserAcceptsLeftMouse) {
        link(accepts);
        return;
    }
    browser::BrowserController::sharedBrowserController().setAcceptsLeftMouseEvent(accepts);
}

void SetMainMenuEnable(bool enable)
{
    if (const auto& link = MergeWindowLinks::shared().setMainMenuEnable) {
        link(enable);
        return;
    }
    if (auto* delegate = qobject_cast<core::mfpAppDelegate*>(core::gMFPGlobal.sharedAppDelegate))
        delegate->mSetMainMenuEnable(enable);
}

} // namespace scanning::merge
