/*
 * Exercises the image strip and its tool buttons without a browser, using fakes for the host and
 * the manager. Each entry in the strip has a record at the same index in a separate record list,
 * and many tests compare the two after a change. The fixture sets the fakes, builds the area and
 * shows kind 2. Thumbnail loading is driven by direct calls instead of the timer, so each tick
 * happens at a known point.
 */
#include "StripFixture.h"

#include "browser/imagelist/ImageListAreaMgr.h"
#include "browser/imagelist/ImageListGeometry.h"
#include "browser/imagelist/ImageListTool.h"
#include "browser/imagelist/ImageListView.h"
#include "core/alerts/controls/StaticTextButton.h"
#include "pictureview/PicGridDrag.h"
#include "platform/listora/Listora.h"
#include "support/TempDir.h"

#include <QApplication>
#include <QMimeData>
#include <QMouseEvent>
#include <gtest/gtest.h>
#include <memory>

namespace {

using namespace browser;
using orvello::test::RecordFor;

class Strip : public ::testing::Test {
protected:
    Strip()
    {
        // Both links are in place before the area is built, so whatever it asks for during set-up
        // reaches the fakes.
        ImageListHost::setCurrent(&host);
        ImageListManagerLink::install(&manager);
        area = std::make_unique<ImageListAreaMgr>();
        area->resize(600, ImageListAreaMgr::kPreferredHeight);
        area->tool()->setupButtons();
        area->show(2);
        strip = area->currentListView();
        // Tests call the idle step themselves; a running timer could add ticks of its own.
        strip->fillTimer().stop();
    }
    ~Strip() override
    {
        // The area goes first, while both links are still installed, so its teardown never finds
        // them missing.
        area.reset();
        ImageListManagerLink::install(nullptr);
        ImageListHost::setCurrent(nullptr);
    }

    void add(const QStringList& paths)
    {
        // The entry and its record are handed over together, which is how the two lists stay
        // parallel.
        for (const QString& path : paths)
            strip->addImageFile(ImageFile::createImageFileWithPath(path), RecordFor(path));
    }
    QStringList entries() const
    {
        QStringList paths;
        for (int i = 0; i < strip->imageCount(); ++i)
            paths.push_back(strip->imageAt(i).path());
        return paths;
    }
    QStringList records() const
    {
        // Reads the record list directly, so a mismatch with the entries becomes visible.
        QStringList paths;
        for (std::int32_t i = 0; i < strip->listora()->numOfItems(); ++i)
            paths.push_back(strip->listora()->getPicDataH()[i].pathNSStr);
        return paths;
    }
    bool clearEnabled() const { return area->tool()->clearButton()->isEnabled(); }
    bool clearAllEnabled() const { return area->tool()->clearAllButton()->isEnabled(); }

