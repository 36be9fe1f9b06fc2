#pragma once

#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <cstdint>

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
// trees and the picture-view manager. Placeholder until the browser lands:
// every call does nothing and every query answers "none".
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
    // The browser's disk view mode: 4 default save folder by date, 5 folder, 6 history.
    virtual int diskViewMode() const { return 4; }

    // The side-pane trees.
    virtual void selectMemCardTreeItem(const QVariantMap& /*info*/) { }
    virtual void selectFolderTabTreeItem(const QVariantMap& /*info*/) { }

    // The picture-view manager.
    virtual CurrentControllerKind currentController() const { return {}; }
    virtual void mSetItemEntryNum(std::int32_t /*items*/, std::int32_t /*checked*/) { }

    // The neighbours every grid uses; the placeholder until one is installed.
    static PicGridNeighbours& shared();
    static void install(PicGridNeighbours* neighbours);
};

} // namespace pictureview
