/*
 * Drives the tab widgets by selecting, clicking, painting and fading, and checks the selected
 * index together with what is seen. A tab view holds the pages and the current index; a button bar
 * is attached with setTabView() and changes the view's selection, so both sides are compared after
 * a click. Pages are filled with one colour each, so a single pixel tells which page is showing.
 * Fades are moved on by calling animation() directly, which makes the ticks countable without
 * waiting for a timer.
 */
#include "WidgetSupport.h"

#include "platform/foundation/NotificationCenter.h"
#include "uikit/DissolveTabView.h"
#include "uikit/FramedTabView.h"
#include "uikit/MFPTabButton.h"
#include "uikit/TabButton.h"

#include <QLabel>
#include <cstdlib>
#include <gtest/gtest.h>

using namespace uikit;
using orvello::test::sendMouse;
using orvello::test::snapshot;

namespace {

// Without autoFillBackground the palette colour would not be painted. The widget is returned
// without a parent, so whoever receives it has to give it an owner.
QWidget* page(const QColor& color)
{
    auto* widget = new QWidget;
    widget->setAutoFillBackground(true);
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, color);
    widget->setPalette(palette);
    return widget;
}

// The fade tests rely on this order: page 0 is red, page 1 green and page 2 blue. The colours
// start over after four pages.
template <typename View> void addPages(View& view, int count)
{
    const QColor colors[] = {Qt::red, Qt::green, Qt::blue, Qt::yellow};
    for (int i = 0; i < count; ++i)
        view.addTabViewItem(page(colors[i % 4]), QString("Page %1").arg(i));
}

} // namespace

TEST(FramedTabView, AnnouncesWhetherTheEasySearchIsAvailable)
{
    std::vector<int> announced;
    auto& center = platform::NotificationCenter::defaultCenter();
    const auto id = center.addObserver(nullptr, kEasySearchEnabledNotification, nullptr,
        [&](const platform::Notification& n) { announced.push_back(n.userInfo.value("enabled").toInt()); });
    FramedTabView view;
    addPages(view, 4);
    int prepared = 0;
    view.setSearchViewPreparer([&] { ++prepared; });
    // Selecting index 3 announces 0 and selecting index 1 announces 1. Adding the pages announces
    // nothing, as the list holds just these two values, and the preparer runs for one of the two
    // selections.
    view.selectTabViewItemAtIndex(3);
    view.selectTabViewItemAtIndex(1);
    EXPECT_EQ(announced, (std::vector<int> {0, 1}));
    EXPECT_EQ(prepared, 1);
    EXPECT_EQ(view.currentIndex(), 1);

    // The observer is still registered here, so an unchanged list proves that this view stays
    // silent.
    MFPModeTabView modes;
    addPages(modes, 2);
    modes.selectTabViewItemAtIndex(1);
    EXPECT_EQ(announced.size(), 2u) << "a mode tab view posts nothing";
    EXPECT_EQ(modes.currentIndex(), 1);
    // The handler refers to local variables and the default center outlives them, so it must be
    // removed before the test returns.
    center.removeObserver(id);
}

TEST(FramedTabView, PaintsItsFrameAndTopLines)
{
    FramedTabView view;
    view.resize(200, 100);
    view.setTopLineColor(Qt::red);
    const QImage image = snapshot(&view);
    // Column 100 is the middle of the 200 wide view, away from the side pieces.
    EXPECT_EQ(image.pixelColor(100, 0), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(100, 1), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(100, 50), QColor(0xF6, 0xF7, 0xF9)) << "the centre piece fills the middle";
}

namespace {

// Every test starts with a fresh view of three pages that has not been shown. At 120 x 80, the
// pixel (60, 40) read by the tests is its centre.
class Dissolve : public ::testing::Test {
protected:
    Dissolve()
    {
        addPages(view, 3);
        view.resize(120, 80);
    }
    DissolveTabView view;
};

} // namespace

TEST_F(Dissolve, HiddenWindowSwitchesAtOnce)
{
    view.selectTabViewItemAtIndex(2);
    EXPECT_FALSE(view.isAnimating());
    EXPECT_EQ(view.currentIndex(), 2);
}

