/*
 * Drives the picture detail window through the manager, from opening to closing, and checks what
 * happens to the grid records and the neighbours on the way. Some tests open the real window and
 * work on its model; others post the window's notifications by hand, with "ItemID" as the index
 * and "IsSltView" telling the image list from the grid. While the window is up, input and the main
 * menu are held, and closing it must give both back.
 */
#include "DetailFixture.h"

#include "platform/inspekta/DetailWindow.h"

using namespace orvello::test;
using platform::PicData;

namespace {

// A minimal image-list entry: the manager gets its index and path from here, and the file need not
// exist.
struct Entry : pictureview::ImageFileLink {
    Entry(int index, QString file)
        : m_index(index)
        , m_path(std::move(file))
    {
    }
    std::int32_t picNum() const override { return m_index; }
    QString path() const override { return m_path; }
    int m_index;
    QString m_path;
};

} // namespace

// Adds nothing to the fixture and just gives these tests their own suite name.
class DetailWindow : public DetailFixture { };

TEST_F(DetailWindow, OpensOnItsRecordAndHoldsInputUntilItCloses)
{
    makeGrid({picture("a.jpg"), picture("b.jpg"), picture("c.jpg")});
    uikit::OneClickWindow panel;

    // The result is false although the window opens, and it is also false when opening is refused,
    // so the tests look at the window instead.
    EXPECT_FALSE(manager().mAct_Detail(grid.get(), 1, false, nullptr, nullptr));
    ASSERT_TRUE(m_delegate->isWindowVisible());
    EXPECT_EQ(m_delegate->detailWindow()->model().index(), 1);
    EXPECT_EQ(m_delegate->detailWindow()->model().path(), record(1).pathNSStr);
    EXPECT_FALSE(browser.accepting());
    EXPECT_FALSE(panel.acceptsLeftMouseEvent());
    EXPECT_FALSE(appCore.menuOn());

    // Opening another picture while the window is up keeps input held.
    manager().mAct_Detail(grid.get(), 2, false, nullptr, nullptr);
    EXPECT_EQ(m_delegate->detailWindow()->model().index(), 2);
    EXPECT_FALSE(browser.accepting());
    EXPECT_FALSE(appCore.menuOn());

    m_delegate->window()->close();
    EXPECT_TRUE(browser.accepting());
    EXPECT_TRUE(panel.acceptsLeftMouseEvent());
    EXPECT_TRUE(appCore.menuOn());
    // Two pictures were opened but the window closed once, so the guidance is checked once.
    EXPECT_EQ(appCore.guidanceChecks, 1);
}

TEST_F(DetailWindow, RefusesWithoutAListOrWhenAListedFileHasGone)
{
    platform::Listora::setCurrentListora(nullptr);
    EXPECT_FALSE(manager().mAct_Detail(nullptr, 0, false, nullptr, nullptr));
    EXPECT_TRUE(browser.accepting());
    // An empty history shows that the menu was not switched off and on again, but left alone.
    EXPECT_TRUE(appCore.menu.empty());

    makeGrid({picture("a.jpg"), picture("b.jpg")});
    record(1).selected = 1;
    // The file goes after the grid was built, so the record still counts as valid and the loss has
    // to be found on opening.
    std::filesystem::remove(record(1).pathNSStr.toStdString());
    EXPECT_FALSE(manager().mAct_Detail(grid.get(), 1, false, nullptr, nullptr));
    EXPECT_FALSE(m_delegate->isWindowVisible());
    EXPECT_EQ(alerts(), (std::vector<std::pair<int, QString>> {{0, "IDS_ERROR8_MSG_1"}}));
    EXPECT_TRUE(browser.accepting());
    EXPECT_TRUE(appCore.menu.empty());
}

TEST_F(DetailWindow, OpensOnTheImageListAndGivesTheCurrentListBack)
{
    makeGrid({picture("a.jpg")});
    platform::OSErr error = 0;
    platform::Listora tray(0, &error, nullptr);
    PicData entry;
    entry.pathNSStr = picture("t0.jpg");
    tray.addData(entry);
    entry.pathNSStr = picture("t1.jpg");
    tray.addData(entry);
    imageList.list = &tray;

    // The entry was filled a second time, so its path is now that of t1.jpg, which matches index 1
    // of the tray.
    manager().mAct_DetailFromImageListView(Entry(1, entry.pathNSStr));
    // The window keeps working on the tray, yet the grid's list is current again as soon as the
    // call returns.
    EXPECT_EQ(platform::Listora::currentListora(), list.get());
    ASSERT_TRUE(m_delegate->isWindowVisible());
    EXPECT_EQ(m_delegate->viewMode(), 1);
    EXPECT_EQ(m_delegate->detailWindow()->model().list(), &tray);
    EXPECT_EQ(m_delegate->detailWindow()->model().path(), entry.pathNSStr);
    // The window's model points to the tray, a local object, so the window must end before the
    // tray goes out of scope.
    m_delegate->ending();
}

