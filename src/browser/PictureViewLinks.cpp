/*
 * Joins the browser and the picture-view side through small adapters, each registered by address
 * with a static install call. Requests from the picture-view side are passed on to the browser,
 * its current image list or its status bar; requests from the image list go the other way, to the
 * shared manager or to the grid now shown. The list and the status bar are looked up on each call
 * instead of being stored, and a request that finds none is dropped or gets a neutral answer. One
 * Links object holds the adapters and withdraws them when it is destroyed.
 */
#include "browser/PictureViewLinks.h"

#include "browser/BrowserBars.h"
#include "browser/BrowserController.h"
#include "browser/BrowserWindow.h"
#include "browser/GridNeighbours.h"
#include "browser/PicViewLink.h"
#include "browser/imagelist/ImageFile.h"
#include "browser/imagelist/ImageListAreaMgr.h"
#include "browser/imagelist/ImageListLinks.h"
#include "browser/imagelist/ImageListView.h"
#include "pictureview/BrowserServices.h"
#include "pictureview/DetailModeController.h"
#include "pictureview/PicGridModel.h"
#include "pictureview/mfpPicViewManage.h"

#include <QObject>

namespace browser {
namespace {

// The browser's window and its image list of the current kind.
class BrowserSide final : public pictureview::BrowserServices {
public:
    explicit BrowserSide(BrowserController& browser)
        : m_browser(browser)
    {
    }
    void setAcceptsLeftMouseEvent(bool accepts) override { m_browser.setAcceptsLeftMouseEvent(accepts); }
    QWidget* window() const override { return m_browser.window(); }
    QObject* imageListArea() const override { return m_browser.imageListArea(); }
    void addImageToSelectedImageView(const platform::PicData& record) override
    {
        m_browser.addImageToSelectedImageView(record);
    }
    void addImageToSelectedImageView(
        const QString& path, const QImage& image, bool pdfType, bool calledColorCollect) override
    {
        // The browser takes the PDF mark as a number: true goes on as 1, false as 0.
        m_browser.addImageToSelectedImageView(path, image, pdfType ? 1 : 0, calledColorCollect);
    }
    void removeImageFromSelectedImageView(const QString& path) override
    {
        m_browser.removeImageFromSelectedImageView(path);
    }

private:
    BrowserController& m_browser;
};

// Without a current list the getters answer null, an empty string or -1 and the other calls do
// nothing, so callers must be ready for those answers.
class CurrentImageList final : public pictureview::ImageListLink {
public:
    explicit CurrentImageList(BrowserController& browser)
        : m_browser(browser)
    {
    }
    pictureview::PicGridModel* picView() const override { return list() ? list()->picView() : nullptr; }
    platform::Listora* listora() const override { return list() ? list()->listora() : nullptr; }
    QString selectedImagePath() const override { return list() ? list()->selectedImagePath() : QString(); }
    void setHilitedIndex(std::int32_t index) override
    {
        if (list())
            list()->setHilitedIndex(index);
    }
    std::int32_t indexAtPath(const QString& path) const override { return list() ? list()->indexAtPath(path) : -1; }
    void removeSelectedImages() override
    {
        if (list())
            list()->removeSelectedImages();
    }
    void updatePicData(const QString& path, const platform::PicData* data) override
    {
        // The record is dereferenced for the list, so a null pointer has to be stopped here.
        if (list() && data)
            list()->updatePicData(path, *data);
    }

private:
    // Asked for anew on each use; a stored pointer would go out of date once the browser makes
    // another list current.
    browser::ImageListView* list() const { return m_browser.currentImageList(); }
    BrowserController& m_browser;
};

class StatusBar final : public pictureview::StatusAreaLink {
public:
    explicit StatusBar(BrowserController& browser)
        : m_browser(browser)
    {
    }
    void setFilePathText(const QString& path) override
    {
        if (browser::StatusArea* status = m_browser.statusArea())
            status->setFilePathText(path);
    }

private:
    BrowserController& m_browser;
};

// An image-list entry as the manager sees it: its path and its place in the list's records.
class ListEntry final : public pictureview::ImageFileLink {
public:
    // The path is copied out of the entry, but the list is a bare pointer that is not owned, so a
    // ListEntry must not be used after its list is gone.
    ListEntry(const browser::ImageFile& entry, const browser::ImageListView* list)
        : m_path(entry.path())
        , m_list(list)
    {
    }
    // Looked up by path at the time of asking, so the number follows the list's present state; -1
    // is the answer when there is no list.
    std::int32_t picNum() const override { return m_list ? m_list->indexAtPath(m_path) : -1; }
    QString path() const override { return m_path; }

private:
    QString m_path;
    const browser::ImageListView* m_list;
};

class ManagerSide final : public ImageListManagerLink {
public:
    explicit ManagerSide(BrowserController& browser)
        : m_browser(browser)
    {
    }
    void mAct_SelectListView(browser::ImageFile& entry) override
    {
        // The ListEntry is a temporary that ends with this statement: the manager can use it
        // during the call but must not keep its address.
        pictureview::mfpPicViewManage::shared().mAct_SelectListView(ListEntry(entry, m_browser.currentImageList()));
    }
    void mAct_DetailFromImageListView(browser::ImageFile& entry) override
    {
        pictureview::mfpPicViewManage::shared().mAct_DetailFromImageListView(
            ListEntry(entry, m_browser.currentImageList()));
    }
    void mAct_AllUnselect() override
    {
        if (pictureview::PicGridModel* grid = currentGrid())
            pictureview::mfpPicViewManage::shared().mAct_AllUnselect(grid);
    }
    void redisplayCurrentContentView() override
    {
        if (pictureview::PicGridModel* grid = currentGrid())
            grid->display();
    }

private:
    // The grid the current media-mode controller shows.
    static pictureview::PicGridModel* currentGrid()
    {
        // Either step can come up empty, with no controller installed or no grid current; both
        // give null, which the two callers above take as nothing to do.
        const pictureview::DetailModeController* controller = pictureview::DetailModeController::installed();
        return controller ? controller->mGetCurrentContentView() : nullptr;
    }

