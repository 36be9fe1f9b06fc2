// The image list under the thumbnails, as a user empties it: what leaves the
// list leaves the grid's checked pictures too, and the grid shows it at once.
#include "JourneySupport.h"

#include "browser/imagelist/ImageListTool.h"
#include "browser/imagelist/ImageListView.h"
#include "core/alerts/controls/StaticTextButton.h"
#include "pictureview/PicGridModel.h"
#include "pictureview/mfpPicView.h"
#include "uikit/Geometry.h"

#include <QEvent>
#include <gtest/gtest.h>

namespace journey {
namespace {

// Counts the times a widget is painted.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget* widget)
        : QObject(widget)
    {
        widget->installEventFilter(this);
    }
    int paints = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return QObject::eventFilter(watched, event);
    }
};

browser::ImageListTool* shownListTool()
{
    for (auto* tool : browserWindow()->findChildren<browser::ImageListTool*>())
        if (tool->isVisible())
            return tool;
    return nullptr;
}

// A folder's three pictures checked into the image list: Clear takes the
// picked entry out and the grid redraws that picture unchecked; Clear all
// empties the list and unchecks every picture of the grid.
TEST_F(Journey, EmptyingTheImageListUnchecksTheGridsPictures)
{
    const fs::path folder = home() / "Elsewhere" / "Trip";
    fs::create_directories(folder);
    writePictures(folder, 3);
    run(
        [&] {
            pictureview::mfpPicView* grid = waitForDrawnGrid(3);
            ASSERT_NE(grid, nullptr);
            checkAll(*grid);
            browser::ImageListView* list = browser::ImageListView::sharedImageListView();
            ASSERT_NE(list, nullptr);
            ASSERT_TRUE(waitUntil([list] { return list->imageCount() == 3; }, 3000)) << list->imageCount();
            browser::ImageListTool* tool = shownListTool();
            ASSERT_NE(tool, nullptr);

            userClick(list, uikit::flipRect(list->cellFrame(0), list->height()).center());
            ASSERT_EQ(list->hilitedIndex(), 0);
            const QString cleared = list->selectedImagePath();
            auto* painted = new PaintCounter(grid);
            userClick(tool->clearButton(), QRectF(tool->clearButton()->rect()).center());
            EXPECT_EQ(list->imageCount(), 2);
            EXPECT_EQ(grid->model().mGetNumOfCheckedItem(), 2);
            EXPECT_TRUE(waitUntil([painted] { return painted->paints > 0; }, 3000))
                << "the grid shows the cleared picture unchecked";
            const platform::PicData* records = grid->model().mGetListora()->getPicDataH();
            for (int i = 0; i < 3; ++i)
                EXPECT_EQ(records[i].checked != 0, records[i].pathNSStr != cleared) << i;

            painted->paints = 0;
            userClick(tool->clearAllButton(), QRectF(tool->clearAllButton()->rect()).center());
            EXPECT_EQ(list->imageCount(), 0);
            EXPECT_EQ(grid->model().mGetNumOfCheckedItem(), 0) << "Clear all unchecks the grid's pictures";
            EXPECT_TRUE(waitUntil([painted] { return painted->paints > 0; }, 3000));
        },
        {"orvello", "orvfolder:" + folder.string()});
}

} // namespace
} // namespace journey