TEST_F(DetailWindow, PrevAndNextMoveTheSelection)
{
    makeGrid({picture("a.jpg"), picture("b.jpg"), picture("c.jpg")});
    record(0).selected = 1;
    // The index is that of the picture moved to, not the one left: 2 selects the third record and
    // clears the first.
    post("MFPDetailNext", info(2));
    EXPECT_EQ(
        std::vector<int>({record(0).selected, record(1).selected, record(2).selected}), std::vector<int>({0, 0, 1}));
    post("MFPDetailPrev", info(1));
    EXPECT_EQ(
        std::vector<int>({record(0).selected, record(1).selected, record(2).selected}), std::vector<int>({0, 1, 0}));
    // Each of the two moves redraws once.
    EXPECT_EQ(window.displays, 2);

    // An index equal to the count only redraws.
    post("MFPDetailNext", info(3));
    EXPECT_EQ(record(1).selected, 1);
    EXPECT_EQ(window.displays, 3);

    // In the image list the strip highlights the index.
    post("MFPDetailPrev", info(0, true));
    EXPECT_EQ(imageList.hilited, std::vector<int>({0}));
    // A move in the image list leaves the selection in the grid as it was.
    EXPECT_EQ(record(1).selected, 1);
}

// "ItemID" values that change nothing.
class BadItemID : public DetailFixture, public ::testing::WithParamInterface<QVariant> { };

TEST_P(BadItemID, ChangesNoRecord)
{
    // With two records only 0 and 1 are valid indexes, so 2 is the first one past the end.
    makeGrid({picture("a.jpg"), picture("b.jpg")});
    record(0).selected = 1;
    record(0).checked = 1;
    // The third name begins with "MPF", unlike its neighbours, and has to be posted in that
    // spelling.
    for (const char* name : {"MFPDetailNext", "MFPDetailSelect", "MPFDetailInvalidImage", "MFPDetailRetouchUpdate"})
        post(name, info(GetParam()));
    EXPECT_EQ(record(0).selected, 1);
    EXPECT_EQ(record(0).checked, 1);
    EXPECT_EQ(record(0).status, PicData::kValid);
    EXPECT_EQ(record(1).status, PicData::kValid);
    EXPECT_TRUE(browser.added.empty());
    EXPECT_TRUE(browser.removed.isEmpty());
    EXPECT_TRUE(controller.trimming.empty());
}

// The type matters as well as the range: the string "1" would convert to a valid index through
// QVariant, yet it must be refused. The first value is invalid, so info() leaves the key out.
INSTANTIATE_TEST_SUITE_P(Values, BadItemID,
    ::testing::Values(QVariant(), QVariant(QStringLiteral("1")), QVariant(-1), QVariant(2), QVariant(99), QVariant(1.5),
        QVariant(QVariantList {1})));

TEST_F(DetailWindow, CheckBoxAddsToOrRemovesFromTheImageList)
{
    makeGrid({picture("a.jpg"), picture("b.jpg")});
    // The notification carries just the index, so the new check state has to be in the record
    // before it is posted.
    record(1).checked = 1;
    post("MFPDetailSelect", info(1));
    ASSERT_EQ(browser.added.size(), 1u);
    EXPECT_EQ(browser.added[0].pathNSStr, record(1).pathNSStr);
    record(1).checked = 0;
    post("MFPDetailSelect", info(1));
    EXPECT_EQ(browser.removed, QStringList({record(1).pathNSStr}));

    // From the image list nothing happens.
    post("MFPDetailSelect", info(0, true));
    EXPECT_EQ(browser.added.size(), 1u);
    EXPECT_EQ(browser.removed.size(), 1);
}

TEST_F(DetailWindow, UnreadablePictureIsMarkedGoneAndUnchecked)
{
    makeGrid({picture("a.jpg"), file("b.jpg", "broken")});
    record(1).checked = 1;
    EXPECT_FALSE(manager().mAct_Detail(grid.get(), 1, false, nullptr, nullptr));
    EXPECT_EQ(record(1).status, PicData::kFileGone);
    EXPECT_EQ(record(1).checked, 0);
    EXPECT_EQ(record(0).status, PicData::kValid);
}

TEST_F(DetailWindow, UnreadableImageListEntryLeavesTheListAndItsRecordsTurnGone)
{
    makeGrid({picture("a.jpg"), picture("b.jpg")});
    // The image list and the grid hold the same two pictures in the same order, so index 1 means
    // the same file in both.
    imageList.paths = {record(0).pathNSStr, record(1).pathNSStr};
    record(1).checked = record(1).selected = 1;
    post("MPFDetailInvalidImage", info(1, true));
    // The fake removes the entry that was highlighted last. No highlight is set by the test, so
    // the manager must highlight index 1 before it asks for the removal.
    EXPECT_EQ(imageList.removedSelected, 1);
    EXPECT_EQ(imageList.paths, QStringList({record(0).pathNSStr}));
    EXPECT_EQ(record(1).status, PicData::kFileGone);
    EXPECT_EQ(record(1).checked, 0);
    EXPECT_EQ(record(1).selected, 0);
    EXPECT_EQ(record(0).status, PicData::kValid);
}