TEST_F(Dissolve, CrossFadesInTenTicks)
{
    // The view has to be visible first, because a hidden one switches without fading.
    view.show();
    view.cacheImage();
    view.selectTabViewItemAtIndex(1);
    ASSERT_TRUE(view.isAnimating());
    EXPECT_EQ(view.currentIndex(), 0) << "the old page stays selected while fading";
    // No tick has run yet, so the picture is still the old page alone.
    EXPECT_EQ(view.transitionImage().pixelColor(60, 40), QColor(Qt::red));
    for (int tick = 1; tick <= 9; ++tick) {
        view.animation();
        ASSERT_TRUE(view.isAnimating()) << tick;
    }
    // After nine ticks the new page has a share of about 0.9: green is near 0.9 * 255 = 230 and
    // red near 26. The limits of 200 and 60 leave room for rounding.
    const QColor mostlyNew = view.transitionImage().pixelColor(60, 40);
    EXPECT_GT(mostlyNew.green(), 200);
    EXPECT_LT(mostlyNew.red(), 60);
    view.animation();
    EXPECT_FALSE(view.isAnimating());
    EXPECT_EQ(view.currentIndex(), 1);
    EXPECT_TRUE(view.transitionImage().isNull());
    EXPECT_EQ(view.widget(0)->pos(), QPoint(0, 0)) << "the old page is back in place";
}

TEST_F(Dissolve, SecondSwitchFinishesTheFirst)
{
    view.show();
    view.cacheImage();
    view.selectTabViewItemAtIndex(1);
    view.animation();
    // The second selection arrives one tick into the first fade. The first has to be completed,
    // not dropped, or the new fade would start from a mix of red and green.
    view.selectTabViewItemAtIndex(2);
    EXPECT_EQ(view.currentIndex(), 1) << "the first switch completed at once";
    EXPECT_EQ(view.transitionImage().pixelColor(60, 40), QColor(Qt::green)) << "the new fade starts from page 1";
    EXPECT_EQ(view.pendingIndex(), 2);
    // Stopping carries the pending switch through to its page; it does not cancel it.
    view.stopAnimation();
    EXPECT_EQ(view.currentIndex(), 2);
}

// The pages' pictures are drawn when a switch needs them: a page changed
// since the pages were last announced as changed fades in as it is now.
TEST_F(Dissolve, ASwitchShowsThePagesAsTheyAreWhenItStarts)
{
    view.show();
    view.cacheImage();
    // Page 1 turns from green to blue after cacheImage(), so green in the fade would mean an
    // outdated picture and blue a fresh one.
    QPalette palette = view.widget(1)->palette();
    palette.setColor(QPalette::Window, Qt::blue);
    view.widget(1)->setPalette(palette);
    view.selectTabViewItemAtIndex(1);
    ASSERT_TRUE(view.isAnimating());
    EXPECT_EQ(view.transitionImage().pixelColor(60, 40), QColor(Qt::red)) << "the fade starts from the old page";
    for (int tick = 1; tick <= 9; ++tick)
        view.animation();
    const QColor mostlyNew = view.transitionImage().pixelColor(60, 40);
    EXPECT_GT(mostlyNew.blue(), 200);
    EXPECT_LT(mostlyNew.green(), 60);
    view.stopAnimation();
    EXPECT_EQ(view.currentIndex(), 1);
}

TEST(TabButtonBar, ClickSelectsATabAndItsPage)
{
    FramedTabView tabs;
    addPages(tabs, 3);
    TabButton bar;
    bar.resize(400, 20);
    bar.setTabView(&tabs);
    ASSERT_EQ(bar.numOfTab(), 3);
    EXPECT_TRUE(bar.item(0)->isOpen());
    EXPECT_EQ(bar.item(0)->status(), TabButtonItem::Pressed);
    // Two closed tabs and their gaps take 56 of the 398 usable points, so the open tab reaches its
    // full 160. Tab 1 then starts at 1 + 160 + 8 = 169 and tab 2 at 169 + 20 + 8 = 197.
    EXPECT_EQ(bar.item(0)->frame().width(), 160);
    EXPECT_EQ(bar.item(0)->title(), "Page 0");

    // Tab 2 sits at x 197 to 217 (y up); press and release on it.
    sendMouse(&bar, QEvent::MouseButtonPress, {205, 10});
    EXPECT_EQ(bar.item(2)->status(), TabButtonItem::Pressed);
    sendMouse(&bar, QEvent::MouseMove, {300, 10});
    EXPECT_EQ(bar.item(2)->status(), TabButtonItem::Normal) << "dragged out";
    sendMouse(&bar, QEvent::MouseMove, {205, 10});
    // Qt reports the buttons still held after a release, which is none here.
    sendMouse(&bar, QEvent::MouseButtonRelease, {205, 10}, Qt::NoButton);
    EXPECT_EQ(tabs.currentIndex(), 2);
    EXPECT_TRUE(bar.item(2)->isOpen());
    EXPECT_FALSE(bar.item(0)->isOpen());

    // The press lands on tab 0 and the release far to the right of it, so the click must not
    // count.
    sendMouse(&bar, QEvent::MouseButtonPress, {5, 10});
    sendMouse(&bar, QEvent::MouseButtonRelease, {390, 10}, Qt::NoButton);
    EXPECT_EQ(tabs.currentIndex(), 2) << "released outside the tab";
    EXPECT_EQ(bar.findButtonAt({-5, 5}), -1);
}

