/*
 * Exercises the scroll view, the grid widget inside it and the model behind that widget together,
 * using real events and rendered pixels. The fixture fills a folder, opens a cache over it, loads
 * the model from the cache and then syncs the widget from the model. Widget coordinates run down
 * from the top, while the model's visible rectangle is measured up from the bottom of the grid.
 * The scanned page tests swap in a page list of their own and detach it before it goes out of
 * scope.
 */
#include "FolderGridFixture.h"
#include "pictureview/PicGridStates.h"
#include "pictureview/mfpPicScrollView.h"
#include "pictureview/mfpPicView.h"
#include "support/PaintCounter.h"

#include <QApplication>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTest>

namespace orvello::test {
namespace {

// The grid widgets over a folder of 12 pictures in a 500 x 260 scroll view.
class GridWidgetTest : public FolderGridFixture {
protected:
    void SetUp() override
    {
        // The pictures are on disk before the cache is set up over their folder, because its
        // Count() is what the model is loaded with. If the window is not exposed, the ASSERT ends
        // the set-up and the test body is skipped.
        FolderGridFixture::SetUp();
        for (int i = 0; i < 12; ++i)
            writePicture(pictures / QString::asprintf("IMG_%03d.jpg", i).toStdString(), Qt::darkCyan);
        core::gMFPGlobal.MediaMode = core::kMediaDisk;
        cache = std::make_unique<platform::CIngesta>();
        cache->CardInit(platform::FSSpec::fromPath(pictures.path()), -1, 0, platform::CIngesta::kModeFolderOnly,
            nullptr, nullptr, 0);
        scroll = std::make_unique<pictureview::mfpPicScrollView>();
        scroll->resize(500, 260);
        scroll->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(scroll.get()));
        view().model().setNeighbours(&neighbours);
        view().model().mInitPicData(core::kMediaDisk, cache.get(), cache->Count());
        view().syncFromModel();
    }
    void TearDown() override
    {
        // The widgets go first: their model was given the cache and the neighbours, which belong
        // to the base fixture.
        scroll.reset();
        FolderGridFixture::TearDown();
    }
    pictureview::mfpPicView& view() { return *scroll->picView(); }
    pictureview::PicGridModel& model() { return view().model(); }

