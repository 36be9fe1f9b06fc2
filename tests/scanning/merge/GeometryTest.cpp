// The stitch window's geometry as plain functions: the halves' frames and
// move limit, the crop set-up, offset and crop fractions, the crop frame's
// handles, hits and drags, and the pieces of the overlap drawing.
#include "scanning/merge/MergeGeometry.h"
#include "scanning/merge/MergeStitch.h"
#include "scanning/merge/OverlapDrawing.h"
#include "scanning/merge/TrimmingGeometry.h"

#include <gtest/gtest.h>

namespace orvello::test {

using namespace scanning::merge;

namespace {

// y grows upwards here, so the bottom edge is 50 and the top edge 330. Each half is 200 wide, and
// the two meet at x = 260.
const QRectF kGuide(60, 50, 400, 280);

void ExpectRect(const QRectF& actual, const QRectF& expected)
{
    EXPECT_DOUBLE_EQ(actual.x(), expected.x());
    EXPECT_DOUBLE_EQ(actual.y(), expected.y());
    EXPECT_DOUBLE_EQ(actual.width(), expected.width());
    EXPECT_DOUBLE_EQ(actual.height(), expected.height());
}

} // namespace

// The limit adds 12 points below and above the guide and none at the sides: y is 50 - 12 = 38 and
// the height 280 + 24 = 304.
TEST(MergeGeometry, HalvesStartOnTheGuideAndMayMoveTwelvePointsUpOrDown)
{
    ExpectRect(fixedStartFrame(kGuide), QRectF(60, 50, 200, 280));
    ExpectRect(movableStartFrame(kGuide), QRectF(260, 50, 200, 280));
    ExpectRect(moveLimitRect(kGuide), QRectF(60, 38, 400, 304));
}

struct MoveCase {
    const char* name;
    QRectF proposed;
    QRectF expected;
};

class CorrectMoveRectTest : public ::testing::TestWithParam<MoveCase> { };

TEST_P(CorrectMoveRectTest, TheSecondHalfStaysInsideTheLimit)
{
    const MoveCase c = GetParam();
    const QRectF limit = moveLimitRect(kGuide);
    const QRectF r = correctMoveRect(c.proposed, limit);
    ExpectRect(r, c.expected);
    EXPECT_GE(r.y(), kGuide.y() - 12) << "at most 12 points below the guide";
    EXPECT_LE(r.y() + r.height(), kGuide.y() + kGuide.height() + 12) << "at most 12 points above it";
    EXPECT_GE(r.x(), kGuide.x());
    EXPECT_LE(r.x() + r.width(), kGuide.x() + kGuide.width());
}

// Only the position is corrected, each axis on its own, and the size stays 200 x 280. Far up, the
// limit's top edge 342 less the height 280 gives y = 62; far right, the guide's right edge 460
// less the width 200 gives x = 260.
INSTANTIATE_TEST_SUITE_P(Moves, CorrectMoveRectTest,
    ::testing::Values(MoveCase {"inside", QRectF(200, 60, 200, 280), QRectF(200, 60, 200, 280)},
        MoveCase {"far up", QRectF(260, 500, 200, 280), QRectF(260, 62, 200, 280)},
        MoveCase {"far down", QRectF(260, -400, 200, 280), QRectF(260, 38, 200, 280)},
        MoveCase {"far right", QRectF(900, 50, 200, 280), QRectF(260, 50, 200, 280)},
        MoveCase {"far left", QRectF(-300, 50, 200, 280), QRectF(60, 50, 200, 280)},
        MoveCase {"corner", QRectF(-300, -300, 200, 280), QRectF(60, 38, 200, 280)}),
    [](const auto& info) {
        // GoogleTest accepts only letters, digits and underscores in these names, so "far up"
        // becomes far_up.
        std::string name = info.param.name;
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

TEST(MergeGeometry, OverlapIsEmptyWhenTheHalvesDoNotMeet)
{
    // The first half ends at x = 260 and the second begins at 200, which leaves 60 columns. The
    // shared rows run from 60 to 330, so the height is 270.
    ExpectRect(overlapRect(QRectF(60, 50, 200, 280), QRectF(200, 60, 200, 280)), QRectF(200, 60, 60, 270));
    EXPECT_TRUE(overlapRect(QRectF(60, 50, 200, 280), QRectF(260, 50, 200, 280)).isEmpty()) << "edges touching";
    EXPECT_TRUE(overlapRect(QRectF(), QRectF()).isEmpty());
}

TEST(MergeGeometry, HalvesOnTheGuideGiveNoOffsetAndTheWholePage)
{
    const QRectF f = fixedStartFrame(kGuide);
    const QRectF m = movableStartFrame(kGuide);
    const TrimmingSetup setup = trimmingSetup(f, m, kGuide);
    ExpectRect(setup.limit, kGuide);
    ExpectRect(setup.defaultRect, kGuide);
    EXPECT_DOUBLE_EQ(setup.minSize.width(), 40);
    EXPECT_DOUBLE_EQ(setup.minSize.height(), 28);
    EXPECT_EQ(mergeOffset(f, m, kGuide), (std::array<float, 2> {0, 0}));
    EXPECT_EQ(cropFractions(setup.defaultRect, setup.limit), (std::array<float, 4> {0, 0, 1, 1}));
}

TEST(MergeGeometry, ShiftedSecondHalfGivesItsOffsetAndTheCommonHeight)
{
    const QRectF f = fixedStartFrame(kGuide);
    const QRectF m(220, 60, 200, 280); // 40 left, 10 up
    const TrimmingSetup setup = trimmingSetup(f, m, kGuide);
    // The limit encloses both halves: x from 60 to 420 and y from 50 to 340. The default crop
    // keeps that width but only the rows from 60 to 330, which both halves fill, so no strip
    // covered by just one of them is left at the top or bottom.
    ExpectRect(setup.limit, QRectF(60, 50, 360, 290));
    ExpectRect(setup.defaultRect, QRectF(60, 60, 360, 270));
    const auto offset = mergeOffset(f, m, kGuide);
    // The offset counts from the starting place at x = 260, not from the first half: (220 - 260) /
    // 200 = -0.2 of a half's width, negative to the left. The vertical part is divided by the
    // height of 280.
    EXPECT_FLOAT_EQ(offset[0], -0.2F);
    EXPECT_FLOAT_EQ(offset[1], 10.0F / 280);
    // The default crop: the full width and the rows both halves share, 10 points off the top and the bottom.
    const auto crop = cropFractions(setup.defaultRect, setup.limit);
    // Entries 0 and 2 hold the rows, 1 and 3 the columns. Of the limit's 290 rows, 10 are left out
    // at either end, so the crop runs from 10/290 to 280/290.
    EXPECT_FLOAT_EQ(crop[0], 10.0F / 290);
    EXPECT_FLOAT_EQ(crop[1], 0.0F);
    EXPECT_FLOAT_EQ(crop[2], 280.0F / 290);
    EXPECT_FLOAT_EQ(crop[3], 1.0F);
}

TEST(MergeGeometry, WithoutAGuidePictureEverythingHasZeroSize)
{
    const QRectF none;
    EXPECT_TRUE(fixedStartFrame(none).isEmpty());
    EXPECT_TRUE(movableStartFrame(none).isEmpty());
    const TrimmingSetup setup = trimmingSetup(fixedStartFrame(none), movableStartFrame(none), none);
    EXPECT_TRUE(setup.limit.isEmpty());
    EXPECT_EQ(setup.minSize, QSizeF(0, 0));
    // No division by a zero size: the merge gets numbers it can use.
    EXPECT_EQ(mergeOffset(fixedStartFrame(none), movableStartFrame(none), none), (std::array<float, 2> {0, 0}));
    // A limit of zero size yields the whole page, not an empty crop.
    EXPECT_EQ(cropFractions(none, none), (std::array<float, 4> {0, 0, 1, 1}));
}

// ---- The crop frame.

TEST(TrimmingGeometry, HandlesAndStripsSitOnTheFrame)
{
    // The frame covers x 10 to 110 and y 20 to 80. selectBounds, the crop itself, lies 4 points
    // inside it and runs through the middles of the 8-point handles and the 4-point strips: the
    // left strip from 12 to 16 is centred on x = 14.
    const TrimmingFrameInfo info = makeFrameInfo(QRectF(10, 20, 100, 60));
    ExpectRect(info.selectBounds, QRectF(14, 24, 92, 52));
    ExpectRect(info.corners[0], QRectF(10, 72, 8, 8)); // top left
    ExpectRect(info.corners[1], QRectF(10, 46, 8, 8)); // middle left
    ExpectRect(info.corners[2], QRectF(10, 20, 8, 8)); // bottom left
    ExpectRect(info.corners[3], QRectF(102, 72, 8, 8));
    ExpectRect(info.corners[4], QRectF(102, 46, 8, 8));
    ExpectRect(info.corners[5], QRectF(102, 20, 8, 8));
    ExpectRect(info.corners[6], QRectF(56, 72, 8, 8)); // top middle
    ExpectRect(info.corners[7], QRectF(56, 20, 8, 8));
    ExpectRect(info.lines[0], QRectF(12, 20, 4, 60)); // left
    ExpectRect(info.lines[1], QRectF(10, 74, 100, 4)); // top
    ExpectRect(info.lines[2], QRectF(104, 20, 4, 60));
    ExpectRect(info.lines[3], QRectF(10, 22, 100, 4));
}

struct HitCase {
    const char* name;
    QPointF p;
    // The kind of hit with the index of its handle or strip in the frame info; the inside reports
    // 4 and a miss -1.
    TrimmingHit expected;
};

class TrimmingHitTest : public ::testing::TestWithParam<HitCase> { };

TEST_P(TrimmingHitTest, HandlesComeBeforeStripsBeforeTheInside)
{
    const HitCase c = GetParam();
    EXPECT_EQ(analyzeClickPos(QRectF(10, 20, 100, 60), c.p), c.expected);
}

// The top middle point (60, 75) lies both in handle 6 and in the top strip, which spans y 74 to
// 78, and the handle wins. The right middle handle ends at x = 110; that far edge does not belong
// to it, so the point there is a miss.
INSTANTIATE_TEST_SUITE_P(Hits, TrimmingHitTest,
    ::testing::Values(HitCase {"top_left_handle", {11, 79}, {kClickCorner, 0}},
        HitCase {"bottom_right_handle", {109, 21}, {kClickCorner, 5}},
        HitCase {"top_middle_handle", {60, 75}, {kClickCorner, 6}}, HitCase {"left_strip", {13, 35}, {kClickLine, 0}},
        HitCase {"top_strip", {30, 75}, {kClickLine, 1}}, HitCase {"right_strip", {105, 60}, {kClickLine, 2}},
        HitCase {"bottom_strip", {30, 23}, {kClickLine, 3}}, HitCase {"inside", {60, 50}, {kClickInside, 4}},
        HitCase {"far_edge_excluded", {110, 50}, {kClickNothing, -1}},
        HitCase {"outside", {5, 5}, {kClickNothing, -1}}),
    [](const auto& info) { return std::string(info.param.name); });

struct DragCase {
    const char* name;
    TrimmingHit hit;
    QPointF delta;
    // Without a value the drag is refused or changes nothing, and there is no new frame to take
    // over.
    std::optional<QRectF> expected;
};

class TrimmingDragTest : public ::testing::TestWithParam<DragCase> { };

// A 100 x 60 frame in a 200 x 150 view; the crop must stay above 20 x 10 (+ 8).
TEST_P(TrimmingDragTest, DragsMoveOrSizeTheFrameWithinTheBoundsAndAboveTheMinimum)
{
    const DragCase c = GetParam();
    const QRectF bounds(0, 0, 200, 150);
    const auto r = draggedFrame(QRectF(50, 40, 100, 60), c.hit, c.delta, bounds, QSizeF(20, 10));
    // This has to stop the case on a mismatch: the comparison below reads c.expected, which would
    // be empty if only the result had a value.
    ASSERT_EQ(r.has_value(), c.expected.has_value());
    if (r) {
        ExpectRect(*r, *c.expected);
        EXPECT_TRUE(bounds.contains(*r)) << "never leaves the limit";
    }
}

// The handle decides which edges follow; a side's strip acts like its middle handle and ignores
// movement along the side. Top left by (-10, 5) moves the left edge from 50 to 40 and the top from
// 100 to 105. An inside drag is pushed back whole, whereas a dragged edge is cut at the bounds.
// The frame is 8 points larger than the crop, so its width must exceed 20 + 8: 100 - 72 = 28 is
// refused, 29 accepted.
INSTANTIATE_TEST_SUITE_P(Drags, TrimmingDragTest,
    ::testing::Values(DragCase {"top_left", {kClickCorner, 0}, {-10, 5}, QRectF(40, 40, 110, 65)},
        DragCase {"middle_left", {kClickCorner, 1}, {10, 5}, QRectF(60, 40, 90, 60)},
        DragCase {"left_strip", {kClickLine, 0}, {10, 5}, QRectF(60, 40, 90, 60)},
        DragCase {"bottom_left", {kClickCorner, 2}, {10, 5}, QRectF(60, 45, 90, 55)},
        DragCase {"top_right", {kClickCorner, 3}, {10, 5}, QRectF(50, 40, 110, 65)},
        DragCase {"middle_right", {kClickCorner, 4}, {10, 5}, QRectF(50, 40, 110, 60)},
        DragCase {"right_strip", {kClickLine, 2}, {10, 5}, QRectF(50, 40, 110, 60)},
        DragCase {"bottom_right", {kClickCorner, 5}, {10, 5}, QRectF(50, 45, 110, 55)},
        DragCase {"top_middle", {kClickCorner, 6}, {10, 5}, QRectF(50, 40, 100, 65)},
        DragCase {"top_strip", {kClickLine, 1}, {10, 5}, QRectF(50, 40, 100, 65)},
        DragCase {"bottom_middle", {kClickCorner, 7}, {10, 5}, QRectF(50, 45, 100, 55)},
        DragCase {"bottom_strip", {kClickLine, 3}, {10, 5}, QRectF(50, 45, 100, 55)},
        DragCase {"inside", {kClickInside, 4}, {10, 5}, QRectF(60, 45, 100, 60)},
        DragCase {"inside_pushed_back", {kClickInside, 4}, {500, -500}, QRectF(100, 0, 100, 60)},
        DragCase {"right_edge_beyond_bounds_is_cut", {kClickCorner, 4}, {80, 0}, QRectF(50, 40, 150, 60)},
        DragCase {"too_narrow", {kClickCorner, 4}, {-72, 0}, std::nullopt},
        DragCase {"just_wide_enough", {kClickCorner, 4}, {-71, 0}, QRectF(50, 40, 29, 60)},
        DragCase {"past_the_opposite_edge", {kClickCorner, 0}, {150, 0}, std::nullopt},
        DragCase {"too_low", {kClickCorner, 6}, {0, -42}, std::nullopt},
        DragCase {"no_movement", {kClickInside, 4}, {0, 0}, std::nullopt},
        DragCase {"nothing_pressed", {kClickNothing, -1}, {10, 10}, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TrimmingGeometry, APointerOutsideActsAtTheEdge)
{
    const QRectF bounds(0, 0, 200, 150);
    EXPECT_EQ(clampIntoBounds(QPointF(-40, 500), bounds), QPointF(0, 150));
    EXPECT_EQ(clampIntoBounds(QPointF(250, -3), bounds), QPointF(200, 0));
    EXPECT_EQ(clampIntoBounds(QPointF(20, 30), bounds), QPointF(20, 30));
}

TEST(TrimmingGeometry, TheCropRectangleStartsExactlyOnTheDefault)
{
    const QRectF limit(60, 50, 360, 290);
    const QRectF defaultRect(60, 60, 360, 270);
    const TrimmingPlacement placement = placeTrimming(limit, defaultRect);
    ExpectRect(placement.viewFrame, QRectF(56, 46, 368, 298));
    // The view reaches 4 points past the limit on each side, which leaves room for the frame
    // around a crop at the limit. Shifting the frame's inner rectangle by the view's origin (56,
    // 46) must cancel those 4 points exactly.
    const QRectF crop = makeFrameInfo(placement.frame).selectBounds.translated(placement.viewFrame.topLeft());
    ExpectRect(crop, defaultRect);
}

// ---- The overlap drawing of the dragged second half.

TEST(OverlapDrawing, OnlyTheOverlapStaysHalfTransparent)
{
    // A 200 x 280 view of a 400 x 560 picture overlapping the first half by
    // 60 columns, touching the bottom edge, 270 rows high.
    const auto pieces = overlapDrawPieces(QSizeF(200, 280), QSizeF(400, 560), QRectF(0, 0, 60, 270), false);
    ASSERT_EQ(pieces.size(), 3U);
    // One view point is two picture pixels here, so each source rectangle is twice its target. The
    // half-transparent whole comes first, because the opaque pieces have to cover it everywhere
    // outside the overlap.
    EXPECT_EQ(pieces[0], (DrawPiece {QRectF(0, 0, 200, 280), QRectF(0, 0, 400, 560), 0.5}));
    // The opaque strips are columns 60 to 200 and rows 270 to 280. They share a corner, which
    // changes nothing, as both draw the same pixels there at full opacity.
    EXPECT_EQ(pieces[1], (DrawPiece {QRectF(60, 0, 140, 280), QRectF(120, 0, 280, 560), 1.0}));
    EXPECT_EQ(pieces[2], (DrawPiece {QRectF(0, 270, 200, 10), QRectF(0, 540, 400, 20), 1.0}));

    const auto turned = overlapDrawPieces(QSizeF(200, 280), QSizeF(400, 560), QRectF(0, 0, 60, 270), true);
    // For a turned half both strips are mirrored through the middle of the view: columns 60 to 200
    // become 0 to 140, and rows 270 to 280 become 0 to 10.
    EXPECT_EQ(turned[1], (DrawPiece {QRectF(0, 0, 140, 280), QRectF(0, 0, 280, 560), 1.0}));
    EXPECT_EQ(turned[2], (DrawPiece {QRectF(0, 0, 200, 10), QRectF(0, 0, 400, 20), 1.0}));
}

TEST(OverlapDrawing, AnOverlapAwayFromTheBottomLeavesTheRowsBelowOpaque)
{
    const auto pieces = overlapDrawPieces(QSizeF(200, 280), QSizeF(200, 280), QRectF(0, 10, 60, 270), false);
    EXPECT_EQ(pieces[2], (DrawPiece {QRectF(0, 0, 200, 10), QRectF(0, 0, 200, 10), 1.0}));
    const auto turned = overlapDrawPieces(QSizeF(200, 280), QSizeF(200, 280), QRectF(0, 10, 60, 270), true);
    EXPECT_EQ(turned[2], (DrawPiece {QRectF(0, 270, 200, 10), QRectF(0, 270, 200, 10), 1.0}));
}

TEST(OverlapDrawing, WithoutOverlapTheWholeHalfIsOpaque)
{
    const auto pieces = overlapDrawPieces(QSizeF(200, 280), QSizeF(200, 280), QRectF(), false);
    // With an empty overlap the strip beside it starts at 0 and takes the full width, which alone
    // makes the half opaque.
    EXPECT_EQ(pieces[1], (DrawPiece {QRectF(0, 0, 200, 280), QRectF(0, 0, 200, 280), 1.0}));
}

// ---- One stitch without its window.

struct OriginCase {
    int originType;
    bool firstTurned;
    bool secondTurned;
};

class OriginTypeTest : public ::testing::TestWithParam<OriginCase> { };

TEST_P(OriginTypeTest, TheOriginTypeDecidesWhichHalfArrivesTurned)
{
    const OriginCase c = GetParam();
    MergeStitch stitch;
    // The guide comes first, then start, then the halves in order; the second arrival brings the
    // stitch to the positioning step.
    stitch.setGuideRect(kGuide);
    stitch.start(c.originType);
    stitch.firstHalfArrived(platform::FSSpec::fromPath(std::filesystem::path("/tmp/a.tif")), 7);
    stitch.secondHalfArrived(platform::FSSpec::fromPath(std::filesystem::path("/tmp/b.tif")), 8);
    EXPECT_EQ(stitch.fixedRotated(), c.firstTurned);
    EXPECT_EQ(stitch.movableRotated(), c.secondTurned);
    EXPECT_EQ(stitch.currentStep(), kStepPositioning);
    EXPECT_EQ(stitch.fixedPage().imageID, 7);
}

INSTANTIATE_TEST_SUITE_P(Types, OriginTypeTest,
    ::testing::Values(OriginCase {0, false, true}, OriginCase {1, true, false}, OriginCase {2, false, false},
        OriginCase {5, false, false}),
    [](const auto& info) { return "type" + std::to_string(info.param.originType); });

TEST(MergeStitch, RotateInPositioningPutsTheDraggedHalfBackFirst)
{
    MergeStitch stitch;
    stitch.setGuideRect(kGuide);
    stitch.start(2);
    stitch.firstHalfArrived(platform::FSSpec::fromPath(std::filesystem::path("/tmp/a.tif")), 1);
    stitch.secondHalfArrived(platform::FSSpec::fromPath(std::filesystem::path("/tmp/b.tif")), 2);
    stitch.moveMovable(QRectF(200, 60, 200, 280));
    // Guards the check after the rotation: had the move been ignored, the frame would already be
    // at its start and the reset would prove nothing.
    ASSERT_NE(stitch.movableFrame(), movableStartFrame(kGuide));
    EXPECT_TRUE(stitch.rotate());
    EXPECT_EQ(stitch.movableFrame(), movableStartFrame(kGuide));
    EXPECT_TRUE(stitch.movableRotated());
    EXPECT_FALSE(stitch.fixedRotated());
}

TEST(MergeStitch, RotateTurnsTheFirstHalfInTheSecondStepOnly)
{
    MergeStitch stitch;
    stitch.setGuideRect(kGuide);
    // Type 0 keeps the first half upright on arrival, so the turn seen at the end can only come
    // from rotate.
    stitch.start(0);
    EXPECT_FALSE(stitch.rotate()) << "nothing to turn in the first step";
    stitch.firstHalfArrived(platform::FSSpec::fromPath(std::filesystem::path("/tmp/a.tif")), 1);
    EXPECT_TRUE(stitch.rotate());
    EXPECT_TRUE(stitch.fixedRotated());
}

} // namespace orvello::test