TEST_F(DetailWindow, TrimRedrawsTheRowAndPushesTheTrimmingButtonWithoutTouchingTheFile)
{
    // The trimming button is pushed in document mode; the end of the test shows that disk mode
    // gives false for the same trimmed record.
    core::gMFPGlobal.MediaMode = core::kMediaDocument;
    makeGrid({picture("a.jpg"), picture("b.jpg")});
    const std::string path = record(1).pathNSStr.toStdString();
    const std::string before = readFile(path);
    record(1).toolTipTag = 7;
    record(1).toolTipText = "tip";

    manager().mAct_Detail(grid.get(), 1, true, nullptr, nullptr);
    ASSERT_TRUE(m_delegate->isWindowVisible());
    // Opening the window may redraw the grid too, so the count is taken just before the frame is
    // drawn.
    const int drawn = window.displays;
    // The frame is given as fractions of the picture: a width of 0.5 on the 64-pixel file stands
    // for 32 pixels.
    m_delegate->detailWindow()->trimFrameDrawn(QRectF(0.1, 0.1, 0.5, 0.5));

    EXPECT_FLOAT_EQ(record(1).trimRect.width, 0.5f);
    EXPECT_EQ(controller.trimming, std::vector<bool>({true}));
    EXPECT_EQ(controller.correcting, std::vector<bool>({false}));
    EXPECT_EQ(window.removedTips, std::vector<std::int32_t>({7}));
    EXPECT_TRUE(record(1).toolTipText.isNull());
    EXPECT_EQ(imageList.updated, QStringList({record(1).pathNSStr}));
    EXPECT_GT(window.displays, drawn);
    // The trim lives in the record alone, so the bytes of the file stay the same.
    EXPECT_EQ(readFile(path), before);

    // In the file modes the trimming button stays up.
    core::gMFPGlobal.MediaMode = core::kMediaDisk;
    post("MFPDetailRetouchUpdate", info(1));
    EXPECT_EQ(controller.trimming, std::vector<bool>({true, false}));
}

TEST_F(DetailWindow, RetouchOfAFileThatWentLeavesTheRecordAndDrawsNothing)
{
    makeGrid({picture("a.jpg")});
    const QString path = record(0).pathNSStr;
    std::filesystem::remove(path.toStdString());
    // The text serves as a marker: a retouch that went through would have cleared it.
    record(0).toolTipText = "tip";
    post("MFPDetailRetouchUpdate", info(0));
    EXPECT_EQ(record(0).toolTipText, "tip");
    EXPECT_EQ(window.displays, 0);
    EXPECT_TRUE(controller.trimming.empty());
}

TEST_F(DetailWindow, ClickOnAnImageListEntryClearsTheGridSelection)
{
    makeGrid({picture("a.jpg"), picture("b.jpg")});
    record(1).selected = 1;
    manager().mAct_SelectListView(Entry(0, "/x/y.jpg"));
    EXPECT_EQ(record(1).selected, 0);
    EXPECT_EQ(window.displays, 1);
    EXPECT_EQ(statusArea.shown, QStringList({"/x/y.jpg"}));

    core::gMFPGlobal.MediaMode = core::kMediaDocument;
    manager().mAct_SelectListView(Entry(0, "/x/z.jpg"));
    EXPECT_EQ(window.displays, 1); // nothing was selected
    // The second click, made in document mode with nothing selected, adds no path to the status
    // area.
    EXPECT_EQ(statusArea.shown.size(), 1);
}

TEST_F(DetailWindow, DoubleClickInTheGridOpensTheWindowOnThatPicture)
{
    neighbours.routeToManager = true;
    makeGrid({picture("a.jpg"), picture("b.jpg"), picture("c.jpg")});
    m_delegate->setViewMode(1); // left over from the image list: the grid sets the grid's mode
    // No thumbnail has been decoded here, so the state and size are filled in by hand. The size
    // matches the 64 by 48 files that picture() writes.
    for (int i = 0; i < 3; ++i) {
        record(i).thumbState = 3;
        record(i).sizeKnown = 1;
        record(i).pixelSize = QSizeF(64, 48);
    }
    QRectF cell, pictureArea, checkBox;
    grid->mGetItemRectInfo(2, &record(2).pixelSize, false, cell, pictureArea, checkBox);
    // A double click arrives as two presses with counts 1 and 2, and the tracked step follows when
    // the grid asks for it.
    for (int clicks : {1, 2}) {
        pictureview::PicGridModel::GridMouseEvent event;
        event.point = pictureArea.center();
        event.clickCount = clicks;
        if (grid->mouseDown(event).track)
            grid->mouseDownTracked(event, false);
    }
    ASSERT_TRUE(m_delegate->isWindowVisible());
    EXPECT_EQ(m_delegate->viewMode(), 0);
    EXPECT_EQ(m_delegate->detailWindow()->model().index(), 2);
    EXPECT_FALSE(appCore.menuOn());

    // Stepping back in the window's model moves it from index 2 to 1, and the selection in the
    // grid has to follow.
    m_delegate->detailWindow()->model().prev();
    EXPECT_EQ(record(1).selected, 1);
    EXPECT_EQ(record(2).selected, 0);
    m_delegate->ending();
    EXPECT_TRUE(appCore.menuOn());
}