    std::unique_ptr<pictureview::mfpPicScrollView> scroll;
};

TEST_F(GridWidgetTest, TheWidgetIsTheWholeGridAndScrollingMovesTheModelsView)
{
    EXPECT_EQ(view().height(), int(model().frame().height()));
    EXPECT_GT(view().height(), scroll->viewport()->height());
    // The top of the grid is in view when the rectangle's upper edge equals the frame height. A
    // grid 336 high seen through 260 would start at y 76 and reach y 0 at the bottom.
    const QRectF top = model().visibleRect();
    EXPECT_DOUBLE_EQ(top.y() + top.height(), model().frame().height()) << "starts at the top";
    scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
    EXPECT_DOUBLE_EQ(model().visibleRect().y(), 0) << "scrolled to the bottom";
}

TEST_F(GridWidgetTest, PaintingShowsTheGridAndTheLoaderFillsIt)
{
    const QImage before = view().grab(QRect(0, 0, 96, 112)).toImage();
    // One round per picture. Waiting for the decode between the idle step and the draw timer keeps
    // the result independent of thread timing.
    for (int i = 0; i < 12; ++i) {
        model().mIdle();
        model().waitForThumbnailDecode();
        model().drawTimer();
    }
    EXPECT_TRUE(model().mThreadReadingCompleted());
    const QImage after = view().grab(QRect(0, 0, 96, 112)).toImage();
    EXPECT_NE(before, after) << "the thumbnail replaced the placeholder";
    EXPECT_FALSE(model().mGetListora()->getPicDataH()[0].thumbImage.isNull()) << "a drag can show it";
}

TEST_F(GridWidgetTest, AScannedPageIsDrawnWithTheNextFrameNotWithinItsStep)
{
    core::gMFPGlobal.MediaMode = core::kMediaDocument;
    platform::OSErr error = 0;
    platform::Listora pages(0, &error, nullptr);
    model().mSetListora(&pages);
    model().mInitPicData(core::kMediaDocument, nullptr, 0);
    // Delivers paints still queued from the set-up before the counter is attached, so that they
    // are not counted for the page.
    QCoreApplication::processEvents();

    orvello::test::PaintCounter counter;
    view().installEventFilter(&counter);
    QImage page(60, 40, QImage::Format_RGB32);
    page.fill(Qt::red);
    model().mAddScanningImage(page, 1);
    EXPECT_EQ(counter.paints, 0) << "the page step painted the grid itself";
    // Returns to the event loop for up to 200 waits of 5 ms, about a second, and stops at the
    // first paint.
    for (int i = 0; i < 200 && counter.paints == 0; ++i)
        QTest::qWait(5);
    EXPECT_GT(counter.paints, 0) << "the grid was not redrawn for the page";

    const QImage shown = view().render(QRect(QPoint(0, 0), scroll->viewport()->size()));
    int red = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            red += shown.pixelColor(x, y) == QColor(Qt::red);
    EXPECT_GT(red, 100) << "the page is shown";
    view().removeEventFilter(&counter);
    // The list is local while the model lives until TearDown, so the model must let go of it here.
    // The checks above are EXPECT, so a failed one does not skip this line.
    model().mSetListora(nullptr);
}

TEST_F(GridWidgetTest, AScannedPageWaitingForItsThumbnailIsDrawnAsAPlaceholderUntilItComes)
{
    core::gMFPGlobal.MediaMode = core::kMediaDocument;
    platform::OSErr error = 0;
    platform::Listora pages(0, &error, nullptr);
    model().mSetListora(&pages);
    model().mInitPicData(core::kMediaDocument, nullptr, 0);
    auto redPixels = [this] {
        const QImage shown = view().render(QRect(QPoint(0, 0), scroll->viewport()->size()));
        int red = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                red += shown.pixelColor(x, y) == QColor(Qt::red);
        return red;
    };
    const QImage empty = view().render(QRect(QPoint(0, 0), scroll->viewport()->size()));

    // The page comes without pixels and is announced as waiting under ID 7; its thumbnail later
    // finds it by the same ID.
    model().mAddScanningImage(QImage(), 7);
    model().mAwaitScanningThumbnail(7);
    const QImage waiting = view().render(QRect(QPoint(0, 0), scroll->viewport()->size()));
    // Looked at after the rendering, since drawing is the step that could read the page or mark it
    // as finished.
    const platform::PicData& record = pages.getPicDataH()[0];
    EXPECT_TRUE(record.itemImage.isNull()) << "the page was read while it is drawn";
    EXPECT_NE(record.thumbState, pictureview::gridstate::kDone) << "drawn as unreadable before its thumbnail came";
    EXPECT_NE(waiting, empty) << "the cell shows the placeholder";

    QImage thumbnail(60, 40, QImage::Format_RGB32);
    thumbnail.fill(Qt::red);
    EXPECT_TRUE(
        model().mSetScanningThumbnail(platform::FSSpec::fromPath(std::string("/pages/IMG0007.tif")), 7, thumbnail));
    EXPECT_GT(redPixels(), 100) << "the thumbnail replaced the placeholder";
    model().mSetListora(nullptr);
}

TEST_F(GridWidgetTest, TheSelectionBandIsPainted)
{
    auto send = [this](QEvent::Type type, QPoint at, Qt::MouseButtons held) {
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, at, view().mapToGlobal(at), button, held, {});
        QApplication::sendEvent(&view(), &event);
    };
    // Exactly the band's extent: 200 + 232 = 432 and 150 + 124 = 274, the point where the drag
    // starts.
    const QRect area(200, 150, 232, 124);
    const QImage plain = view().grab(area).toImage();
    // From the empty last cell of the third row up and to the left.
    send(QEvent::MouseButtonPress, {432, 274}, Qt::LeftButton);
    send(QEvent::MouseMove, {432, 274}, Qt::LeftButton);
    send(QEvent::MouseMove, {200, 150}, Qt::LeftButton);
    ASSERT_FALSE(model().trackingRect().isEmpty());
    EXPECT_NE(view().grab(area).toImage(), plain);
    send(QEvent::MouseButtonRelease, {200, 150}, Qt::NoButton);
    EXPECT_TRUE(model().trackingRect().isEmpty());
    EXPECT_EQ(view().grab(area).toImage(), plain) << "gone with the release";
}

TEST_F(GridWidgetTest, HidingTakesTheScrollViewOutOfItsSuperviewAndShowingPutsItBack)
{
    // Declared before the scroll view, so it is destroyed after it and never deletes a child that
    // lives on the stack.
    QWidget panel;
    pictureview::mfpPicScrollView inner(&panel);
    inner.mHide();
    EXPECT_EQ(inner.parentWidget(), nullptr);
    EXPECT_FALSE(inner.isShownInSuperview());
    inner.mShow();
    EXPECT_EQ(inner.parentWidget(), &panel);
    EXPECT_TRUE(inner.isShownInSuperview());
}

} // namespace
} // namespace orvello::test