// The switch kept a narrow button and a wide title, swapping ends between the
// modes, with the title centred over the whole strip (under the button).
TEST(ModeTabButton, BothModesShowTwoEqualSegmentsWithTheTitleCentredInItsOwn)
{
    MFPModeTabView tabs;
    addPages(tabs, 2);
    MFPModeTabButton strip;
    strip.setTabView(&tabs);
    strip.initTabBtn();
    strip.resize(255, 36);
    strip.show();
    // Going to the other mode and back also checks the layout after a return, not just the first
    // one.
    for (int index : {0, 1, 0}) {
        SCOPED_TRACE(index);
        strip.selectTabButton(index);
        // The visible button leads to the other mode, so it is button 2 in mode 0 and button 1 in
        // mode 1.
        const QRect button = (index == 0 ? strip.button2() : strip.button1())->geometry();
        const QRect title = strip.titleField()->geometry();
        EXPECT_FALSE(title.intersects(button)) << "the title has its own segment";
        // The width of 255 is odd and cannot be halved exactly, hence the small tolerance.
        EXPECT_LE(std::abs(title.width() - button.width()), 3) << "both segments are as wide";
        EXPECT_EQ(strip.titleField()->alignment() & Qt::AlignHCenter, Qt::AlignHCenter);
    }
}

TEST(ModeTabButton, OnlyTheButtonToTheOtherModeShows)
{
    MFPModeTabView tabs;
    addPages(tabs, 2);
    MFPModeTabButton strip;
    strip.resize(200, 28);
    strip.button2()->resize(40, 20);
    strip.setTabView(&tabs);
    strip.initTabBtn();
    // initTabBtn() has replaced the titles "Page 0" and "Page 1" that addPages() gave.
    EXPECT_EQ(tabs.label(0), "Scan");
    EXPECT_EQ(tabs.label(1), "Pictures");
    // The strip is never shown in this test, and isVisible() is false for a child of a hidden
    // widget, so it could not tell the two buttons apart.
    EXPECT_FALSE(strip.button1()->isVisibleInPlace());
    EXPECT_TRUE(strip.button2()->isVisibleInPlace());
    // The button keeps its size and sits one point from the right and lower edges: 200 - 40 - 1 =
    // 159 and 28 - 20 - 1 = 7.
    EXPECT_EQ(strip.button2()->geometry(), QRect(159, 7, 40, 20));
    // The index picks the part of the background, and the current mode picks the set it comes
    // from, "Scan" here and "Pic" after the switch below.
    EXPECT_EQ(strip.backgroundName(1), "SubLauncherScanBT_Middle");

    strip.selectTabButton(1);
    EXPECT_EQ(tabs.currentIndex(), 1);
    EXPECT_TRUE(strip.button1()->isVisibleInPlace());
    EXPECT_TRUE(strip.button1()->isEnabled());
    // The button of the current mode is disabled as well as hidden.
    EXPECT_FALSE(strip.button2()->isVisibleInPlace());
    EXPECT_FALSE(strip.button2()->isEnabled());
    EXPECT_EQ(strip.button1()->toolTip(), "Back to scanning");
    EXPECT_EQ(strip.titleField()->text(), "Pictures");
    EXPECT_EQ(strip.backgroundName(0), "SubLauncherPicBT_Left");

    strip.setBtnTitleAndTipAtIndex("Photos", QString(), 1);
    EXPECT_EQ(tabs.label(1), "Photos");
    // There are two modes, so index 2 is out of range and must change nothing.
    strip.setBtnTitleAndTipAtIndex("Ignored", "Ignored", 2);
    EXPECT_EQ(strip.button1()->toolTip(), "Back to scanning");
}
