/*
 * Plays an Animator forward, backward, stopped and with nothing to show, and checks which frame is
 * up and how often it posts that it finished. Time comes from a clock value in the fixture, so a
 * test moves a run on by setting that value and calling animate(), without waiting. The posts
 * travel through the default notification center and are counted in the fixture.
 */
#include "uikit/Animator.h"

#include "platform/foundation/NotificationCenter.h"

#include <QImage>
#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>

using namespace uikit;

namespace {

// An animator on the 16-frame strip at 50 frames per second, its clock in the
// test's hands, counting its "dAnimationFinished" posts.
class AnimatorRun : public ::testing::Test {
protected:
    // A frame lasts 1/50 = 0.02 s, so the 16 frames take 0.32 s; the times in the tests are chosen
    // around that end.
    void SetUp() override
    {
        animator.setClock([this] { return now; });
        animator.setImage("Anim-Scan", 16);
        animator.setFps(50);
        observer = platform::NotificationCenter::defaultCenter().addObserver(
            this, kAnimationFinishedNotification, &animator, [this](const platform::Notification&) { ++finished; });
    }
    // The observer's lambda writes to this fixture, so it has to be gone from the shared center
    // before the fixture is.
    void TearDown() override { platform::NotificationCenter::defaultCenter().removeObserver(observer); }

    // Seconds count from 1000, the clock's value when a test calls start() before its first tick,
    // so they are the time since the start.
    void tickAt(double seconds)
    {
        now = 1000 + seconds;
        animator.animate();
    }

    double now = 1000;
    int finished = 0;
    Animator animator;
    platform::NotificationCenter::ObserverId observer = 0;
};

} // namespace

TEST_F(AnimatorRun, CutsTheStripIntoFrames)
{
    EXPECT_EQ(animator.numOfFrames(), 16);
    EXPECT_EQ(animator.imageSize(), QSizeF(150, 110));
    EXPECT_EQ(animator.currentImage().size(), QSizeF(150, 110));
}

// Each frame shows its own slice of the strip, as drawing that slice alone shows it.
TEST_F(AnimatorRun, EachFrameIsItsSliceOfTheStrip)
{
    const Image strip = Image::named("Anim-Scan");
    const qreal scale = Image::rasterScale();
    animator.start();
    for (const int frame : {0, 1, 7, 15}) {
        SCOPED_TRACE(frame);
        // A quarter of a frame past the change keeps rounding in 1000 + seconds from landing on
        // the neighbouring frame.
        tickAt((frame + 0.25) / 50.0);
        ASSERT_EQ(animator.seq(), frame);
        const QImage shown = animator.currentImage().rendered(scale);
        const QImage slice = strip.copy(QRectF(0, frame * 110.0, 150, 110)).rendered(scale);
        // The loop below takes its bounds from one image and reads both.
        ASSERT_EQ(shown.size(), slice.size());
        int worst = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x) {
                const QRgb a = shown.pixel(x, y);
                const QRgb b = slice.pixel(x, y);
                worst = std::max({worst, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                    std::abs(qBlue(a) - qBlue(b)), std::abs(qAlpha(a) - qAlpha(b))});
            }
        EXPECT_LE(worst, 2);
    }
}

TEST_F(AnimatorRun, ForwardRunReachesTheLastFrameOnTimeAndPostsOnce)
{
    animator.start();
    EXPECT_TRUE(animator.isAnimating());
    tickAt(0);
    EXPECT_EQ(animator.seq(), 0);
    tickAt(0.15);
    EXPECT_EQ(animator.seq(), 7);
    tickAt(0.30);
    EXPECT_EQ(animator.seq(), 15);
    EXPECT_TRUE(animator.isAnimating());
    // 0.319 s is 15.95 frame steps, so the last frame still has time left; 0.321 s is 16.05 and
    // ends the run.
    tickAt(0.319);
    EXPECT_EQ(finished, 0);
    tickAt(0.321);
    EXPECT_EQ(animator.seq(), 15);
    EXPECT_FALSE(animator.isAnimating());
    EXPECT_EQ(finished, 1);
    tickAt(0.5);
    EXPECT_EQ(finished, 1) << "a finished run posts once";
}

TEST_F(AnimatorRun, BackwardRunEndsOnTheFirstFrame)
{
    animator.setStep(-1);
    animator.start();
    EXPECT_EQ(animator.seq(), 15);
    tickAt(0);
    // Five steps back from 15.
    tickAt(0.1);
    EXPECT_EQ(animator.seq(), 10);
    tickAt(0.33);
    EXPECT_EQ(animator.seq(), 0);
    EXPECT_EQ(finished, 1);
}

TEST_F(AnimatorRun, DrawLastFrameJumpsWithoutATimer)
{
    animator.drawLastFrame();
    EXPECT_EQ(animator.seq(), 15);
    EXPECT_FALSE(animator.isAnimating());
    EXPECT_EQ(finished, 1);
}

TEST_F(AnimatorRun, StopEndsARunWithoutNotification)
{
    animator.start();
    tickAt(0);
    tickAt(0.1);
    animator.stop();
    // Past the 0.32 s at which the run would have posted.
    tickAt(0.5);
    EXPECT_EQ(finished, 0);
    animator.erase();
    EXPECT_FALSE(animator.isVisible());
    animator.reset();
    EXPECT_TRUE(animator.isVisible());
}

TEST_F(AnimatorRun, StartedWithoutAFrameRateEndsAtOnce)
{
    Animator bare;
    bare.setImage("Anim-Scan", 16);
    // The fixture's observer is bound to its own animator, so this one needs another.
    const auto id = platform::NotificationCenter::defaultCenter().addObserver(
        this, kAnimationFinishedNotification, &bare, [this](const platform::Notification&) { ++finished; });
    bare.start();
    EXPECT_FALSE(bare.isAnimating());
    EXPECT_EQ(bare.seq(), 15);
    EXPECT_EQ(finished, 1);
    bare.animate();
    EXPECT_EQ(finished, 1);
    platform::NotificationCenter::defaultCenter().removeObserver(id);
}

TEST_F(AnimatorRun, MissingStripOrNoFramesLeavesNothingToPlay)
{
    animator.setImage("NoSuchStrip", 5);
    EXPECT_EQ(animator.numOfFrames(), 0);
    EXPECT_TRUE(animator.currentImage().isNull());
    animator.setImage("Anim-Scan", 0);
    EXPECT_EQ(animator.numOfFrames(), 0);
    // With no frames the start still posts its finish, so a waiting observer is not left hanging.
    animator.start();
    EXPECT_FALSE(animator.isAnimating());
    EXPECT_EQ(finished, 1);
}
