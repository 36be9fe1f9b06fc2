/*
 * Checks rules that decide something from plain values, such as which colour, frame, look, size or
 * action applies, without showing a window. Most of them are functions driven by tables of cases,
 * with time, widths and event types passed in, so the results do not depend on a clock or a real
 * event. ButtonTracker and MultiImageSwitch keep state between calls, so in their tests the order
 * of the calls matters and each step builds on the one before.
 */
#include "uikit/Animator.h"
#include "uikit/ButtonInfo.h"
#include "uikit/ButtonTracking.h"
#include "uikit/Color.h"
#include "uikit/DissolveTabView.h"
#include "uikit/ImageCustomButton.h"
#include "uikit/MMButton.h"
#include "uikit/MultiImageSwitch.h"
#include "uikit/OneClickWindow.h"
#include "uikit/Text.h"

#include <gtest/gtest.h>

using namespace uikit;

TEST(ColorWithHtml, ReadsSixHexDigits)
{
    struct Case {
        const char16_t* text;
        QColor expected;
    };
    // The leading # is optional, and upper and lower case digits mean the same.
    const Case cases[] = {
        {u"#989EB3", QColor(0x98, 0x9E, 0xB3)},
        {u"989EB3", QColor(0x98, 0x9E, 0xB3)},
        {u"989eb3", QColor(0x98, 0x9E, 0xB3)},
        {u"000000", QColor(0, 0, 0)},
        {u"#40B7DF", QColor(0x40, 0xB7, 0xDF)},
    };
    for (const Case& c : cases) {
        const QColor color = colorWithHtml(c.text);
        // An invalid QColor also reads as black through rgb(), so without this check a failed
        // parse would pass the 000000 case.
        ASSERT_TRUE(color.isValid());
        EXPECT_EQ(color.rgb(), c.expected.rgb()) << QString::fromUtf16(c.text).toStdString();
        EXPECT_EQ(color.alphaF(), 1.0f);
    }
    EXPECT_EQ(pdfInsertColor().rgb(), QColor(0x7D, 0x5A, 0xFF).rgb());
}

TEST(ColorWithHtml, MalformedTextGivesAnInvalidColour)
{
    // Length alone is not enough to refuse these: "GG0000" and "-12345" have six characters, and
    // "#12 456" has six after the #. A number parser that takes a sign or skips spaces would let
    // some of them through.
    for (const char16_t* text : {u"", u"#", u"12345", u"1234567", u"#12 456", u"GG0000", u"##123456", u"-12345"})
        EXPECT_FALSE(colorWithHtml(text).isValid()) << QString::fromUtf16(text).toStdString();
}

TEST(FontFitting, StepsDownByATenth)
{
    // A text 10 points wide per point of font size.
    const auto widthAt = [](float size) { return qreal(size) * 10; };
    EXPECT_FLOAT_EQ(appropriateFontSize(widthAt, 200, 13), 13) << "narrower already: the starting size";
    // The text has to be narrower than the room, not just as wide: 13 gives 130, so the size drops
    // to 12.9, which gives 129.
    EXPECT_NEAR(appropriateFontSize(widthAt, 130, 13), 12.9, 1e-5) << "exactly as wide: one step";
    // At 9.6 the text is 96 wide and still too wide; at 9.5 it is 95 and fits. The looser
    // tolerance allows for rounding over 35 single-precision steps.
    EXPECT_NEAR(appropriateFontSize(widthAt, 95.5, 13), 9.5, 1e-3);
    // A width that never shrinks must still end the search, so a result of 0 or below means that
    // no size fits.
    EXPECT_LE(appropriateFontSize([](float) { return 1e6; }, 100, 13), 0.0f) << "never fits: ends at 0 or below";
    // The second decimal is cut off; rounding would give 13.0.
    EXPECT_EQ(oneDecimal(12.96f), 12.9);
}

