/*
 * Drives a real browser, wired to a fake manager link, and checks what happens to the current
 * image list when pictures are added, updated, removed or dropped on it. Calls go in through the
 * browser, through the grid's neighbour interface or through the list's drag handlers. Results are
 * read back from the list's entries, from the records held beside them and from the count in the
 * status area. The links are installed before the list area is shown and taken out before the
 * objects behind them are destroyed.
 */
#include "StripFixture.h"

#include "browser/BrowserBars.h"
#include "browser/BrowserFixture.h"
#include "browser/BrowserWindow.h"
#include "browser/GridNeighbours.h"
#include "browser/ImageListServices.h"
#include "browser/imagelist/ImageListAreaMgr.h"
#include "browser/imagelist/ImageListTool.h"
#include "browser/imagelist/ImageListView.h"
#include "browser/taskpanel/TaskButtonArea.h"
#include "core/alerts/controls/StaticTextButton.h"
#include "pictureview/PicGridDrag.h"
#include "pictureview/PicGridInput.h"
#include "pictureview/PicGridModel.h"
#include "pictureview/PicGridWithoutWindow.h"
#include "platform/foundation/StringTable.h"

#include <QLabel>
#include <QMimeData>
#include <memory>

namespace {

using namespace browser;
using orvello::test::RecordFor;

// Members are built in declaration order before the constructor body runs, so the link, the
// browser and the neighbours all exist when they are installed.
class Services : public orvello::test::BrowserTest {
protected:
    Services()
    {
        ImageListManagerLink::install(&manager);
        pictureview::PicGridNeighbours::install(&neighbours);
        browser.imageListArea()->show(2);
        // A tick that loads thumbnails could change the list during a test that processes events,
        // so the timer is stopped.
        list()->fillTimer().stop();
    }
    ~Services() override
    {
        // The destructor body runs before the members are destroyed, so neither static pointer is
        // left aimed at a dead object.
        pictureview::PicGridNeighbours::install(nullptr);
        ImageListManagerLink::install(nullptr);
    }

    // Asked anew on each call, so it follows whichever list the browser has current.
    ImageListView* list() const { return browser.currentImageList(); }
    QString file(const std::string& name) const { return QString::fromStdString((m_home / name).string()); }
    QStringList entries() const
    {
        QStringList paths;
        for (int i = 0; i < list()->imageCount(); ++i)
            paths.push_back(list()->imageAt(i).path());
        return paths;
    }
    QString countText() const { return browser.statusArea()->numSelectedField()->text(); }
    // The expected text comes from the same string table as the shown one, so the comparison does
    // not depend on the language.
    QString countText(int count) const { return platform::LocalizedString("IDS_ADF2_MSG_3").arg(count); }