    BrowserController& m_browser;
};

// Owned by the browser; each link is given back when it goes.
class Links final : public QObject {
public:
    // The browser becomes the QObject parent and so deletes this object. The adapters are members,
    // built before the body runs, so the addresses installed there belong to finished objects.
    explicit Links(BrowserController& browser)
        : QObject(&browser)
        , browserSide(browser)
        , imageList(browser)
        , statusBar(browser)
        , managerSide(browser)
        , gridNeighbours(browser)
    {
        pictureview::PicGridNeighbours::install(&gridNeighbours);
        pictureview::BrowserServices::install(&browserSide);
        pictureview::ImageListLink::install(&imageList);
        pictureview::StatusAreaLink::install(&statusBar);
        ImageListManagerLink::install(&managerSide);
    }
    // The registrations are cleared in the body because the members are destroyed right after it,
    // and an address left installed would point at a dead adapter. As a child of the browser this
    // can run when the browser's own part is already destroyed, so nothing here may call into it.
    ~Links() override
    {
        pictureview::BrowserServices::install(nullptr);
        pictureview::ImageListLink::install(nullptr);
        pictureview::StatusAreaLink::install(nullptr);
        ImageListManagerLink::install(nullptr);
        pictureview::PicGridNeighbours::install(nullptr);
    }

    BrowserSide browserSide;
    CurrentImageList imageList;
    StatusBar statusBar;
    ManagerSide managerSide;
    GridNeighbours gridNeighbours;
};

} // namespace

void InstallPictureViewLinks(BrowserController& browser)
{
    // No pointer is kept, since the parent set in the constructor sees to the deletion.
    new Links(browser);
}

} // namespace browser
