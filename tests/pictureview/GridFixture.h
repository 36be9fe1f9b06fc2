/*
 * Builds a picture grid and the list behind it so that tests can work on the model directly. SetUp
 * and TearDown set the global size level and media mode around each test, since the grid reads
 * them from shared state. A test calls makeGrid before it touches grid, list or record, because
 * these do not exist until then.
 */
#pragma once

#include "GridWindowStandIn.h"
#include "RecordingNeighbours.h"
#include "core/settings/MFPGlobal.h"
#include "pictureview/PicGridModel.h"
#include "platform/classic/DateTime.h"

#include <QDate>
#include <gtest/gtest.h>
#include <memory>
#include <tuple>

namespace orvello::test {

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
        // Set before the grid gets its frame, because the columns follow from the level and the
        // width.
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

    // Members are destroyed from last to first, so the grid goes before the list, window and
    // neighbours it refers to.
    RecordingNeighbours neighbours;
    GridWindowStandIn window;
    std::unique_ptr<platform::Listora> list;
    std::unique_ptr<pictureview::PicGridModel> grid;
};

} // namespace orvello::test
