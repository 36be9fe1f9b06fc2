#pragma once

#include "core/links/InstalledNeighbour.h"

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
// start; grids exist before that, so a grid asks whether they are installed
// and does without them while they are not.
class PicGridNeighbours : public core::InstalledNeighbour<PicGridNeighbours> {
public:
    virtual ~PicGridNeighbours() = default;

    // The image list (tray) of the current kind.
    virtual const PicGridModel* imageListPicView() const = 0;
    virtual QStringList imageListPaths() const = 0;
    virtual QString imageListSelectedPath() const = 0;
    virtual void setImageListHilitedIndex(int index) = 0;
    virtual void removeImageFromSelectedImageView(const QString& path) = 0;
    virtual bool hasImageInSelectedImageView(const QString& path) const = 0;
    // Drawing, loading and page adjustments: the image list's copy of a
    // picture gets a new thumbnail, or the whole record.
    virtual void updateImageInSelectedImageViewIfNeed(const QString& path, const QImage& image) = 0;
    virtual void updatePicData(const QString& path, const platform::PicData& record) = 0;
    // The browser's disk view mode: 4 default save folder by date, 5 folder, 6 history.
    virtual int diskViewMode() const = 0;

    // The side-pane trees.
    virtual void selectMemCardTreeItem(const QVariantMap& info) = 0;
    virtual void selectFolderTabTreeItem(const QVariantMap& info) = 0;

    // The picture-view manager.
    virtual CurrentControllerKind currentController() const = 0;
    virtual void mSetItemEntryNum(std::int32_t items, std::int32_t checked) = 0;

    // Mouse, keys and menu of the grid: the image list, the detail
    // operations of the picture-view manager and the media-mode controllers.
    virtual void addImageToSelectedImageView(const platform::PicData& record) = 0;
    virtual void mAct_Detail(PicGridModel* grid, std::int32_t item, bool trimmingMode, const QRectF* srcBounds,
        const QRectF* trimBounds) = 0;
    // The current media-mode controller; the buttons are null in the modes without them.
    virtual bool mGetNowScanning() const = 0;
    virtual core::mfpStaticTextButton* mGetViewCntrl_Trimming() const = 0;
    virtual core::mfpStaticTextButton* mGetColorCorrectButton() const = 0;
    // Opens the detail window on the grid's selected picture.
    virtual void mAct_Zoom(PicGridModel* grid) = 0;
    virtual void mAct_AllSelect(PicGridModel* grid) = 0;
    virtual void mAct_AllUnselect(PicGridModel* grid) = 0;
    // Re-reads the view; only the memory-card and disk controllers act.
    virtual void mAct_FlushCache(PicGridModel* grid) = 0;
};

} // namespace pictureview
