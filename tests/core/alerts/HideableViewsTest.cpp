/*
 * Checks views that can be hidden and put back into the parent they remember, then a picture
 * button and a guide view that follow the mouse. The views are mostly children of the fixture's
 * shown window and are driven by direct calls or synthetic mouse events. After each step the tests
 * read back the parent, the visibility, the picture name or the pressed state.
 */
#include "core/alerts/controls/HideableViews.h"
#include "core/alerts/controls/ImageViewButton.h"

#include "EventSender.h"

#include <QTest>
#include <gtest/gtest.h>

using namespace core;

namespace {

class HideableViewsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_window.resize(300, 200);
        m_window.show();
    }
    QWidget m_window;
};

TEST_F(HideableViewsTest, HidingTwiceKeepsTheRememberedSuperview)
{
    auto* slider = new mfpSlider(&m_window);
    slider->mHide();
    EXPECT_EQ(slider->savedSuperview(), &m_window);
    EXPECT_FALSE(slider->isVisible());
    // The second hide meets a slider that is already hidden. It must not overwrite the remembered
    // parent, because the mShow below relies on it to bring the slider back.
    slider->mHide();
    EXPECT_FALSE(slider->mIsVisible());
    EXPECT_EQ(slider->savedSuperview(), &m_window);
    slider->mShow();
    EXPECT_TRUE(slider->isVisible());
    EXPECT_TRUE(slider->mIsVisible());
}

TEST_F(HideableViewsTest, ShowWithoutAnEarlierHideAttachesNothing)
{
    mfpButton loose;
    loose.mShow();
    // The two visibility answers part here: mIsVisible says that no hide is in force, while
    // isVisible stays false because mShow does not put a parentless button on screen.
    EXPECT_TRUE(loose.mIsVisible());
    EXPECT_EQ(loose.parentWidget(), nullptr);
    EXPECT_FALSE(loose.isVisible());

    // Views that know their superview from the start go back to it.
    auto* panel = new mfpModeParentView(&m_window);
    panel->show();
    panel->mHide();
    panel->mShow();
    panel->mShow();
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(panel->parentWidget(), &m_window);
}

TEST_F(HideableViewsTest, ImageButtonRestoresTheNormalPictureWhereverTheClickEnds)
{
    auto* button = new mfpImageViewButton(&m_window);
    button->resize(40, 40);
    button->show();
    int actions = 0;
    button->mSetAction(nullptr, [&](mfpImageViewButton*) { ++actions; });
    button->mSetImage("Next", "Next_Pushed", "Next_Hilited", "Next_Dimmed");
    EXPECT_TRUE(button->imageName().isEmpty()) << "setting the names draws nothing";

    orvello::test::sendEnter(button);
    EXPECT_EQ(button->imageName(), "Next_Hilited");
    QTest::mousePress(button, Qt::LeftButton, {}, {20, 20});
    EXPECT_EQ(button->imageName(), "Next_Pushed");
    // x = 80 lies outside the 40 pixel wide button, so the action must not run, yet the picture
    // still has to leave its pushed state.
    QTest::mouseRelease(button, Qt::LeftButton, {}, {80, 20});
    EXPECT_EQ(actions, 0);
    EXPECT_EQ(button->imageName(), "Next");

    button->mSetImage({}, "", {}, {});
    QTest::mousePress(button, Qt::LeftButton, {}, {20, 20});
    EXPECT_EQ(button->imageName(), "Next") << "no pushed picture, no pressed look";
    QTest::mouseRelease(button, Qt::LeftButton, {}, {20, 20});
    EXPECT_EQ(actions, 1);
}

TEST_F(HideableViewsTest, GuideViewRegistersAndRemembersTheMouseDown)
{
    auto* guide = new mfpGuideView(&m_window);
    guide->resize(50, 50);
    guide->show();
    EXPECT_EQ(mfpGuideView::sharedGuideView(), guide);
    QTest::mousePress(guide, Qt::LeftButton, {}, {10, 10});
    EXPECT_TRUE(guide->mouseDownStarted());
    QTest::mouseRelease(guide, Qt::LeftButton, {}, {10, 10});
    EXPECT_FALSE(guide->mouseDownStarted());
}

} // namespace
