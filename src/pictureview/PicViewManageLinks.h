#pragma once

#include <QSize>
#include <functional>

// What the picture-view manager asks of the browser window and its
// image-list area. The browser sits above the picture view in the build, so
// the start-up connects these; unset, the browser counts as absent (no
// thumbnail area, list kind 0, nothing shown).

namespace pictureview {

struct PicViewManageLinks {
    // The browser's thumbnail area, where the mode panels are shown.
    std::function<QSize()> thumbnailAreaSize;
    // setViewMode:forcibly:, the window's visibility and showWindow.
    std::function<bool(int viewMode, bool forcibly)> setViewMode;
    std::function<bool()> isBrowserWindowVisible;
    std::function<void()> showBrowserWindow;
    // The image-list area's current list kind: 0 scanner, 1 memory card, 2 disk.
    std::function<int()> imageListMode;
    std::function<void(int)> setImageListMode;
};

void SetPicViewManageLinks(PicViewManageLinks links);
const PicViewManageLinks& picViewManageLinks();

} // namespace pictureview
