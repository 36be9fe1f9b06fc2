/*
 * Answers a grid's questions from plain fields and logs its commands in lists. A test fills the
 * answer fields before it acts and reads the logs afterwards; each list keeps the order of the
 * calls. trayPaths serves both ways, because adding and removing change what the queries then
 * answer. With routeToManager set, the detail and select-all calls are logged and then also passed
 * to the shared picture-view manager.
 */
#pragma once

#include "pictureview/PicGridNeighbours.h"
#include "pictureview/mfpPicViewManage.h"
#include "platform/listora/PicData.h"

#include <QImage>
#include <QStringList>
#include <QVariantMap>
#include <tuple>
#include <utility>
#include <vector>

namespace orvello::test {

// The grid tests' one stand-in for the browser's neighbours: it records what
// a grid asked of the browser's image list, its side-pane trees and the
// picture-view manager.
struct RecordingNeighbours : pictureview::PicGridNeighbours {
    QStringList trayPaths;
    QString traySelected;
    // Logs each request, even for a path the tray does not hold.
    QStringList removedFromTray;
    std::vector<std::pair<int, int>> entryNums;
    pictureview::CurrentControllerKind controller;
    int viewMode = 4;
    std::vector<QVariantMap> memCardPicks, folderPicks;
    // Stays at -2 until an index is set, so a test can see that no call came.
    int hilited = -2;

    // Null: no grid in the test is the image list's own view.
    const pictureview::PicGridModel* imageListPicView() const override { return nullptr; }
    QStringList imageListPaths() const override { return trayPaths; }
    QString imageListSelectedPath() const override { return traySelected; }
    void removeImageFromSelectedImageView(const QString& path) override
    {
        removedFromTray.push_back(path);
        trayPaths.removeAll(path);
    }
    bool hasImageInSelectedImageView(const QString& path) const override { return trayPaths.contains(path); }
    void setImageListHilitedIndex(int index) override { hilited = index; }
    int diskViewMode() const override { return viewMode; }
    void selectMemCardTreeItem(const QVariantMap& info) override { memCardPicks.push_back(info); }
    void selectFolderTabTreeItem(const QVariantMap& info) override { folderPicks.push_back(info); }
    pictureview::CurrentControllerKind currentController() const override { return controller; }
    void mSetItemEntryNum(std::int32_t items, std::int32_t checked) override { entryNums.emplace_back(items, checked); }

    // Drawing, loading and page adjustments.
    QStringList thumbnailUpdates;
    // Copies, so an entry keeps the record's fields as they were at the call even if the grid
    // changes them later.
    std::vector<platform::PicData> recordUpdates;
    void updateImageInSelectedImageViewIfNeed(const QString& path, const QImage&) override
    {
        thumbnailUpdates.push_back(path);
    }
    void updatePicData(const QString&, const platform::PicData& record) override { recordUpdates.push_back(record); }

    // Mouse, keys and menu.
    std::vector<platform::PicData> addedToTray;
    // Grid, record index and trimming flag of each request. The grid is only pointed to, and the
    // two bounds are not kept.
    std::vector<std::tuple<const pictureview::PicGridModel*, std::int32_t, bool>> details;
    QStringList controllerActions;
    bool nowScanning = false;
    // Null until a test lends its own buttons; they are not owned here.
    core::mfpStaticTextButton* trimmingButton = nullptr;
    core::mfpStaticTextButton* colorCorrectButton = nullptr;

    void addImageToSelectedImageView(const platform::PicData& record) override
    {
        // Logged every time, while the path enters the tray once: adding the same record twice
        // gives two entries here and one path.
        addedToTray.push_back(record);
        if (!trayPaths.contains(record.pathNSStr))
            trayPaths.push_back(record.pathNSStr);
    }
    // Detail and select all go on to the real picture-view manager, as the browser's neighbours send them.
    bool routeToManager = false;

    void mAct_Detail(pictureview::PicGridModel* grid, std::int32_t item, bool trimmingMode, const QRectF* srcBounds,
        const QRectF* trimBounds) override
    {
        // Logged before the manager runs, so the entry is there whatever the manager does next.
        details.emplace_back(grid, item, trimmingMode);
        if (routeToManager)
            pictureview::mfpPicViewManage::shared().mAct_Detail(grid, item, trimmingMode, srcBounds, trimBounds);
    }
    bool mGetNowScanning() const override { return nowScanning; }
    core::mfpStaticTextButton* mGetViewCntrl_Trimming() const override { return trimmingButton; }
    core::mfpStaticTextButton* mGetColorCorrectButton() const override { return colorCorrectButton; }
    void mAct_Zoom(pictureview::PicGridModel*) override { controllerActions.push_back("mAct_Zoom"); }
    void mAct_AllSelect(pictureview::PicGridModel* grid) override
    {
        controllerActions.push_back("mAct_AllSelect");
        if (routeToManager)
            pictureview::mfpPicViewManage::shared().mAct_AllSelect(grid);
    }
    // Not passed on, even with routeToManager set.
    void mAct_AllUnselect(pictureview::PicGridModel*) override { controllerActions.push_back("mAct_AllUnselect"); }
    void mAct_FlushCache(pictureview::PicGridModel*) override { controllerActions.push_back("mAct_FlushCache"); }
};

} // namespace orvello::test
