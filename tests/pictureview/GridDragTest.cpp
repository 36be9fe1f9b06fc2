/*
 * Follows pictures from a press in the grid, through the drag it starts, to a drop on the image
 * list. A press that leaves the picture area starts a drag and changes no check, while a release
 * inside is a click. The drag carries record IDs in the grid's own format plus URLs of the files
 * that exist. The image list accepts a drop only while a drag begun by mBeginDrag is running, from
 * the same grid and for IDs that were dragged.
 */
#include "InputFixture.h"
#include "pictureview/PicGridWithoutWindow.h"

#include "pictureview/PicGridDrag.h"

#include <QDataStream>
#include <QDrag>
#include <QMimeData>
#include <QUrl>

using namespace pictureview;
using orvello::test::InputFixture;
using platform::PicData;

namespace {

// What a drag out of the grid carried.
struct DraggedData {
    int drags = 0;
    std::vector<std::int32_t> ids;
    QList<QUrl> urls;
    QImage image;
};

class GridDrag : public InputFixture {
protected:
    void makeDragGrid(int count)
    {
        makeInputGrid(count);
        // Called with the live QDrag. The contents are copied out here because the QDrag owns its
        // mime data and takes it along when it is destroyed.
        window.drag = [this](QDrag& drag) {
            ++dragged.drags;
            dragged.ids = mDragItemIDs(drag.mimeData());
            dragged.urls = drag.mimeData()->urls();
            dragged.image = drag.pixmap().toImage();
            // Sampled during the drag, because the flag is cleared again by the time the mouse
            // events return.
            inDrag = grid->isDragging();
        };
    }
    // Presses on the picture and leaves its picture area before releasing.
    void pressAndLeave(int i)
    {
        const QPointF at = picture(i);
        mouse(QEvent::MouseButtonPress, at);
        mouse(QEvent::MouseMove, at + QPointF(2, 0)); // still inside
        mouse(QEvent::MouseMove, {at.x(), at.y() + 60}); // above the picture box
        mouse(QEvent::MouseButtonRelease, {at.x(), at.y() + 60});
    }
    std::vector<std::int32_t> idsOf(std::initializer_list<int> records)
    {
        std::vector<std::int32_t> ids;
        for (const int i : records)
            ids.push_back(record(i).itemID);
        return ids;
    }

