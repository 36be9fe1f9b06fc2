/*
 * Reads the browser's image list for the media side, looking up the shared list again at each
 * call. While there is no list, the answers are an empty path, -1 or false, and validation does
 * nothing.
 */
#include "app/ProgramMediaImageList.h"

#include "browser/imagelist/ImageFile.h"
#include "browser/imagelist/ImageListLinks.h"
#include "browser/imagelist/ImageListView.h"

namespace core {

QString ProgramMediaImageList::selectedPath()
{
    auto* list = browser::ImageListView::sharedImageListView();
    return list ? list->selectedImagePath() : QString();
}

int ProgramMediaImageList::hilitedIndex()
{
    auto* list = browser::ImageListView::sharedImageListView();
    return list ? list->hilitedIndex() : -1;
}

bool ProgramMediaImageList::openDetail(const QString& path)
{
    auto* list = browser::ImageListView::sharedImageListView();
    // A missing list, an empty path and a path the list does not hold end alike, with no detail
    // view opened.
    browser::ImageFile* entry = list && !path.isEmpty() ? list->imageAtPath(path) : nullptr;
    if (!entry)
        return false;
    browser::ImageListManagerLink::shared().mAct_DetailFromImageListView(*entry);
    return true;
}

void ProgramMediaImageList::validateAllImages()
{
    if (auto* list = browser::ImageListView::sharedImageListView())
        list->validateAllImages();
}

} // namespace core
