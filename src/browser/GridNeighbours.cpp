/*
 * Answers the thumbnail grids by passing each request to the part of the browser that can serve
 * it: the current image list, the side-pane trees, the shared picture-view manager or the media
 * controller in charge. It stores only the browser reference and looks the target up at each call,
 * so a switch of list or controller takes effect at once. Where the looked-up list, tree or
 * controller is null, queries give a null, empty, false or default answer and actions do nothing.
 */
#include "browser/GridNeighbours.h"

#include "browser/BrowserController.h"
#include "browser/PicViewLink.h"
#include "browser/imagelist/ImageFile.h"
#include "browser/imagelist/ImageListView.h"
#include "browser/sidepane/DateTreeViewMgr.h"
#include "browser/sidepane/FBTabViewController.h"
#include "pictureview/mfpPicViewManage.h"

namespace browser {

namespace {

pictureview::mfpPicViewManage& manager()
{
    return pictureview::mfpPicViewManage::shared();
}

} // namespace

// The image list

const pictureview::PicGridModel* GridNeighbours::imageListPicView() const
{
    const ImageListView* list = m_browser.currentImageList();
    return list ? list->picView() : nullptr;
}

QStringList GridNeighbours::imageListPaths() const
{
    // Filled in index order, so a path's position here equals its image's index in the list.
    // Without a list the result is empty.
    QStringList paths;
    if (const ImageListView* list = m_browser.currentImageList()) {
        for (int i = 0; i < list->imageCount(); ++i)
            paths.push_back(list->imageAt(i).path());
    }
    return paths;
}

QString GridNeighbours::imageListSelectedPath() const
{
    const ImageListView* list = m_browser.currentImageList();
    // Having no list gives a null string, which BrowserController::updateSelectNum reads as
    // nothing selected.
    return list ? list->selectedImagePath() : QString();
}

void GridNeighbours::setImageListHilitedIndex(int index)
{
    if (ImageListView* list = m_browser.currentImageList())
        list->setHilitedIndex(index);
}

void GridNeighbours::removeImageFromSelectedImageView(const QString& path)
{
    // Goes through the browser and not straight to the list, so that the highlight and the
    // selected count are brought up to date with the removal.
    m_browser.removeImageFromSelectedImageView(path);
}

bool GridNeighbours::hasImageInSelectedImageView(const QString& path) const
{
    return m_browser.hasImageInSelectedImageView(path);
}

void GridNeighbours::updateImageInSelectedImageViewIfNeed(const QString& path, const QImage& image)
{
    // Touches only a path the list already holds; an unknown one is not added.
    m_browser.updateImageInSelectedImageViewIfNeed(path, image);
}

void GridNeighbours::updatePicData(const QString& path, const platform::PicData& record)
{
    // Goes straight to the list, so the browser's handling of the highlight and the count does not
    // run.
    if (ImageListView* list = m_browser.currentImageList())
        list->updatePicData(path, record);
}

int GridNeighbours::diskViewMode() const
{
    return m_browser.diskViewMode();
}

void GridNeighbours::addImageToSelectedImageView(const platform::PicData& record)
{
    // Takes the overload for grid records, which can find a missing path through the picture cache
    // and skips a file already listed.
    m_browser.addImageToSelectedImageView(record);
}

// The side-pane trees

void GridNeighbours::selectMemCardTreeItem(const QVariantMap& info)
{
    // The tree's manager is deleted with the side pane's controller, so the shared pointer is
    // fetched and tested anew each time.
    if (auto* tree = sidepane::MemCardViewMgr::sharedMemCardViewMgr())
        tree->selectThumbnailItem(info);
}

void GridNeighbours::selectFolderTabTreeItem(const QVariantMap& info)
{
    if (auto* pane = sidepane::FBTabViewController::sharedFBTabViewController())
        pane->selectThumbnailItem(info);
}

// The picture-view manager

void GridNeighbours::mSetItemEntryNum(std::int32_t items, std::int32_t checked)
{
    manager().mSetItemEntryNum(items, checked);
}

void GridNeighbours::mAct_Detail(pictureview::PicGridModel* grid, std::int32_t item, bool trimmingMode,
    const QRectF* srcBounds, const QRectF* trimBounds)
{
    manager().mAct_Detail(grid, item, trimmingMode, srcBounds, trimBounds);
}

void GridNeighbours::mAct_AllSelect(pictureview::PicGridModel* grid)
{
    manager().mAct_AllSelect(grid);
}

void GridNeighbours::mAct_AllUnselect(pictureview::PicGridModel* grid)
{
    manager().mAct_AllUnselect(grid);
}

// The media-mode controller in charge

MediaViewController* GridNeighbours::currentMediaController() const
{
    // The picture-view link knows which controller is in charge. The result can be null, and the
    // methods below test it before use.
    return m_browser.picView().mGetCurrentViewController();
}

pictureview::CurrentControllerKind GridNeighbours::currentController() const
{
    // A controller of a kind other than the two named leaves the kind at its default but still
    // passes on its search flag. A disk controller showing search results therefore gives Disk
    // with the flag set.
    pictureview::CurrentControllerKind current;
    if (const MediaViewController* controller = currentMediaController()) {
        if (controller->kind() == MediaViewController::Kind::MemCard)
            current.kind = pictureview::CurrentControllerKind::MemoryCard;
        else if (controller->kind() == MediaViewController::Kind::Disk)
            current.kind = pictureview::CurrentControllerKind::Disk;
        current.isSearchResultViewController = controller->isSearchResultViewController();
    }
    return current;
}

bool GridNeighbours::mGetNowScanning() const
{
    const MediaViewController* controller = currentMediaController();
    // No controller counts as not scanning.
    return controller && controller->mGetNowScanning();
}

core::mfpStaticTextButton* GridNeighbours::mGetViewCntrl_Trimming() const
{
    const MediaViewController* controller = currentMediaController();
    // Callers have to expect null here, as for the colour-correct button below.
    return controller ? controller->mGetViewCntrl_Trimming() : nullptr;
}

core::mfpStaticTextButton* GridNeighbours::mGetColorCorrectButton() const
{
    const MediaViewController* controller = currentMediaController();
    return controller ? controller->mGetColorCorrectButton() : nullptr;
}

// The menu selected the picture under the mouse: the controller zooms the
// selected one, as its own button does.
void GridNeighbours::mAct_Zoom(pictureview::PicGridModel* /*grid*/)
{
    if (MediaViewController* controller = currentMediaController())
        controller->mAct_Zoom(&m_browser);
}

void GridNeighbours::mAct_FlushCache(pictureview::PicGridModel* /*grid*/)
{
    // The grid that asked makes no difference: the controller in charge gets the call, with the
    // browser as its argument.
    if (MediaViewController* controller = currentMediaController())
        controller->mAct_FlushCache(&m_browser);
}

} // namespace browser