    DraggedData dragged;
    bool inDrag = false;
};

TEST_F(GridDrag, LeavingThePictureDragsThePressedOneAloneWhenItWasNotSelected)
{
    makeDragGrid(6);
    // Selects 0 and 1. Pressing the unselected 3 then replaces that selection, so 3 is dragged
    // alone.
    click(picture(0));
    click(picture(1), Qt::ControlModifier);
    pressAndLeave(3);
    EXPECT_EQ(dragged.drags, 1);
    EXPECT_EQ(dragged.ids, idsOf({3}));
    EXPECT_TRUE(inDrag);
    EXPECT_FALSE(grid->isDragging()) << "the drag's records outlive it";
    EXPECT_EQ(selected(), std::set<int>({3}));
    EXPECT_EQ(checked(), std::set<int>({0, 1})) << "a drag is no click";
    EXPECT_EQ(dragged.urls, QList<QUrl>({QUrl::fromLocalFile(record(3).pathNSStr)}));
}

TEST_F(GridDrag, LeavingASelectedPictureDragsAllSelected)
{
    makeDragGrid(6);
    click(picture(4));
    click(picture(0), Qt::ControlModifier);
    click(picture(2), Qt::ControlModifier);
    // The record stays in the list without its file, so it is dragged by ID but gets no URL: three
    // IDs, two URLs.
    std::filesystem::remove(record(2).pathNSStr.toStdString());
    pressAndLeave(2);
    EXPECT_EQ(dragged.ids, idsOf({0, 2, 4})) << "in list order";
    EXPECT_EQ(
        dragged.urls, QList<QUrl>({QUrl::fromLocalFile(record(0).pathNSStr), QUrl::fromLocalFile(record(4).pathNSStr)}))
        << "only existing files";
    EXPECT_EQ(selected(), std::set<int>({0, 2, 4}));
}

TEST_F(GridDrag, ReleaseInsideThePictureIsAClick)
{
    makeDragGrid(3);
    const QPointF at = picture(1);
    mouse(QEvent::MouseButtonPress, at);
    mouse(QEvent::MouseMove, at + QPointF(3, 3));
    mouse(QEvent::MouseButtonRelease, at + QPointF(3, 3));
    EXPECT_EQ(dragged.drags, 0);
    EXPECT_EQ(checked(), std::set<int>({1}));
}

TEST_F(GridDrag, APictureWithNothingToShowIsNotDragged)
{
    makeDragGrid(3);
    // Without a thumbnail or an item image there is nothing to show under the pointer, so the
    // press ends without a drag. Setting itemImage below is enough to allow one.
    record(1).thumbImage = QImage();
    pressAndLeave(1);
    EXPECT_EQ(dragged.drags, 0);

    // A scanned page shows its cell picture.
    record(1).itemImage = QImage(40, 40, QImage::Format_RGB32);
    pressAndLeave(1);
    EXPECT_EQ(dragged.drags, 1);
}

TEST_F(GridDrag, OnePictureHasNoBadgeThreeHaveOne)
{
    makeDragGrid(6);
    pressAndLeave(0);
    const QImage one = dragged.image;
    ASSERT_EQ(one.size(), QSize(86, 86));
    // The badge's disk lies 32 points left of the right edge, 2 above the
    // bottom; this point is below the 86 x 57 picture and clear of the digit.
    const QPoint inDisk(86 - 32 + 15, 86 - 2 - 4);
    EXPECT_EQ(qAlpha(one.pixel(inDisk)), 0);

    click(picture(0));
    click(picture(2), Qt::ControlModifier);
    click(picture(4), Qt::ControlModifier);
    // Record 2 is one of the three selected, so all three are dragged and the half-transparent red
    // badge appears.
    pressAndLeave(2);
    const QColor badge = dragged.image.pixelColor(inDisk);
    EXPECT_NEAR(badge.alphaF(), 0.5, 0.05);
    EXPECT_GT(badge.red(), 200);
    EXPECT_LT(badge.green(), 30);
}

TEST(DragImage, ScaledCentredAtSeventyPercent)
{
    QImage picture(200, 100, QImage::Format_RGB32);
    picture.fill(Qt::white);
    const QImage image = mMakeDragImage(picture, QSizeF(86, 86), 1);
    ASSERT_EQ(image.size(), QSize(86, 86));
    // 86 x 43 from y 22 (21.5 rounded).
    EXPECT_EQ(qAlpha(image.pixel(43, 21)), 0);
    // 70 percent of 255 is 178.5, and the tolerance of 2 absorbs rounding. The 43 picture rows run
    // from 22 to 64, so rows 21 and 65 are clear.
    EXPECT_NEAR(qAlpha(image.pixel(43, 22)), 178, 2);
    EXPECT_NEAR(qAlpha(image.pixel(0, 64)), 178, 2);
    EXPECT_EQ(qAlpha(image.pixel(43, 65)), 0);
}

TEST(DragImage, BadgeShowsTheCount)
{
    QImage picture(10, 10, QImage::Format_RGB32);
    picture.fill(Qt::black);
    const QImage three = mMakeDragImage(picture, QSizeF(86, 86), 3);
    const QImage four = mMakeDragImage(picture, QSizeF(86, 86), 4);
    // The badge's 30 x 30 square at (54, 54). The digit makes it differ between the counts, while
    // the top left corner has to stay the same.
    const QRect disk(86 - 32, 86 - 2 - 30, 30, 30);
    EXPECT_NE(three.copy(disk), four.copy(disk));
    EXPECT_EQ(three.copy(0, 0, 40, 40), four.copy(0, 0, 40, 40));
}

struct ForgedCase {
    const char* name;
    QByteArray bytes;
};

// Writes big-endian 32-bit values, QDataStream's default, so a test can spell out a count and the
// IDs after it by hand.
QByteArray Ints(std::initializer_list<qint32> values)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    for (const qint32 v : values)
        stream << v;
    return bytes;
}

TEST(DragData, ItemIDsComeBackAndForgedDataGivesNone)
{
    PicData a, b;
    a.itemID = 7;
    b.itemID = 42;
    std::unique_ptr<QMimeData> data(mMakeDragMimeData({a, b}));
    EXPECT_EQ(mDragItemIDs(data.get()), (std::vector<std::int32_t> {7, 42}));
    EXPECT_FALSE(data->hasUrls()) << "records without files name none";

    // Apart from the empty one, these entries break the rule that the count matches the bytes
    // after it: 3 with two IDs, 0x7fffffff with one, -1 with one, and 1 followed by two bytes
    // instead of four. The reader has to give no IDs at all, not the ones it could still read.
    const ForgedCase forged[] = {
        {"empty", {}},
        {"truncated", Ints({3, 1, 2})},
        {"huge count", Ints({0x7fffffff, 1})},
        {"negative count", Ints({-1, 1})},
        {"odd bytes", Ints({1}) + QByteArray("\x01\x02", 2)},
    };
    for (const ForgedCase& c : forged) {
        QMimeData mime;
        mime.setData(QString::fromLatin1(kPicDragMimeType), c.bytes);
        EXPECT_TRUE(mDragItemIDs(&mime).empty()) << c.name;
    }
    QMimeData text;
    text.setText("1,2,3");
    EXPECT_TRUE(mDragItemIDs(&text).empty());
    EXPECT_TRUE(mDragItemIDs(nullptr).empty());
}