TEST(FrameChoice, FollowsElapsedTime)
{
    const double interval = 1.0f / 50.0f; // 16 frames at 50 fps, single-precision interval
    struct Case {
        double elapsed;
        int step;
        FrameChoice expected;
    };
    // A frame lasts 0.02 seconds, and the frame number is the elapsed time divided by that, cut to
    // a whole number: 0.30 / 0.02 = 15. The last frame keeps its full time, so the flag for the
    // end turns true only after 16 * 0.02 = 0.32. A step of -1 runs the same count backwards, from
    // 15 to 0.
    const Case cases[] = {
        {0.0, 1, {0, false}}, {0.021, 1, {1, false}}, {0.30, 1, {15, false}}, {0.319, 1, {15, false}},
        {0.321, 1, {15, true}}, {100.0, 1, {15, true}}, {0.0, -1, {15, false}}, {0.30, -1, {0, false}},
        {0.321, -1, {0, true}}, {1e12, -1, {0, true}}, // a long pause cannot overflow the frame number
    };
    for (const Case& c : cases)
        EXPECT_EQ(frameForElapsed(c.elapsed, interval, 16, c.step), c.expected) << c.elapsed << " step " << c.step;
    // An interval of 0 cannot be divided by, so the last frame is given at once and marked as
    // finished.
    EXPECT_EQ(frameForElapsed(0.5, 0, 16, 1), (FrameChoice {15, true})) << "no frame rate: straight to the end";
    EXPECT_EQ(frameForElapsed(0.5, interval, 0, 1), (FrameChoice {0, true})) << "no frames";
}

TEST(DissolveSteps, TenTicksOfATenth)
{
    const auto alphas = dissolveAlphas(0.1f);
    // The values fall from 0.9 at the first tick to 0.1 at the ninth. A tenth has no exact binary
    // form, so the count is checked too: a rounding remainder must not add an eleventh tick.
    ASSERT_EQ(alphas.size(), 10u) << "the tenth tick ends the fade";
    EXPECT_NEAR(1 - alphas[0], 0.1, 1e-6);
    EXPECT_NEAR(1 - alphas[8], 0.9, 1e-6);
    // A step of 0 would never bring the fade to its end, so it yields no ticks.
    EXPECT_TRUE(dissolveAlphas(0).empty());
}

TEST(ImageButtonLook, FollowsPressToggleHoverAndKeyState)
{
    struct Case {
        ButtonLookState state;
        ButtonLook expected;
    };
    // Fields not named keep their defaults, and since {} looks normal, a button counts as enabled
    // and active unless told otherwise. Being disabled or inactive wins over everything else here,
    // and a pressed or toggled look wins over hovering.
    const Case cases[] = {
        {{}, ButtonLook::Normal},
        {{.mouseIsInside = true}, ButtonLook::Over},
        {{.highlighted = true, .mouseIsInside = true}, ButtonLook::Pushed},
        {{.toggled = true}, ButtonLook::Pushed},
        {{.enabled = false}, ButtonLook::Dimmed},
        {{.toggled = true, .active = false}, ButtonLook::Dimmed},
        {{.mouseIsInside = true, .active = false}, ButtonLook::Dimmed},
    };
    for (const Case& c : cases)
        EXPECT_EQ(imageButtonLook(c.state), c.expected);
    EXPECT_FALSE(usesTripartition(40, 30)) << "40 points never stretch in three parts";
    EXPECT_TRUE(usesTripartition(41, 30));
    // Wide enough, but still refused: the shape counts as well as the width.
    EXPECT_FALSE(usesTripartition(60, 60));
}

