#pragma once

#include "GridFixture.h"
#include "core/settings/MFPGlobal.h"
#include "pictureview/PicGridModel.h"
#include "pictureview/PicGridWithoutWindow.h"
#include "platform/fundora/FileUtil.h"
#include "platform/ingesta/CIngesta.h"
#include "support/TempDir.h"

#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>

namespace orvello::test {

// A folder of real JPEG pictures shown by a disk or memory-card grid whose
// row images go to a real "LINECACHE" folder. The test drives the idle step
// and the load timer's ticks itself.
class FolderGridFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        core::gMFPGlobal.thumbnailSizeLevel = 1;
        std::filesystem::create_directories(lineCache / "LINECACHE");
        ASSERT_EQ(platform::mfp_File_GetDirInfoFromNSStrPath(
                      QString::fromStdString((lineCache / "LINECACHE").string()), core::gMFPGlobal.lineCacheDir),
            platform::noErr);
    }
    void TearDown() override
    {
        grid.reset();
        core::gMFPGlobal.lineCacheDir = {};
        core::gMFPGlobal.thumbnailSizeLevel = 0;
        core::gMFPGlobal.MediaMode = core::kMediaNone;
    }

    static void writePicture(const std::filesystem::path& path, QColor colour, QSize size = QSize(64, 48))
    {
        QImage image(size, QImage::Format_RGB32);
        image.fill(colour);
        ASSERT_TRUE(image.save(QString::fromStdString(path.string()), "JPEG"));
    }

    // `count` pictures "IMG_000.jpg" ... in a grid of `width` x `height` at `level`.
    void makeFolderGrid(int count, double width = 500, double height = 224, int mode = core::kMediaDisk, int level = 1)
    {
        for (int i = 0; i < count; ++i)
            writePicture(
                pictures / QString::asprintf("IMG_%03d.jpg", i).toStdString(), QColor::fromHsv(i * 25 % 360, 200, 200));
        core::gMFPGlobal.thumbnailSizeLevel = level;
        core::gMFPGlobal.MediaMode = mode;
        cache = std::make_unique<platform::CIngesta>();
        const std::int32_t found = cache->CardInit(platform::FSSpec::fromPath(pictures.path()), -1, 0,
            platform::CIngesta::kModeFolderOnly, nullptr, nullptr, 0);
        ASSERT_EQ(found, count);
        grid = std::make_unique<pictureview::PicGridModel>(window);
        grid->setNeighbours(&neighbours);
        grid->initWithFrame(QRectF(0, 0, width, height));
        grid->mInitPicData(mode, cache.get(), found);
    }

    platform::PicData& record(int i) { return grid->mGetListora()->getPicDataH()[i]; }
    int count() const { return grid->mGetListora()->numOfItems(); }

    // One drawing pass over `dirty` (grid coordinates), as a paint event does.
    QImage draw(QRectF dirty = {})
    {
        if (dirty.isNull())
            dirty = grid->visibleRect();
        QImage canvas(grid->frame().size().toSize(), QImage::Format_ARGB32_Premultiplied);
        canvas.fill(Qt::white);
        QPainter painter(&canvas);
        grid->drawRect(painter, dirty);
        return canvas;
    }
    // One timer tick, once the worker decoding the queued picture is done
    // (as it is in the 0.1 s between two ticks).
    void tick()
    {
        grid->waitForThumbnailDecode();
        grid->drawTimer();
    }
    // One idle step and one timer tick.
    void idleAndTick()
    {
        grid->mIdle();
        tick();
    }
    int rowImageFiles() const { return filesIn(lineCache / "LINECACHE"); }

    TempDir pictures;
    TempDir lineCache;
    RecordingNeighbours neighbours;
    std::unique_ptr<platform::CIngesta> cache;
    pictureview::PicGridWithoutWindow window;
    std::unique_ptr<pictureview::PicGridModel> grid;
};

} // namespace orvello::test
