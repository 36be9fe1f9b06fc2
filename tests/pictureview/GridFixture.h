#pragma once

#include "GridWindowStandIn.h"
#include "core/settings/MFPGlobal.h"
#include "pictureview/PicGridModel.h"
#include "pictureview/PicGridNeighbours.h"
#include "platform/classic/DateTime.h"

#include <QDate>
#include <gtest/gtest.h>
#include <memory>
#include <tuple>

namespace orvello::test {

// Records what a grid asked of the browser and the picture-view manager.
struct RecordingNeighbours : pictureview::PicGridNeighbours {
    QStringList trayPaths;
    QString traySelected;
    QStringList removedFromTray;
    std::vector<std::pair<int, int>> entryNums;
    pictureview::CurrentControllerKind controller;
    int viewMode = 4;
    std::vector<QVariantMap> memCardPicks, folderPicks;
    int hilited = -2;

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

    // Mouse, keys and menu.
    std::vector<platform::PicData> addedToTray;
    std::vector<std::tuple<const pictureview::PicGridModel*, std::int32_t, bool>> details;
    QStringList controllerActions;
    bool nowScanning = false;
    core::mfpStaticTextButton* trimmingButton = nullptr;
    core::mfpStaticTextButton* colorCorrectButton = nullptr;

    void addImageToSelectedImageView(const platform::PicData& record) override
    {
        addedToTray.push_back(record);
        if (!trayPaths.contains(record.pathNSStr))
            trayPaths.push_back(record.pathNSStr);
    }
    void mAct_Detail(
        pictureview::PicGridModel* grid, std::int32_t item, bool trimmingMode, const QRectF*, const QRectF*) override
    {
        details.emplace_back(grid, item, trimmingMode);
    }
    bool mGetNowScanning() const override { return nowScanning; }
    core::mfpStaticTextButton* mGetViewCntrl_Trimming() const override { return trimmingButton; }
    core::mfpStaticTextButton* mGetColorCorrectButton() const override { return colorCorrectButton; }
    void mAct_Zoom(pictureview::PicGridModel*) override { controllerActions.push_back("mAct_Zoom"); }
    void mAct_AllSelect(pictureview::PicGridModel*) override { controllerActions.push_back("mAct_AllSelect"); }
    void mAct_AllUnselect(pictureview::PicGridModel*) override { controllerActions.push_back("mAct_AllUnselect"); }
    void mAct_FlushCache(pictureview::PicGridModel*) override { controllerActions.push_back("mAct_FlushCache"); }
};

inline std::uint32_t secondsOf(int year, int month, int day)
{
    return platform::DateToSeconds(platform::DateTimeRecFromQDate(QDate(year, month, day)));
}

// A grid of `width` x `height` points at a size level, in a scroll view of
// the same size, bound to a list of `count` records.
class GridFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        core::gMFPGlobal.thumbnailSizeLevel = 1;
        core::gMFPGlobal.MediaMode = core::kMediaDocument;
    }
    void TearDown() override
    {
        core::gMFPGlobal.thumbnailSizeLevel = 0;
        core::gMFPGlobal.MediaMode = core::kMediaNone;
    }

    void makeGrid(int count, double width = 500, double height = 400, int level = 1)
    {
        core::gMFPGlobal.thumbnailSizeLevel = level;
        platform::OSErr error = 0;
        list = std::make_unique<platform::Listora>(count, &error, nullptr);
        grid = std::make_unique<pictureview::PicGridModel>(window);
        grid->setNeighbours(&neighbours);
        grid->initWithFrame(QRectF(0, 0, width, height));
        grid->mSetListora(list.get());
    }
    platform::PicData& record(int i) { return list->getPicDataH()[i]; }
    double cellHeight() const { return grid->cellSize().height(); }

    RecordingNeighbours neighbours;
    GridWindowStandIn window;
    std::unique_ptr<platform::Listora> list;
    std::unique_ptr<pictureview::PicGridModel> grid;
};

} // namespace orvello::test