TEST(MenuButtonLayout, ImageAreaAndTitleStrip)
{
    const QRectF frame(0, 0, 171, 130);
    // A border of 2 leaves 167 x 126. The title takes 18 of the height when the flag is true and
    // 36 when it is false, which leaves 108 or 90. With the image on the left the full 126 stays,
    // and the area is as wide as the image.
    EXPECT_EQ(menuButtonImageArea(frame, {ImagePosition::Above, true, 0}, {64, 64}), QRectF(2, 2, 167, 108));
    EXPECT_EQ(menuButtonImageArea(frame, {ImagePosition::Above, false, 0}, {64, 64}), QRectF(2, 2, 167, 90));
    EXPECT_EQ(menuButtonImageArea(frame, {ImagePosition::Left, false, 0}, {64, 64}), QRectF(2, 2, 64, 126));
    EXPECT_EQ(menuButtonImageArea({0, 0, 200, 60}, {ImagePosition::Left, false, 2}, {40, 40}), QRectF(5, 13, 40, 40));

    struct Strip {
        qreal th;
        bool oneLine;
        qreal height;
    };
    // The strip gets lower as `th` grows, in steps and not evenly: the heights are 3, 5 or 7 times
    // 4.5 with one line and 3, 5 or 7 times 9 otherwise.
    const Strip strips[] = {
        {16, true, 22.5}, {19, true, 13.5}, {9, true, 31.5}, {40, false, 27}, {30, false, 45}, {18, false, 63}};
    for (const Strip& s : strips)
        EXPECT_EQ(menuButtonTitleStripHeight(s.th, s.oneLine), s.height) << s.th;

    EXPECT_EQ(menuButtonFontSize("English", true, 4), 14);
    EXPECT_EQ(menuButtonFontSize("Japanese", false, 0), 14);
    EXPECT_EQ(menuButtonFontSize("French", true, 4), 11);
    EXPECT_EQ(menuButtonFontSize("French", false, 4), 13);
    // The last three characters go, here "Off". A name shorter than that gives an empty string.
    EXPECT_EQ(menuImageStem("Platen-Off"), "Platen-");
    EXPECT_EQ(menuImageStem("ab"), "");
}

TEST(ButtonTracker, ReportsCrossingsAndTheRelease)
{
    std::vector<bool> states;
    // The callback runs only when the pointer crosses the edge. The start and the move to (5, 5)
    // add one true between them, (20, 5) adds false, (30, 5) adds nothing because the pointer was
    // already out, and the way back adds true. The release reports its result by return value, not
    // through the callback.
    ButtonTracker tracker([&](const QRectF&, bool in) { states.push_back(in); });
    tracker.begin({0, 0, 10, 10});
    tracker.move({5, 5});
    tracker.move({20, 5});
    tracker.move({30, 5});
    tracker.move({5, 5});
    EXPECT_TRUE(tracker.release({6, 6}));
    EXPECT_EQ(states, (std::vector<bool> {true, false, true}));
    // A finished tracker can be started again. Releasing outside gives false but still ends the
    // tracking.
    tracker.begin({0, 0, 10, 10});
    EXPECT_FALSE(tracker.release({50, 50})) << "released outside";
    EXPECT_FALSE(tracker.isTracking());
}

TEST(ButtonInfoList, ReadsTheFourKeys)
{
    const auto info = buttonInfoFromPlist(
        QVariantMap {{"tag", qint64(11)}, {"title", "IDS_T"}, {"tips", "IDS_P"}, {"imageName", "Platen"}});
    ASSERT_TRUE(info);
    EXPECT_EQ(*info, (ButtonInfo {11, "IDS_T", "IDS_P", "Platen"}));

    // Values are not converted: the text "11" is no tag and the number 3 is no title. Each wrong
    // value falls back to its default, and the record as a whole is still accepted.
    const auto mistyped = buttonInfoFromPlist(QVariantMap {{"tag", "11"}, {"title", qint64(3)}});
    ASSERT_TRUE(mistyped);
    EXPECT_EQ(*mistyped, ButtonInfo {});
    // A top level that is not a map gives no record at all, unlike a map with wrong values in it.
    EXPECT_FALSE(buttonInfoFromPlist(QVariantList {1, 2}));
    EXPECT_FALSE(readButtonInfo("../buttons/BInfo_Platen")) << "only plain resource names";
    EXPECT_FALSE(readButtonInfo("BInfo_NoSuchButton"));
}

