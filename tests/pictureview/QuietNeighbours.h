#pragma once

#include "pictureview/PicGridNeighbours.h"

namespace orvello::test {

// A grid's neighbours for tests that do not look at the side-pane trees or
// the controller's zoom and re-read.
struct QuietNeighbours : pictureview::PicGridNeighbours {
    void selectMemCardTreeItem(const QVariantMap&) override { }
    void selectFolderTabTreeItem(const QVariantMap&) override { }
    pictureview::CurrentControllerKind currentController() const override { return {}; }
    void mAct_Zoom(pictureview::PicGridModel*) override { }
    void mAct_FlushCache(pictureview::PicGridModel*) override { }
};

} // namespace orvello::test
