#pragma once

namespace platform {
struct PicData;
}

namespace browser {

class ImageFile;

// What the image list asks of the picture-view manager, the grid widget and
// the media-mode controllers. The program installs the real link at start;
// before that every call does nothing.
class ImageListManagerLink {
public:
    virtual ~ImageListManagerLink() = default;

    // The picture-view manager.
    virtual void mAct_SelectListView(ImageFile& /*entry*/) { }
    virtual void mAct_DetailFromImageListView(ImageFile& /*entry*/) { }
    // The grid that shows the current picture list fills the record's tool-tip text.
    virtual void mGetToolTip(platform::PicData& /*record*/, int /*index*/) { }

    // The current media-mode controller: unchecks every picture of its current
    // grid (`mAct_AllUnselect` with `mGetCurrentContentView`), and redraws that grid.
    virtual void mAct_AllUnselect() = 0;
    virtual void redisplayCurrentContentView() = 0;

    // The link in use; a do-nothing link until one is installed. The link
    // must outlive its use; null restores the do-nothing link.
    static ImageListManagerLink& shared();
    static void install(ImageListManagerLink* link);
};

} // namespace browser
