// The thumbnail grid's context menu and the side-pane trees, as a user meets
// them in the running program: every item acts on the grid shown, and the
// trees follow the picture picked in it.
#include "JourneySupport.h"

#include "browser/sidepane/DateTreeViewMgr.h"
#include "core/settings/MFPGlobal.h"
#include "pictureview/PicGridModel.h"
#include "pictureview/mfpPicView.h"
#include "pictureview/mfpPicViewManage.h"
#include "platform/inspekta/mfpInspektaDelegate.h"
#include "support/CameraPictures.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDateTime>
#include <QMenu>
#include <QTest>
#include <gtest/gtest.h>

namespace journey {
namespace {

// The middle of picture `index`, in the grid widget's coordinates.
QPoint pictureOf(pictureview::mfpPicView& grid, int index)
{
    QRectF cell, picture, checkBox;
    grid.model().mGetItemRectInfo(index, nullptr, false, cell, picture, checkBox);
    return {int(picture.center().x()), int(grid.height() - picture.center().y())};
}

// A right click on picture `index`, then a click on the menu's item `tag`
// once the menu is up. False when the item is not there or not enabled.
bool userChooseFromMenu(pictureview::mfpPicView& grid, int index, int tag)
{
    bool chosen = false;
    QTimer::singleShot(50, &grid, [tag, &chosen] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        for (QAction* action : menu->actions()) {
            if (!action->isSeparator() && action->data().toInt() == tag && action->isEnabled()) {
                chosen = true;
                QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
                return;
            }
        }
        menu->close();
    });
    const QPoint at = pictureOf(grid, index);
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, grid.mapToGlobal(at));
    QApplication::sendEvent(&grid, &event);
    deliverPendingEvents();
    return chosen;
}

int countOf(pictureview::mfpPicView* grid)
{
    return grid ? grid->model().mGetNumOfItem() : -1;
}

QString pathOf(pictureview::mfpPicView& grid, int index)
{
    return grid.model().mGetListora()->getPicDataH()[index].pathNSStr;
}

QString shown(const std::optional<QVariantMap>& info)
{
    QStringList pairs;
    for (auto [key, value] : info.value_or(QVariantMap {}).asKeyValueRange())
        pairs << key + "=" + value.toString();
    return pairs.join(", ");
}

enum MenuTag { kZoom = 11, kCopy = 32, kPaste = 33, kTrash = 41, kRefresh = 51 };

// A folder shown in the browser: Zoom opens the detail window on the picture
// under the mouse; Refresh, Move to Trash and Paste each leave the grid showing
// what the folder now holds.
TEST_F(Journey, TheGridsContextMenuActsOnTheFolderShown)
{
    const fs::path folder = home() / "Elsewhere" / "Trip";
    fs::create_directories(folder);
    writePictures(folder, 3);
    run(
        [&] {
            pictureview::mfpPicView* grid = waitForDrawnGrid(3);
            ASSERT_NE(grid, nullptr) << "the folder's pictures are shown";

            ASSERT_TRUE(userChooseFromMenu(*grid, 1, kZoom));
            auto* detail = pictureview::mfpPicViewManage::shared().inspektaDelegate();
            ASSERT_NE(detail, nullptr);
            EXPECT_TRUE(waitUntil([detail] { return detail->isWindowVisible(); }, 5000)) << "Zoom opens the picture";
            detail->ending();
            deliverPendingEvents();

            // A picture that came into the folder behind the program's back.
            fs::copy_file(folder / "Trip_0.jpg", folder / "Arrived.jpg");
            ASSERT_TRUE(userChooseFromMenu(*grid, 0, kRefresh));
            grid = waitForDrawnGrid(4);
            ASSERT_NE(grid, nullptr) << "Refresh reads the folder again; shown: " << countOf(shownGrid());

            const QString trashed = pathOf(*grid, 2);
            ASSERT_TRUE(userChooseFromMenu(*grid, 2, kTrash));
            EXPECT_FALSE(fs::exists(trashed.toStdString())) << "the picture went to the trash";
            grid = waitForDrawnGrid(3);
            ASSERT_NE(grid, nullptr) << "the trashed picture leaves the grid; shown: " << countOf(shownGrid());
            for (int i = 0; i < 3; ++i)
                EXPECT_NE(pathOf(*grid, i), trashed);

            ASSERT_TRUE(userChooseFromMenu(*grid, 0, kCopy));
            ASSERT_TRUE(userChooseFromMenu(*grid, 1, kPaste));
            EXPECT_EQ(filesIn(folder, QStringLiteral("*.jpg")).size(), 4)
                << filesIn(folder, "*").join(", ").toStdString();
            EXPECT_NE(waitForDrawnGrid(4), nullptr) << "the pasted copy is shown; shown: " << countOf(shownGrid());
        },
        {"orvello", "orvfolder:" + folder.string()});
}

// My Box by date: picking a picture in the grid selects its day in the side
// pane's date tree.
TEST_F(Journey, TheDateTreeFollowsThePicturePickedInTheGrid)
{
    const fs::path myBox = home() / "Pictures/Orvello";
    orvello::test::writeCameraPicture(myBox / "May.jpg", QDateTime(QDate(2024, 5, 1), QTime(9, 0)));
    orvello::test::writeCameraPicture(myBox / "June.jpg", QDateTime(QDate(2024, 6, 2), QTime(10, 0)));
    run([&] {
        openBrowseButton(0);
        pictureview::mfpPicView* grid = waitForDrawnGrid(2);
        ASSERT_NE(grid, nullptr);
        auto* tree = browser::sidepane::MyBoxViewMgr::sharedViewMgr();
        ASSERT_NE(tree, nullptr);
        for (const char* name : {"June.jpg", "May.jpg"}) {
            SCOPED_TRACE(name);
            int index = -1;
            for (int i = 0; i < 2; ++i)
                if (pathOf(*grid, i).endsWith(QLatin1String(name)))
                    index = i;
            ASSERT_GE(index, 0);
            const QDate day = QString(name) == "May.jpg" ? QDate(2024, 5, 1) : QDate(2024, 6, 2);
            userClick(grid, QPointF(pictureOf(*grid, index)));
            const auto pickedDay = [tree, day] {
                const std::optional<QVariantMap> info = tree->selectedItemInfo();
                return info && info->value("year").toString() == QString::number(day.year()) &&
                    info->value("month").toString() == QString::number(day.month()) &&
                    info->value("day").toString() == QString::number(day.day());
            };
            EXPECT_TRUE(waitUntil(pickedDay, 3000)) << "selected: " << shown(tree->selectedItemInfo()).toStdString();
        }
    });
}

} // namespace
} // namespace journey
