#pragma once

#include <QSize>

namespace pictureview {

// The browser window as the picture-view manager reaches it. The browser sits
// above the picture view in the build, so the program hands it over once it
// has made the manager.
class PicViewBrowser {
public:
    virtual ~PicViewBrowser() = default;
    // The browser's thumbnail area, where the mode panels are shown.
    virtual QSize thumbnailAreaSize() = 0;
    virtual bool setViewMode(int viewMode, bool forcibly) = 0;
    virtual bool isWindowVisible() = 0;
    virtual void showWindow() = 0;
    // The image-list area's current list kind: 0 scanner, 1 memory card, 2 disk.
    virtual int imageListMode() = 0;
    virtual void setImageListMode(int kind) = 0;
};

} // namespace pictureview
