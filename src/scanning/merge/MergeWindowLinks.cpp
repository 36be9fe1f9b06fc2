/*
 * Passes two gate calls on to handlers held in one program-wide object, created on first use. Both
 * handlers must be connected before their first call, because an empty one ends the program
 * through qFatal.
 */
#include "scanning/merge/MergeWindowLinks.h"

#include <QtGlobal>

namespace scanning::merge {

MergeWindowLinks& MergeWindowLinks::shared()
{
    static MergeWindowLinks links;
    return links;
}

void SetBrowserAcceptsLeftMouse(bool accepts)
{
    const auto& link = MergeWindowLinks::shared().setBrowserAcceptsLeftMouse;
    if (!link)
        qFatal("the stitch window's link setBrowserAcceptsLeftMouse is not connected");
    link(accepts);
}

void SetMainMenuEnable(bool enable)
{
    const auto& link = MergeWindowLinks::shared().setMainMenuEnable;
    if (!link)
        qFatal("the stitch window's link setMainMenuEnable is not connected");
    link(enable);
}

} // namespace scanning::merge
