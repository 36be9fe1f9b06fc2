#pragma once

#include <QImage>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <cstdint>

class QRectF;

namespace core {
class mfpStaticTextButton;
}

namespace platform {
struct PicData;
}

namespace pictureview {

class PicGridModel;

// Which media-mode controller the picture-view manager has current, as the
// grid needs to know it for the side-pane trees.
struct CurrentControllerKind {
    enum Kind { Other, MemoryCard, Disk };
    Kind kind = Other;
    bool isSearchResultViewController = false;
};

// What a thumbnail grid asks of the browser's image list, the side-pane
// trees and the picture-view manager. The browser installs its answers at
// start; before that every call does nothing and every query answers "none".
// The side-pane trees, the current controller and its zoom and re-read have
// no such answer: whoever stands in for the browser must give them.
class PicGridNeighbours {
public:
    virtual ~PicGridNeighbours() = default;

    // The image list (tray) of the current kind.
    virtual const PicGridModel* imageListPicView() const { return nullptr; }
    virtual QStringList imageListPaths() const { return {}; }
    virtual QString imageListSelectedPath() const { return {}; }
    virtual void setImageListHilitedIndex(int /*index*/) { }
    virtual void removeImageFromSelectedImageView(const QString& /*path*/) { }
    virtual bool hasImageInSelectedImageView(const QString& /*path*/) const { return false; }
    // Drawing, loading and page adjustments: the image list's copy of a
    // picture gets a new thumbnail, or the whole record.
    virtual void updateImageInSelectedImageViewIfNeed(const QString& /*path*/, const QImage& /*image*/) { }
    virtual void updatePicData(const QString& /*path*/, const platform::PicData& /*record*/) { }
    // The browser's disk view mode: 4 default save folder by date, 5 folder, 6 history.
    virtual int diskViewMode() const { return 4; }

    // The side-pane trees.
    virtual void selectMemCardTreeItem(const QVariantMap& info) = 0;
    virtual void selectFolderTabTreeItem(const QVariantMap& info) = 0;

    // The picture-view manager.
    virtual CurrentControllerKind currentController() const = 0;
    virtual void mSetItemEntryNum(std::int32_t /*items*/, std::int32_t /*checked*/) { }

    // Mouse, keys and menu of the grid: the image list, the detail
    // operations of the picture-view manager and the media-mode controllers.
    virtual void addImageToSelectedImageView(const platform::PicData& /*record*/) { }
    virtual void mAct_Detail(PicGridModel* /*grid*/, std::int32_t /*item*/, bool /*trimmingMode*/,
        const QRectF* /*srcBounds*/, const QRectF* /*trimBounds*/)
    {
    }
    // The current media-mode controller.
    virtual bool mGetNowScanning() const { return false; }
    virtual core::mfpStaticTextButton* mGetViewCntrl_Trimming() const { return nullptr; }
    virtual core::mfpStaticTextButton* mGetColorCorrectButton() const { return nullptr; }
    // Opens the detail window on the grid's selected picture.
    virtual void mAct_Zoom(PicGridModel* grid) = 0;
    virtual void mAct_AllSelect(PicGridModel* /*grid*/) { }
    virtual void mAct_AllUnselect(PicGridModel* /*grid*/) { }
    // Re-reads the view; only the memory-card and disk controllers act.
    virtual void mAct_FlushCache(PicGridModel* grid) = 0;

    // The neighbours every grid uses; the placeholder until one is installed.
    static PicGridNeighbours& shared();
    static void install(PicGridNeighbours* neighbours);
};

} // namespace pictureview