TEST_F(GridDrag, OnlyGridsAreDragSources)
{
    makeDragGrid(2);
    QWidget otherView, plainWidget;
    pictureview::PicGridWithoutWindow otherWindow;
    PicGridModel otherModel(otherWindow);
    // Attaching makes otherView a grid's view; plainWidget stays unattached and is therefore no
    // drag source.
    PicGridInput::attach(&otherView, otherModel);
    std::unique_ptr<QMimeData> ours(mMakeDragMimeData({record(0)}));
    QMimeData files;
    files.setUrls({QUrl::fromLocalFile(record(0).pathNSStr)});

    EXPECT_EQ(PicGridInput::gridOfDrag(view.get(), ours.get()), grid.get());
    EXPECT_EQ(PicGridInput::gridOfDrag(&plainWidget, ours.get()), nullptr);
    EXPECT_EQ(PicGridInput::gridOfDrag(nullptr, ours.get()), nullptr);
    // The source is a grid, but URLs alone lack the grid's own format, so this does not count as a
    // grid's drag.
    EXPECT_EQ(PicGridInput::gridOfDrag(view.get(), &files), nullptr);

    // A grid offers a copy to another grid's pictures, none to its own.
    EXPECT_EQ(PicGridInput::dragOperation(&otherView, ours.get(), view.get()), Qt::CopyAction);
    EXPECT_EQ(PicGridInput::dragOperation(view.get(), ours.get(), view.get()), Qt::IgnoreAction);
    EXPECT_EQ(PicGridInput::dragOperation(nullptr, &files, view.get()), Qt::IgnoreAction);
}

TEST_F(GridDrag, DropsOnAGridChangeNothing)
{
    makeDragGrid(3);
    click(picture(1));
    // Built by hand without mBeginDrag, so the data has the right format but no drag is running.
    std::unique_ptr<QMimeData> ours(mMakeDragMimeData({record(0), record(2)}));
    QMimeData files;
    files.setUrls({QUrl::fromLocalFile(record(0).pathNSStr)});
    files.setText("p0.jpg");
    for (QMimeData* data : {static_cast<QMimeData*>(ours.get()), &files}) {
        const QPointF at = toWidget(picture(0));
        QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, data, Qt::LeftButton, {});
        QApplication::sendEvent(view.get(), &enter);
        EXPECT_FALSE(enter.isAccepted());
        QDropEvent drop(at, Qt::CopyAction, data, Qt::LeftButton, {});
        QApplication::sendEvent(view.get(), &drop);
        EXPECT_FALSE(drop.isAccepted());
        EXPECT_FALSE(PicGridInput::dropOnImageList(&drop)) << "no grid's drag is running";
    }
    EXPECT_EQ(checked(), std::set<int>({1}));
    EXPECT_EQ(selected(), std::set<int>({1}));
    // The one entry comes from the click on record 1; the drops added nothing.
    EXPECT_EQ(neighbours.addedToTray.size(), 1u);
}

TEST_F(GridDrag, DropOnTheImageListChecksTheDraggedPicturesAndTheirDuplicates)
{
    makeDragGrid(6);
    record(5).itemID = record(0).itemID; // the same picture shown twice
    // mBeginDrag takes the selected records, so 0 and 2 are what is dragged. Record 5 shares an ID
    // with 0 but is not selected.
    record(0).selected = 1;
    record(2).selected = 1;
    pictureview::PicGridWithoutWindow otherWindow;
    PicGridModel otherGrid(otherWindow);

    // Nothing is dropped before a drag runs.
    grid->draggedImagesToSelectedImageView(grid.get(), idsOf({0, 2}));
    EXPECT_EQ(checked(), std::set<int>());

    grid->mBeginDrag();
    grid->draggedImagesToSelectedImageView(&otherGrid, idsOf({0, 2}));
    EXPECT_EQ(checked(), std::set<int>()) << "another grid's drop";

    // Neither record 3 nor -99 was part of the drag, so both are passed over.
    std::vector<std::int32_t> ids = idsOf({0, 2, 3});
    ids.push_back(-99);
    grid->draggedImagesToSelectedImageView(grid.get(), ids);
    grid->mEndDrag();
    EXPECT_EQ(checked(), std::set<int>({0, 2, 5})) << "IDs that were not dragged are ignored";
    // Record 5 gets its check through the shared ID, but the image list receives each dragged
    // picture once.
    ASSERT_EQ(neighbours.addedToTray.size(), 2u);
    EXPECT_EQ(neighbours.addedToTray[0].itemID, record(0).itemID);
    EXPECT_EQ(neighbours.addedToTray[1].itemID, record(2).itemID);
    EXPECT_TRUE(neighbours.addedToTray[0].checked && neighbours.addedToTray[1].checked);
}

} // namespace