    orvello::test::FakeImageListHost host;
    orvello::test::FakeManagerLink manager;
    std::unique_ptr<ImageListAreaMgr> area;
    // Owned by the area. It keeps pointing at the list of kind 2 even after a test shows another
    // kind.
    ImageListView* strip = nullptr;
};

TEST_F(Strip, EntriesAndTheirRecordsKeepTheSameOrderThroughEveryChange)
{
    add({"/a.jpg", "/b.jpg", "/c.jpg"});
    // Inserting at 1 gives a, x, y, b, c and moves the insertion point from 1 to 3. Removing b and
    // then appending gives a, x, y, c, d, since the second a is already listed.
    strip->setDropDest(1, true);
    add({"/x.jpg", "/y.jpg"});
    EXPECT_EQ(strip->dropDest(), 3) << "the insertion point moves on with each addition";
    strip->removeImageFile(*strip->imageAtPath("/b.jpg"));
    strip->setDropDest(-1, true);
    add({"/d.jpg", "/a.jpg"});
    const QStringList expected {"/a.jpg", "/x.jpg", "/y.jpg", "/c.jpg", "/d.jpg"};
    EXPECT_EQ(entries(), expected) << "a listed path is not added twice";
    EXPECT_EQ(records(), expected);
    EXPECT_NE(platform::Listora::currentListora(), strip->listora()) << "the strip's list is not made current";
    strip->removeAllImages();
    EXPECT_TRUE(entries().isEmpty());
    EXPECT_EQ(strip->listora()->numOfItems(), 0);
}

TEST_F(Strip, ACallerSetInsertionIndexIsKeptInsideTheList)
{
    add({"/a.jpg", "/b.jpg", "/c.jpg", "/d.jpg"});
    // Four entries allow the positions 0 to 4, where 4 is the end, so 10 is cut to 4. The second
    // argument decides whether the position is drawn.
    strip->setDropDest(10, false);
    EXPECT_EQ(strip->dropDest(), 4);
    EXPECT_FALSE(strip->drawsDestIndication());
    strip->setDropDest(-1, true);
    EXPECT_EQ(strip->dropDest(), -1);
}

TEST_F(Strip, RemovingTheLastEntryDisablesBothButtonsAndOthersKeepTheSelection)
{
    add({"/a.jpg", "/b.jpg", "/c.jpg"});
    EXPECT_TRUE(clearAllEnabled());
    strip->setHilitedIndex(0);
    EXPECT_TRUE(clearEnabled());
    EXPECT_EQ(manager.selected, QStringList {"/a.jpg"}) << "a selected entry is shown by the manager";
    // Removes an entry behind the selected one, so index 0 still names the same picture and the
    // selection can stay.
    strip->removeImageFile(*strip->imageAtPath("/c.jpg"));
    EXPECT_EQ(strip->hilitedIndex(), 0);
    // Takes out the selected a. With b left, there is something to clear but nothing selected,
    // hence one button off and the other on.
    strip->removeSelectedImages();
    EXPECT_EQ(strip->hilitedIndex(), -1);
    EXPECT_FALSE(clearEnabled());
    EXPECT_TRUE(clearAllEnabled());
    strip->removeImageFile(strip->imageAt(0));
    EXPECT_EQ(strip->imageCount(), 0);
    EXPECT_FALSE(clearAllEnabled());
    EXPECT_FALSE(clearEnabled());
}

TEST_F(Strip, SelectionIndexesOutsideTheListAreIgnored)
{
    add({"/a.jpg"});
    // The list holds one entry, so 5 is ignored rather than cut to the last index, and the removal
    // that follows has nothing to remove.
    strip->setHilitedIndex(5);
    EXPECT_EQ(strip->hilitedIndex(), -1);
    EXPECT_TRUE(strip->selectedImagePath().isNull());
    strip->removeSelectedImages();
    EXPECT_EQ(strip->imageCount(), 1);
}

void click(QWidget* widget, const QPointF& stripPoint, bool twice)
{
    // Strip coordinates count upwards from the bottom edge and widget coordinates downwards from
    // the top. In a widget 100 high, a strip y of 30 becomes 70.
    const QPointF at(stripPoint.x(), widget->height() - stripPoint.y());
    QMouseEvent press(
        QEvent::MouseButtonPress, at, widget->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
    // Qt delivers the second press of a double click as its own event type, after an ordinary
    // press.
    if (twice) {
        QMouseEvent again(
            QEvent::MouseButtonDblClick, at, widget->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(widget, &again);
    }
}

TEST_F(Strip, AClickBetweenCellsKeepsTheSelectionAndADoubleClickOpensTheDetail)
{
    add({"/a.jpg", "/b.jpg"});
    strip->setHilitedIndex(0);
    const QRectF second = strip->cellFrame(1);
    // The first point lies one unit left of the second cell, the other close to the strip's left
    // edge. Neither may move the selection away from index 0.
    click(strip, QPointF(second.left() - 1, second.center().y()), false);
    click(strip, QPointF(3, second.center().y()), false);
    EXPECT_EQ(strip->hilitedIndex(), 0);
    // The plain press selects index 1 and the double-click event then opens the detail, which is
    // logged once.
    click(strip, second.center(), true);
    EXPECT_EQ(strip->hilitedIndex(), 1);
    EXPECT_EQ(manager.detailed, QStringList {"/b.jpg"});
}

TEST_F(Strip, ClearWithARequestAnswersTheIndexAndUnchecksTheGridsRecord)
{
    add({"/a.jpg", "/b.jpg", "/c.jpg"});
    platform::OSErr error = 0;
    platform::Listora grid(0, &error, nullptr);
    // The grid's list holds a different set of pictures, so the record to uncheck has to be found
    // by path.
    grid.addData(RecordFor("/x.jpg"));
    grid.addData(RecordFor("/b.jpg"));
    platform::Listora::setCurrentListora(&grid);

    // The map carries data both ways: the path goes in, and the index where the entry stood comes
    // back. Here b stood at 1, which is where a caller could insert a replacement.
    QVariantMap request {{"path", "/b.jpg"}};
    area->tool()->clearListViewItemAction(&request);
    EXPECT_EQ(request.value("prepareInsertion"), QVariant(1));
    EXPECT_EQ(entries(), (QStringList {"/a.jpg", "/c.jpg"}));
    EXPECT_EQ(grid.getPicDataH()[1].checked, 0);
    EXPECT_EQ(grid.getPicDataH()[0].checked, 1);
    EXPECT_EQ(manager.redisplays, 1);
    EXPECT_EQ(host.counts.back(), 2);
    // The record list must be unlocked again once the record has been changed.
    EXPECT_FALSE(grid.isLocked());

    // A path that is not listed answers -1 and removes nothing.
    QVariantMap unlisted {{"path", "/z.jpg"}};
    area->tool()->clearListViewItemAction(&unlisted);
    EXPECT_EQ(unlisted.value("prepareInsertion"), QVariant(-1));
    EXPECT_EQ(strip->imageCount(), 2);

    QVariantMap nothingSelected;
    area->tool()->clearListViewItemAction(&nothingSelected);
    EXPECT_EQ(nothingSelected.value("prepareInsertion"), QVariant(-1)) << "a caller always reads an answer";
    // The grid's list is local to this test, so it may not stay current after the end.
    platform::Listora::setCurrentListora(nullptr);
}

TEST_F(Strip, ClearTakesTheSelectedEntryOrOnlyRefreshesTheCount)
{
    add({"/a.jpg", "/b.jpg"});
    area->tool()->clearListViewItemAction();
    EXPECT_EQ(strip->imageCount(), 2) << "nothing selected";
    // Exactly one value, so adding the pictures reported no count; the clear action did.
    EXPECT_EQ(host.counts, std::vector<int> {2});
    strip->setHilitedIndex(1);
    area->tool()->clearListViewItemAction();
    EXPECT_EQ(entries(), QStringList {"/a.jpg"});
    EXPECT_EQ(strip->hilitedIndex(), -1);
    EXPECT_EQ(host.counts.back(), 1);
}

TEST_F(Strip, ClearAllEmptiesTheListAndUnchecksTheGrid)
{
    add({"/a.jpg", "/b.jpg"});
    area->tool()->clearListViewAllItemsAction();
    // Unchecking the grid is left to the manager, which is asked once for the whole list rather
    // than once for each picture.
    EXPECT_EQ(manager.allUnselects, 1);
    EXPECT_EQ(strip->imageCount(), 0);
    EXPECT_EQ(host.counts.back(), 0);
    EXPECT_FALSE(clearAllEnabled());
}

TEST_F(Strip, TheFillTimerLoadsOneThumbnailPerTickOnlyInCardAndDiskViews)
{
    EXPECT_EQ(strip->fillTimer().interval(), 500);
    add({"/grid.jpg", "/b.jpg", "/gone.jpg", "/d.jpg"});
    host.gridPaths = {"/grid.jpg"};
    host.unreadable = {"/gone.jpg"};
    // None of these types may touch the host, even though all four entries still lack a thumbnail.
    for (int type : {0, 1, 2}) {
        host.type = type;
        strip->updateThumbnailIdle();
    }
    EXPECT_TRUE(host.loaded.isEmpty()) << "scan views load nothing";

    host.type = 4;
    // This tick passes over the first entry, because the host says the current view has it, and
    // loads the next one without a thumbnail.
    strip->updateThumbnailIdle();
    EXPECT_EQ(host.loaded, QStringList {"/b.jpg"}) << "the grid's own pictures are left to the grid";
    EXPECT_FALSE(strip->imageAt(1).thumb().isNull());

    // Selects d behind the unreadable entry at index 2. When that entry is removed, d moves to
    // index 2, so the old index 3 would be out of range; the selection is cleared.
    strip->setHilitedIndex(3);
    host.type = 3;
    strip->updateThumbnailIdle();
    EXPECT_EQ(entries(), (QStringList {"/grid.jpg", "/b.jpg", "/d.jpg"})) << "an unreadable file leaves the list";
    EXPECT_EQ(strip->hilitedIndex(), -1);
    EXPECT_EQ(host.counts.back(), 3);
    // The first of these ticks loads d and the second finds nothing left to do. Entries that have
    // a thumbnail are not loaded again.
    strip->updateThumbnailIdle();
    strip->updateThumbnailIdle();
    EXPECT_EQ(host.loaded, (QStringList {"/b.jpg", "/gone.jpg", "/d.jpg"}));
}

TEST_F(Strip, EntriesOfFilesThatAreGoneAreRemoved)
{
    orvello::test::TempDir folder;
    // The content is no picture at all, so what counts here is that the file exists.
    const QString kept = QString::fromStdString(folder.write("kept.jpg", "x").string());
    add({"/nowhere/a.jpg", kept, "/nowhere/b.jpg"});
    strip->validateAllImages();
    EXPECT_EQ(entries(), QStringList {kept});
    EXPECT_EQ(records(), QStringList {kept});
}

TEST_F(Strip, ANewThumbnailGivesTheSizeTipOnceAndIsScaled)
{
    add({"/a.jpg"});
    ImageFile& entry = strip->imageAt(0);
    EXPECT_FALSE(entry.hasTips());
    // The longer side is brought down to 128 and the ratio kept: 256 by 64 is halved to 128 by 32.
    // The tip still names the full size.
    strip->updateImageFile(entry, QImage(256, 64, QImage::Format_RGB32));
    EXPECT_EQ(entry.thumb().size(), QSize(128, 32));
    const QString tip = entry.tips();
    EXPECT_TRUE(tip.contains("256") && tip.contains("64")) << tip.toStdString();
    strip->updateImageFile(entry, QImage(10, 10, QImage::Format_RGB32));
    EXPECT_EQ(entry.tips(), tip) << "the first tip stays";
}

TEST_F(Strip, ARecordIsReplacedButKeepsNamingItsEntry)
{
    add({"/a.jpg", "/b.jpg"});
    platform::PicData corrected = RecordFor("/b.jpg", 42);
    corrected.quarterTurns = 1;
    strip->updatePicData("/b.jpg", corrected);
    EXPECT_EQ(strip->listora()->getPicDataH()[1].itemID, 42);
    EXPECT_EQ(strip->listora()->getPicDataH()[1].quarterTurns, 1);
    // A record with a foreign path replaces the one at index 0, but the path is set back to the
    // entry's own. Otherwise a lookup by path would no longer match entry and record.
    platform::PicData other = RecordFor("/other.jpg", 7);
    strip->updatePicData("/a.jpg", other);
    EXPECT_EQ(strip->listora()->getPicDataH()[0].pathNSStr, "/a.jpg");
    // An unknown path changes nothing and adds no record.
    strip->updatePicData("/missing.jpg", corrected);
    EXPECT_EQ(records(), (QStringList {"/a.jpg", "/b.jpg"}));
}

TEST_F(Strip, DropsFromAnythingButTheProgramsGridsAreRefused)
{
    add({"/a.jpg"});
    QWidget other;
    // The data itself is what a grid would produce, so the refusals below rest on the source
    // widget alone.
    auto* data = pictureview::mMakeDragMimeData({RecordFor("/x.jpg", 5)});
    EXPECT_EQ(strip->draggingEntered(&other, data), Qt::IgnoreAction);
    EXPECT_EQ(strip->draggingEntered(nullptr, data), Qt::IgnoreAction) << "another program's drag";
    EXPECT_EQ(strip->draggingUpdated(&other, data, strip->cellFrame(0).center()), Qt::IgnoreAction);
    EXPECT_EQ(strip->dropDest(), -1);
    EXPECT_FALSE(strip->performDragOperation(&other, data));
    EXPECT_EQ(strip->imageCount(), 1);
    // No drag object took this data over, so the test has to free it.
    delete data;
}

TEST_F(Strip, AHiddenAreaShowsOnlyAWhiteStrip)
{
    add({"/a.jpg"});
    // Gives the entry a thumbnail, so there is something that would show if the hidden area still
    // painted it.
    strip->updateImageFile(strip->imageAt(0), QImage(50, 50, QImage::Format_RGB32));
    area->hide();
    EXPECT_FALSE(area->isVisible());
    EXPECT_FALSE(area->tool()->isShown());
    const QImage hidden = strip->grab().toImage();
    // Sampling every seventh pixel in both directions keeps the check quick.
    for (int y = 0; y < hidden.height(); y += 7)
        for (int x = 0; x < hidden.width(); x += 7)
            ASSERT_EQ(hidden.pixelColor(x, y), QColor(Qt::white)) << x << "," << y;
    area->show();
    const QImage shown = strip->grab().toImage();
    EXPECT_NE(shown.pixelColor(2, 2), QColor(Qt::white));
}

TEST_F(Strip, EachKindKeepsItsOwnList)
{
    add({"/scan.jpg"});
    // Kind 0 starts empty and becomes the shared list; going back to kind 2 finds its one entry
    // still there.
    area->show(0);
    EXPECT_EQ(area->currentListView()->imageCount(), 0);
    EXPECT_EQ(ImageListView::sharedImageListView(), area->listView(0));
    area->show(2);
    EXPECT_EQ(area->imageCount(), 1);
    // An index without a list answers null instead of falling back to another one.
    EXPECT_EQ(area->listView(3), nullptr);
}

} // namespace

namespace {

TEST_F(Strip, AnEntryKnowsItsPlaceInTheCurrentListAndReadsItsWholePicture)
{
    orvello::test::TempDir folder;
    const QString path = QString::fromStdString((folder / "whole.png").string());
    ASSERT_TRUE(QImage(300, 200, QImage::Format_RGB32).save(path));
    add({"/a.jpg", path});
    ImageFile& entry = strip->imageAt(1);
    // The position is looked up in the list now shown, not stored in the entry, so the same entry
    // answers -1 once kind 0 is shown.
    EXPECT_EQ(entry.picNum(), 1);
    EXPECT_EQ(entry.image().size(), QSize(300, 200));
    EXPECT_EQ(entry.size(), QSizeF(300, 200));
    area->show(0);
    EXPECT_EQ(entry.picNum(), -1) << "another kind's list is current";
}

} // namespace
