/*
 * Checks the conversion between window frames and stored position records, then the fitting of
 * frames into a visible area. Frames have y pointing upwards, while records measure from the top
 * of the screen. Both tests use fixed geometry, so no real window is needed.
 */
#include "uikit/WindowPlacement.h"

#include <gtest/gtest.h>

using namespace uikit;

TEST(WindowPlacement, PositionRecordsRoundTripThroughFrames)
{
    const double screenHeight = 1024;
    const QRectF frame(100, 500, 620, 420); // y upwards: top edge at 920
    const platform::Rect position = mGetWinPosAsScreenRelativeRect(frame, screenHeight);
    // The order is top, left, bottom, right: 1024 - 920 = 104 and 1024 - 500 = 524, with 100 + 620
    // = 720 on the right.
    EXPECT_EQ(position, (platform::Rect {104, 100, 524, 720}));
    EXPECT_EQ(mConvertWinPosRect2AsScreenRelativeNSRect(position, screenHeight), frame);
    EXPECT_TRUE(platform::Rect {}.isEmpty()) << "all zeros: centre the window";
}

TEST(WindowPlacement, FramesArePulledOntoTheScreen)
{
    const QRectF visible(0, 40, 1280, 960);
    struct Case {
        QRectF frame;
        bool sizeCheck;
        QRectF expected;
    };
    const Case cases[] = {
        {{100, 100, 600, 400}, false, {100, 100, 600, 400}}, // already inside
        {{1000, 100, 600, 400}, false, {680, 100, 600, 400}}, // off the right edge
        {{-50, 100, 600, 400}, false, {0, 100, 600, 400}},
        {{100, 0, 600, 400}, false, {100, 40, 600, 400}}, // below the visible area
        {{100, 800, 600, 400}, false, {100, 600, 600, 400}}, // above it
        {{100, 100, 1500, 1200}, false, {0, -200, 1500, 1200}}, // too large: its top edge kept on screen
        {{100, 100, 1500, 1200}, true, {0, 40, 1280, 960}},
    };
    for (const Case& c : cases) {
        QRectF frame = c.frame;
        // The frame is adjusted in place. Without sizeCheck the size stays, so a height of 1200
        // under the top edge at 1000 gives y = -200.
        mAdjustMainWinFrameInScreen(frame, visible, c.sizeCheck);
        EXPECT_EQ(frame, c.expected) << c.frame.x() << "," << c.frame.y();
    }
    EXPECT_TRUE(mCheckMainWinFrameInScreen({100, 100, 600, 400}, visible));
    EXPECT_FALSE(mCheckMainWinFrameInScreen({1000, 100, 600, 400}, visible));
}
