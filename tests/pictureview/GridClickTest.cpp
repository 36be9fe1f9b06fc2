/*
 * Sends mouse gestures to a picture grid and checks their effect on the records' marks, the image
 * list, the rubber band, the detail window and the toggle buttons. Selected and checked are
 * separate marks: clicking a picture can set both, while a band only selects. A test builds its
 * grid first, then puts records and global state into the wanted condition and only then sends
 * events, because building the grid makes new records. The neighbours object records the calls
 * that leave the grid.
 */
#include "InputFixture.h"

#include "core/alerts/controls/StaticTextButton.h"
#include "pictureview/mfpPicViewManage.h"
#include "platform/inspekta/mfpInspektaDelegate.h"

using namespace pictureview;
using orvello::test::InputFixture;
using platform::PicData;

namespace {

// One mouse gesture of a sequence.
struct Step {
    // CheckBox clicks the box in the record's cell rather than its picture; EmptyCell ignores the
    // record number.
    enum Kind { Click, CtrlClick, ShiftClick, CheckBox, DoubleClick, EmptyCell } kind;
    int record = 0;
};

struct ClickCase {
    const char* name;
    std::vector<Step> steps;
    std::set<int> selected;
    std::set<int> checked;
    int unreadable = -1; // a record whose thumbnail could not be read
    int unloaded = -1; // a record not drawn yet
    int details = 0; // detail windows opened
};

// Clicking a picture only adds a check; the check box is what removes one. In
// ShiftClickSelectsTheRangeToTheAnchor the Ctrl click makes 6 the anchor, and the Shift click on 4
// adds 4 to 6 while 1 stays selected. Only the clicked 4 gets a check, so 5 ends selected but
// unchecked.
const ClickCase kClickCases[] = {
    {"ClickChecksAndAddsToImageList", {{Step::Click, 1}}, {1}, {1}},
    {"SecondClickKeepsItChecked", {{Step::Click, 1}, {Step::Click, 1}}, {1}, {1}},
    {"CheckBoxUnchecksAndRemoves", {{Step::Click, 1}, {Step::CheckBox, 1}}, {1}, {}},
    {"CheckBoxChecksAnUncheckedOne", {{Step::CheckBox, 2}}, {2}, {2}},
    {"PlainClickDeselectsTheOthers", {{Step::Click, 0}, {Step::CtrlClick, 2}, {Step::Click, 3}}, {3}, {0, 2, 3}},
    {"CtrlClickKeepsTheOthers", {{Step::Click, 0}, {Step::CtrlClick, 3}}, {0, 3}, {0, 3}},
    {"CtrlClickInvertsTheClickedOne", {{Step::Click, 0}, {Step::CtrlClick, 3}, {Step::CtrlClick, 0}}, {3}, {0, 3}},
    {"ShiftClickSelectsTheRangeToTheAnchor", {{Step::Click, 1}, {Step::CtrlClick, 6}, {Step::ShiftClick, 4}},
        {1, 4, 5, 6}, {1, 4, 6}},
    {"ShiftClickBelowTheAnchor", {{Step::Click, 7}, {Step::CtrlClick, 0}, {Step::ShiftClick, 2}}, {0, 1, 2, 7},
        {0, 2, 7}},
    {"ShiftRangeSkipsUnreadable", {{Step::Click, 0}, {Step::ShiftClick, 3}}, {0, 1, 3}, {0, 3}, 2},
    {"UnreadableClickChangesNoMark", {{Step::Click, 2}, {Step::CheckBox, 2}}, {}, {}, 2},
    {"UnloadedClickChangesNoMark", {{Step::Click, 0}, {Step::Click, 2}, {Step::CheckBox, 2}}, {0}, {0}, -1, 2},
    {"EmptyCellChangesNothing", {{Step::Click, 0}, {Step::EmptyCell}}, {0}, {0}},
    {"DoubleClickOpensTheDetailWindow", {{Step::DoubleClick, 3}}, {3}, {3}, -1, -1, 1},
    {"DoubleClickOnUnreadableOpensNothing", {{Step::DoubleClick, 2}}, {}, {}, 2, -1, 0},
};

class ClickSequence : public InputFixture, public ::testing::WithParamInterface<ClickCase> { };

TEST_P(ClickSequence, MarksAndImageListFollowTheClicks)
{
    const ClickCase& c = GetParam();
    makeInputGrid(8);
    if (c.unreadable >= 0)
        record(c.unreadable).status = PicData::kThumbnailUnreadable;
    if (c.unloaded >= 0)
        record(c.unloaded).thumbState = 1;
    for (const Step& step : c.steps) {
        switch (step.kind) {
        case Step::Click: click(picture(step.record)); break;
        case Step::CtrlClick: click(picture(step.record), Qt::ControlModifier); break;
        case Step::ShiftClick: click(picture(step.record), Qt::ShiftModifier); break;
        case Step::CheckBox: click(checkBox(step.record)); break;
        case Step::DoubleClick: doubleClick(picture(step.record)); break;
        // Eight records fill only three cells of the second row, so its fifth cell is empty; x =
        // 432 is the middle of that cell.
        case Step::EmptyCell: click({4 * 96 + 48, kHeight - 112 - 50}); break; // row 2, column 5
        }
    }
    EXPECT_EQ(selected(), c.selected);
    EXPECT_EQ(checked(), c.checked);
    EXPECT_EQ(tray(), c.checked) << "the image list holds exactly the checked pictures";
    // An ASSERT, so that a wrong count ends the test before details[0] is read.
    ASSERT_EQ(int(neighbours.details.size()), c.details);
    if (c.details) {
        EXPECT_EQ(std::get<0>(neighbours.details[0]), grid.get());
        EXPECT_EQ(std::get<1>(neighbours.details[0]), c.steps.back().record);
        EXPECT_FALSE(std::get<2>(neighbours.details[0]));
    }
    EXPECT_EQ(grid->clickeModifiers(), 0u);
    for (int i = 0; i < list->numOfItems(); ++i)
        EXPECT_FALSE(record(i).picPressed || record(i).checkBoxPressed) << "click marks outlive the click";
}

INSTANTIATE_TEST_SUITE_P(Grid, ClickSequence, ::testing::ValuesIn(kClickCases),
    [](const ::testing::TestParamInfo<ClickCase>& info) { return std::string(info.param.name); });

// Level 1, five columns, a 400-point-high grid: month groups put a 22-point
// separator above each group's rows.
struct HitCase {
    const char* name;
    QPointF point;
    std::int32_t index;
    std::int32_t kind;
    QRectF cell;
};

// Kind 1 is the picture, 2 the check box and 0 a miss, which also gives index -1 and an empty
// cell. In the second group's first cell, y 140 hits the check box while y 149, at the same x,
// already counts as the picture.
const HitCase kHitCases[] = {
    // First separator [378, 400), first row [266, 378), second separator
    // [244, 266), second row [132, 244).
    {"FirstRowPicture", {48, 320}, 0, 1, {0, 266, 96, 112}},
    {"FirstRowCheckBox", {96 + 10, 266 + 8}, 1, 2, {96, 266, 96, 112}},
    {"SecondGroupCheckBox", {10, 132 + 8}, 2, 2, {0, 132, 96, 112}},
    {"AboveTheSecondGroupCheckBox", {10, 132 + 4 + 13}, 2, 1, {0, 132, 96, 112}},
    {"Separator", {48, 250}, -1, 0, {}},
    {"EmptyCell", {2 * 96 + 48, 320}, -1, 0, {}},
    {"BelowTheRows", {48, 100}, -1, 0, {}},
    {"SizeUnknown", {96 + 48, 132 + 50}, -1, 0, {}},
};

class HitTest : public InputFixture, public ::testing::WithParamInterface<HitCase> { };

TEST_P(HitTest, FindsThePictureWhereItIsDrawn)
{
    makeInputGrid(4);
    const std::uint32_t march = orvello::test::secondsOf(2005, 3, 1);
    const std::uint32_t april = orvello::test::secondsOf(2005, 4, 2);
    record(0).dateSecs = march;
    record(1).dateSecs = march;
    record(2).dateSecs = april;
    record(3).dateSecs = april;
    // Record 3 has a place in the second group's row, but with its size unknown a point there
    // counts as a miss.
    record(3).sizeKnown = 0;
    grid->mSetEnabledLabel(true);
    grid->mChangeSeparateMode(2);
    // Lays the view out once dates, labels and grouping are set, giving two groups of two records.
    grid->mMakeViewKeepHEntry(list->getPicDataH(), nullptr);

    const HitCase& c = GetParam();
    // These start values are expected by no case, so a miss passes only if the call itself writes
    // 0 and an empty cell.
    std::int32_t kind = -1;
    QRectF cell(1, 1, 1, 1);
    EXPECT_EQ(grid->mGetClickInfo(c.point, &kind, &cell), c.index);
    EXPECT_EQ(kind, c.kind);
    EXPECT_EQ(cell, c.cell);
}

INSTANTIATE_TEST_SUITE_P(Grid, HitTest, ::testing::ValuesIn(kHitCases),
    [](const ::testing::TestParamInfo<HitCase>& info) { return std::string(info.param.name); });

TEST_F(InputFixture, BandSelectsExactlyTheLoadedReadablePicturesItTouches)
{
    makeInputGrid(8); // second row: 5 square, 6 landscape, 7 portrait; pictures from y 197
    record(3).status = PicData::kThumbnailUnreadable;
    click(picture(0));
    ASSERT_EQ(selected(), std::set<int>({0}));

    // From the empty fifth cell of the second row across the lowest 8 points
    // of the second row's picture boxes: the landscape picture begins higher.
    const QPointF start(4 * 96 + 48, 200);
    mouse(QEvent::MouseButtonPress, start);
    mouse(QEvent::MouseMove, start);
    mouse(QEvent::MouseMove, {10, 205});
    // The band runs leftwards from x 432 to 10, and the rectangle comes out normalised: x 10,
    // width 422, y 200 to 205.
    EXPECT_EQ(grid->trackingRect(), QRectF(10, 200, 4 * 96 + 38, 5));
    mouse(QEvent::MouseButtonRelease, {10, 205});
    // The band replaces the selection, so record 0 drops out. Record 6 stays out because the band
    // has to touch the picture, not just its cell.
    EXPECT_EQ(selected(), std::set<int>({5, 7}));
    EXPECT_TRUE(grid->trackingRect().isEmpty());

    // A band over both rows skips the unreadable and the not yet loaded.
    record(7).thumbState = 2;
    mouse(QEvent::MouseButtonPress, start);
    mouse(QEvent::MouseMove, start);
    mouse(QEvent::MouseMove, {1, 399});
    mouse(QEvent::MouseButtonRelease, {1, 399});
    // Record 7 now has thumbState 2, so it even loses the selection that the first band gave it.
    EXPECT_EQ(selected(), std::set<int>({0, 1, 2, 4, 5, 6}));
    EXPECT_EQ(checked(), std::set<int>({0})) << "a band checks nothing";
}

TEST_F(InputFixture, BandStaysInsideTheGrid)
{
    makeInputGrid(3);
    const QPointF start(300, 100);
    mouse(QEvent::MouseButtonPress, start);
    mouse(QEvent::MouseMove, start);
    mouse(QEvent::MouseMove, {-40, 460});
    // The pointer is at (-40, 460), but the band's corner is held at (0, 400). From the start at
    // (300, 100) that gives 300 x 300.
    EXPECT_EQ(grid->trackingRect(), QRectF(0, 100, 300, 300));
}

TEST_F(InputFixture, MouseUpsDoNothingDuringAFilmScan)
{
    makeInputGrid(3);
    // Both conditions are needed: nowScanning stays true to the end of the test, and changing the
    // media mode alone lets clicks through again.
    neighbours.nowScanning = true;
    core::gMFPGlobal.MediaMode = core::kMediaFilm;
    click(picture(1));
    doubleClick(picture(2));
    EXPECT_EQ(checked(), std::set<int>());
    EXPECT_TRUE(neighbours.details.empty());
    EXPECT_TRUE(neighbours.addedToTray.empty());

    // Only a film scan holds the clicks back.
    core::gMFPGlobal.MediaMode = core::kMediaDocument;
    click(picture(1));
    EXPECT_EQ(checked(), std::set<int>({1}));
}

TEST_F(InputFixture, ClickSetsTheScanControllersToggleButtons)
{
    makeInputGrid(2);
    core::mfpStaticTextButton trimming, correction;
    trimming.mSetToggleMode(true, QString());
    correction.mSetToggleMode(true, QString());
    // Starts pushed, so the click on record 1 has to release this button while the same click
    // pushes the trimming button for the record's trimRect.
    correction.mSetButtonTogglePushed(true);
    neighbours.trimmingButton = &trimming;
    neighbours.colorCorrectButton = &correction;
    record(1).trimRect = {0.1f, 0.1f, 0.5f, 0.5f};

    click(picture(1));
    EXPECT_TRUE(trimming.mGetButtonTogglePushed());
    EXPECT_FALSE(correction.mGetButtonTogglePushed());
    click(picture(0));
    EXPECT_FALSE(trimming.mGetButtonTogglePushed());

    // The memory-card and disk grids leave the buttons alone.
    core::gMFPGlobal.MediaMode = core::kMediaDisk;
    // Record 1 still has its trim rectangle, so in the document mode this click would push the
    // button.
    click(picture(1));
    EXPECT_FALSE(trimming.mGetButtonTogglePushed());
}

TEST_F(InputFixture, DoubleClickShowsTheGridInTheDetailWindow)
{
    makeInputGrid(2);
    platform::mfpInspektaDelegate inspekta;
    // Starts at 1, so the 0 expected below can only come from the double click.
    inspekta.setViewMode(1);
    pictureview::mfpPicViewManage::shared().setInspektaDelegate(&inspekta);
    doubleClick(picture(1));
    // The shared manager outlives this local delegate, so the pointer is taken out before the
    // delegate is destroyed.
    pictureview::mfpPicViewManage::shared().setInspektaDelegate(nullptr);
    EXPECT_EQ(inspekta.viewMode(), 0);
    EXPECT_EQ(neighbours.details.size(), 1u);
}

TEST_F(InputFixture, EveryClickReportsTheCounts)
{
    makeInputGrid(3);
    click(picture(0));
    click(checkBox(2));
    ASSERT_FALSE(neighbours.entryNums.empty());
    // The pair is the number of records and the number checked: three in the list, two checked by
    // the two clicks.
    EXPECT_EQ(neighbours.entryNums.back(), std::make_pair(3, 2));
}

TEST_F(InputFixture, WithoutAListNothingHappens)
{
    makeInputGrid(3);
    // Only the grid's pointer is cleared; the fixture still owns the list and hands it back below.
    grid->mSetListora(nullptr);
    click(picture(0));
    mouse(QEvent::MouseButtonPress, {450, 100});
    mouse(QEvent::MouseMove, {450, 100});
    mouse(QEvent::MouseMove, {10, 390});
    mouse(QEvent::MouseButtonRelease, {10, 390});
    grid->keyDown(u'a');
    grid->mSetListora(list.get());
    EXPECT_EQ(selected(), std::set<int>());
    EXPECT_TRUE(neighbours.entryNums.empty());
}

} // namespace