TEST(OneClickPanelEvents, RefusedWhileBusy)
{
    using A = PanelEventAction;
    // The four flags go to filterPanelEvent() in this order.
    struct Case {
        QEvent::Type type;
        bool leftDown, accepts, appActive, key;
        A expected;
    };
    // While the panel does not accept events, presses, keys and moves are dropped, but the wheel
    // passes. A left press in an inactive program still activates it; with leftDown false the same
    // press is dropped. The key flag matters for Enter, yet the last row shows that a press passes
    // without it.
    const Case cases[] = {
        {QEvent::MouseButtonPress, true, true, true, true, A::Pass},
        {QEvent::MouseButtonPress, true, false, false, false, A::ActivateOnly}, // only brings the program forward
        {QEvent::MouseButtonPress, true, false, true, true, A::Drop},
        {QEvent::MouseButtonPress, false, false, false, true, A::Drop}, // right button
        {QEvent::KeyPress, false, false, true, true, A::Drop},
        {QEvent::MouseMove, false, false, true, true, A::Drop},
        {QEvent::Wheel, false, false, true, true, A::Pass}, // scroll wheel still works
        {QEvent::Enter, false, true, true, false, A::Drop}, // no roll-over in a panel that is not key
        {QEvent::Enter, false, true, true, true, A::Pass},
        {QEvent::MouseButtonPress, true, true, true, false, A::Pass},
    };
    for (const Case& c : cases)
        EXPECT_EQ(filterPanelEvent(c.type, c.leftDown, c.accepts, c.appActive, c.key), c.expected) << int(c.type);
}

TEST(MultiImageSwitch, FollowsTheSubPanelWidth)
{
    MultiImageSwitch rule;
    EXPECT_FALSE(rule.changeImagesIfNeed(100)) << "nothing until both sets are known";
    // The small set is given by one base name from which the other three are built, the large set
    // by four full names. The last argument is the width at which the sets change over.
    rule.setMultiImage(
        "ZoomButton2", {24, 24}, {"Zoom", "Zoom_Pushed", "Zoom_Hilited", "Zoom_Dimmed"}, {80, 24}, "Zoom", 698);
    ASSERT_TRUE(rule.isLargeMode());

    struct Step {
        qreal width;
        bool changes, large;
    };
    // At exactly 698 the mode stays what it was: large on the way down, small on the way up. Only
    // 697 or 699 changes it, so a panel resting on the limit does not flicker. `changes` is true
    // only in the call that switches.
    const Step steps[] = {
        {700, false, true}, {698, false, true}, {697, true, false}, {698, false, false}, {699, true, true}};
    for (const Step& s : steps) {
        EXPECT_EQ(rule.changeImagesIfNeed(s.width), s.changes) << s.width;
        EXPECT_EQ(rule.isLargeMode(), s.large) << s.width;
    }
    // The steps ended in large mode, so this call has to switch before the small look can be read.
    rule.changeImagesIfNeed(600);
    const auto small = rule.look();
    EXPECT_EQ(small.names[0], "ZoomButton2");
    EXPECT_EQ(small.names[1], "ZoomButton2_Pushed");
    EXPECT_EQ(small.names[2], "ZoomButton2_Hilited");
    EXPECT_EQ(small.names[3], "ZoomButton2_Dimmed");
    EXPECT_TRUE(small.title.isNull()) << "no title in small mode";
    EXPECT_EQ(small.size, QSizeF(24, 24));
    rule.changeImagesIfNeed(700);
    EXPECT_EQ(rule.look().title, "Zoom");
    EXPECT_EQ(rule.look().size, QSizeF(80, 24));
}
