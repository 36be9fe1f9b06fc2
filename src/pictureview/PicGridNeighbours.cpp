#include "pictureview/PicGridNeighbours.h"

namespace pictureview {

namespace {

PicGridNeighbours* s_installed = nullptr;

// Before the browser is up there are no trees and no controller to reach.
class NoNeighbours final : public PicGridNeighbours {
public:
    void selectMemCardTreeItem(const QVariantMap& /*info*/) override { }
    void selectFolderTabTreeItem(const QVariantMap& /*info*/) override { }
    CurrentControllerKind currentController() const override { return {}; }
    void mAct_Zoom(PicGridModel* /*grid*/) override { }
    void mAct_FlushCache(PicGridModel* /*grid*/) override { }
};

} // namespace

PicGridNeighbours& PicGridNeighbours::shared()
{
    static NoNeighbours placeholder;
    return s_installed ? *s_installed : placeholder;
}

void PicGridNeighbours::install(PicGridNeighbours* neighbours)
{
    s_installed = neighbours;
}

} // namespace pictureview