    orvello::test::FakeManagerLink manager;
    // Must stay above the neighbours, which are constructed from it.
    orvello::test::LinkedBrowser browser {m_app, *m_picView};
    GridNeighbours neighbours {browser};
};

QImage Picture(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    // A new QImage holds uninitialised pixels, so it is filled to give the same picture each time.
    image.fill(Qt::darkGreen);
    return image;
}

TEST_F(Services, TheSamePathTwiceGivesOneEntryAndTheCountIsShownEachTime)
{
    browser.addImageToSelectedImageView("/scans/a.jpg", Picture(16, 12), 0);
    // Gives the second addition a selection to clear; without it the -1 below would prove nothing.
    list()->setHilitedIndex(0);
    browser.addImageToSelectedImageView("/scans/a.jpg", Picture(16, 12), 0);
    EXPECT_EQ(entries(), QStringList {"/scans/a.jpg"});
    EXPECT_EQ(list()->hilitedIndex(), -1) << "the selection is cleared in every case";
    EXPECT_EQ(countText(), countText(1));
    // The overload that takes a record obeys the same rule: a listed path adds no second entry.
    browser.addImageToSelectedImageView(RecordFor("/scans/a.jpg"));
    EXPECT_EQ(list()->imageCount(), 1);
    EXPECT_TRUE(browser.hasImageInSelectedImageView("/scans/a.jpg"));
    EXPECT_FALSE(browser.hasImageInSelectedImageView("/scans/b.jpg"));
}

TEST_F(Services, AScannedPageShowsItsPixelSizeAndAFileThatIsGoneNone)
{
    // The file is 64 by 48 and the handed thumbnail 16 by 12, so the checks can tell which of the
    // two a size came from. The second file is never written: it gets no tip, and its record falls
    // back to the thumbnail's 16 by 12.
    ASSERT_TRUE(Picture(64, 48).save(file("page.jpg")));
    browser.addImageToSelectedImageView(file("page.jpg"), Picture(16, 12), 0, false);
    browser.addImageToSelectedImageView(file("gone.jpg"), Picture(16, 12), 0, false);
    ImageFile& page = list()->imageAt(0);
    EXPECT_EQ(page.tips(), platform::LocalizedString("IDS_SCAN2_MSG_8").arg("64", "48"));
    EXPECT_EQ(page.thumb().size(), QSize(16, 12)) << "the given thumbnail is kept as it is";
    const platform::PicData& record = list()->listora()->getPicDataH()[0];
    EXPECT_EQ(record.pixelSize, QSizeF(64, 48));
    EXPECT_EQ(record.cacheIndex, -1);
    EXPECT_EQ(record.checked, 1);
    EXPECT_EQ(record.thumbState, 3);
    EXPECT_TRUE(record.trimRect.isFull());
    EXPECT_FALSE(list()->imageAt(1).hasTips());
    EXPECT_EQ(list()->listora()->getPicDataH()[1].pixelSize, QSizeF(16, 12));
}

TEST_F(Services, ACorrectedCopyTakesItsTipFromTheGrid)
{
    ASSERT_TRUE(Picture(20, 20).save(file("copy.jpg")));
    // The last argument makes the difference: with true the tip is asked from the manager link.
    // The fake builds it from the record's display name, so the name must already be filled in
    // when the link is called.
    browser.addImageToSelectedImageView(file("copy.jpg"), Picture(20, 20), 0, true);
    EXPECT_EQ(list()->imageAt(0).tips(), "grid tip copy.jpg");
    EXPECT_EQ(list()->listora()->getPicDataH()[0].displayName, "copy.jpg");
}

// One page gives type 1 and three pages give type 2. The name with the upper-case extension keeps
// type 0, although it has as many pages as the second file.
TEST_F(Services, ALowerCasePdfIsTypedByItsPages)
{
    orvello::test::WritePdf(file("a.pdf"), 1);
    orvello::test::WritePdf(file("b.pdf"), 3);
    orvello::test::WritePdf(file("C.PDF"), 3);
    for (const char* name : {"a.pdf", "b.pdf", "C.PDF"})
        browser.addImageToSelectedImageView(file(name), QImage(), 0);
    // The extra name was never added. Updating it must not create an entry, which is why the count
    // below stays at 3.
    for (const char* name : {"a.pdf", "b.pdf", "C.PDF", "unlisted.pdf"})
        browser.updateImageInSelectedImageViewIfNeed(file(name), Picture(30, 40));
    EXPECT_EQ(list()->imageAtPath(file("a.pdf"))->pdfType(), 1);
    EXPECT_EQ(list()->imageAtPath(file("b.pdf"))->pdfType(), 2);
    EXPECT_TRUE(list()->imageAtPath(file("b.pdf"))->isMultiPDF());
    EXPECT_EQ(list()->imageAtPath(file("C.PDF"))->pdfType(), 0);
    // The entry was added with a null image, so this size can come only from the update.
    EXPECT_EQ(list()->imageAtPath(file("a.pdf"))->thumb().size(), QSize(30, 40));
    EXPECT_EQ(list()->imageCount(), 3);
}

// A grid of three pictures, all selected, as a drag out of it carries them.
struct DraggingGrid {
    DraggingGrid()
        : list(0, &error, nullptr)
    {
        for (const char* name : {"/p/x.jpg", "/p/y.jpg", "/p/z.jpg"}) {
            // Separate item IDs keep the three records distinct.
            platform::PicData record = RecordFor(name, platform::Listora::nextItemID());
            // Starts unchecked, so that a value of 1 after the drop shows that the drop set it.
            record.checked = 0;
            record.selected = 1;
            list.addData(record);
        }
        model.mSetListora(&list);
        // Ties the widget to the model. The list accepts a drag by its source widget, and a plain
        // widget carrying the same kind of data is refused.
        pictureview::PicGridInput::attach(&view, model);
        data.reset(pictureview::mMakeDragMimeData(model.mBeginDrag()));
    }
    // The list's constructor takes this address, so the member has to be initialised first; the
    // window stands above the model for the same reason.
    platform::OSErr error = 0;
    platform::Listora list;
    pictureview::PicGridWithoutWindow window;
    pictureview::PicGridModel model {window};
    QWidget view;
    std::unique_ptr<QMimeData> data;
};

TEST_F(Services, ThreePicturesDroppedAtIndexTwoLandThereInOrderThenPicturesAreAppended)
{
    for (const char* name : {"/p/a.jpg", "/p/b.jpg", "/p/c.jpg"})
        browser.addImageToSelectedImageView(RecordFor(name));
    DraggingGrid grid;
    EXPECT_EQ(list()->draggingEntered(&grid.view, grid.data.get()), Qt::CopyAction);
    // The centre of cell 2 selects insertion index 2. The three pictures take indexes 2 to 4, and
    // c moves from 2 to 5.
    EXPECT_EQ(list()->draggingUpdated(&grid.view, grid.data.get(), list()->cellFrame(2).center()), Qt::CopyAction);
    EXPECT_EQ(list()->dropDest(), 2);
    EXPECT_TRUE(list()->performDragOperation(&grid.view, grid.data.get()));
    EXPECT_EQ(entries(), (QStringList {"/p/a.jpg", "/p/b.jpg", "/p/x.jpg", "/p/y.jpg", "/p/z.jpg", "/p/c.jpg"}));
    // Back to -1, which means append; otherwise the picture added next would land in the middle of
    // the list.
    EXPECT_EQ(list()->dropDest(), -1);
    for (std::int32_t i = 0; i < 3; ++i)
        EXPECT_EQ(grid.list.getPicDataH()[i].checked, 1) << "the grid checks what it handed over";
    browser.addImageToSelectedImageView(RecordFor("/p/w.jpg"));
    EXPECT_EQ(entries().back(), "/p/w.jpg");
    // Three listed, three dropped and one appended make 7.
    EXPECT_EQ(countText(), countText(7));
}

TEST_F(Services, ADropOnAnEmptyListAppends)
{
    DraggingGrid grid;
    // An empty list has no cell to insert before, so the point yields -1 and a drop would append.
    list()->draggingUpdated(&grid.view, grid.data.get(), QPointF(3, 50));
    EXPECT_EQ(list()->dropDest(), -1);
    list()->draggingExited();
    EXPECT_EQ(list()->dropDest(), -1);
}

TEST_F(Services, TheFirstPictureCollectedInAViewSideModeOpensTheTaskPanelOnce)
{
    useController(MediaViewController::Kind::Disk);
    ASSERT_TRUE(browser.setViewMode(0));
    // An addition in mode 0 neither opens the panel nor uses up the single opening, which the
    // addition in mode 5 still gets.
    browser.addImageToSelectedImageView(RecordFor("/p/scan.jpg"));
    EXPECT_FALSE(browser.taskButtonArea()->isOpen()) << "never in the scan views";
    ASSERT_TRUE(browser.setViewMode(5));
    browser.addImageToSelectedImageView(RecordFor("/p/one.jpg"));
    EXPECT_TRUE(browser.taskButtonArea()->isOpen());
    browser.taskButtonArea()->close();
    browser.addImageToSelectedImageView(RecordFor("/p/two.jpg"));
    EXPECT_FALSE(browser.taskButtonArea()->isOpen()) << "once per run";
}

TEST_F(Services, AGridRecordWithoutPathIsNamedByTheGridsCache)
{
    // Lends just its address, which serves as the identity of the grid view for both the manager
    // and the record list.
    int gridView = 0;
    m_picView->grid = &gridView;
    platform::OSErr error = 0;
    platform::Listora grid(1, &error, &gridView);
    platform::Listora::setCurrentListora(&grid);
    platform::PicData record;
    // With no path in the record, the cache index has to lead to the name: 4 gives picture4.jpg.
    record.cacheIndex = 4;
    record.thumbImage = Picture(10, 10);
    browser.addImageToSelectedImageView(record);
    // The record list is a local object, so it must stop being current before it goes out of
    // scope.
    platform::Listora::setCurrentListora(nullptr);
    EXPECT_EQ(entries(), QStringList {"/cache/picture4.jpg"});
    EXPECT_EQ(list()->imageAt(0).thumb().size(), QSize(10, 10));
    EXPECT_EQ(list()->listora()->getPicDataH()[0].pathNSStr, "/cache/picture4.jpg");
}

TEST_F(Services, TheGridsCallsReachTheCurrentList)
{
    neighbours.addImageToSelectedImageView(RecordFor("/p/a.jpg"));
    neighbours.addImageToSelectedImageView(RecordFor("/p/b.jpg"));
    EXPECT_EQ(neighbours.imageListPaths(), (QStringList {"/p/a.jpg", "/p/b.jpg"}));
    EXPECT_EQ(neighbours.imageListPicView(), list()->picView());
    // The list's picture view works on the very same record list, not on a second one that would
    // need syncing.
    EXPECT_EQ(list()->picView()->mGetListora(), list()->listora());
    neighbours.setImageListHilitedIndex(1);
    EXPECT_EQ(neighbours.imageListSelectedPath(), "/p/b.jpg");
    browser.updateSelectNum();
    EXPECT_TRUE(browser.imageListArea()->tool()->clearButton()->isEnabled());
    EXPECT_TRUE(browser.imageListArea()->tool()->clearAllButton()->isEnabled());
    // The removed entry is not the selected one, yet the selection is dropped. Index 1 would
    // otherwise point past the single entry that is left.
    neighbours.removeImageFromSelectedImageView("/p/a.jpg");
    EXPECT_EQ(entries(), QStringList {"/p/b.jpg"});
    EXPECT_EQ(list()->hilitedIndex(), -1);
    EXPECT_EQ(countText(), countText(1));
    browser.updateSelectNum();
    EXPECT_FALSE(browser.imageListArea()->tool()->clearButton()->isEnabled());
}

TEST_F(Services, ASubTaskClickRunsItsActionOnTheCurrentController)
{
    useController(MediaViewController::Kind::Disk);
    ASSERT_TRUE(browser.setViewMode(4));
    browser.window()->show();
    // Lets the window handle its pending show and layout events before button frames are read.
    QApplication::processEvents();
    TaskButtonArea* panel = browser.taskButtonArea();
    ASSERT_FALSE(panel->taskButtons().empty());
    panel->open();
    // Steps the opening animation to its end by hand, so the frames used for the clicks no longer
    // move.
    while (panel->isAnimating())
        panel->animationStep();
    TaskButton& save = *panel->taskButtons().front();
    // A click is a press and a release at the same point. This one on the first button comes
    // before the sub-task's frame is used.
    panel->pressAt(save.frame().center());
    panel->releaseAt(save.frame().center());
    SubTaskInfo* pdf = panel->subTaskInfoByTag(2);
    ASSERT_TRUE(pdf);
    EXPECT_EQ(panel->subTaskInfoByTag(1), nullptr) << "saving to the computer is not offered for folders on disk";
    panel->pressAt(pdf->frame().center());
    panel->releaseAt(pdf->frame().center());
    // Exactly one call, by name, so the click on the main button itself ran no action.
    EXPECT_EQ(m_picView->current->calls, std::vector<QString> {"Save_PDF"});
}

} // namespace
