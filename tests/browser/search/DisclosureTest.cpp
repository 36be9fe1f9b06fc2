/*
 * Checks how a container stacks fold-out views below one another and tells others when one opens.
 * The fixture closes three views before it starts to listen, then records the value of each
 * open/close post; a hook lets a test call back into the container during a post. The later tests
 * need no fixture: one takes a view that can't be closed, the other the plain stacking arithmetic.
 */
#include "browser/search/DisclosureStack.h"
#include "browser/search/MFPArrowButton.h"
#include "browser/search/QECDiscViews.h"
#include "browser/search/SearchNotifications.h"

#include <gtest/gtest.h>
#include <memory>

namespace browser {
namespace {

class DisclosureTest : public ::testing::Test {
protected:
    DisclosureTest()
    {
        container.resize(200, 1);
        for (int i = 0; i < 3; ++i) {
            views[i] = new QECDiscView(QString("View %1").arg(i), nullptr, 100, true);
            container.addDisclosureView(views[i]);
        }
        // Closing comes before addObserver, so posts is still empty when a test body starts.
        for (QECDiscView* view : views)
            container.changeView(view, false);
        m_observer = platform::NotificationCenter::defaultCenter().addObserver(this,
            QString::fromLatin1(kDisclosureViewOpenCloseNotification), nullptr,
            [this](const platform::Notification& n) {
                posts.push_back(n.userInfo.value("open").toInt());
                // An empty std::function throws when called, and most tests leave the hook unset.
                if (duringPost)
                    duringPost();
            });
    }
    // The observer's lambda holds this, so it has to go before the members it writes to.
    ~DisclosureTest() override { platform::NotificationCenter::defaultCenter().removeObserver(m_observer); }

    std::vector<int> ys() const { return {views[0]->y(), views[1]->y(), views[2]->y()}; }

    QECDiscContainerView container;
    QECDiscView* views[3] {};
    std::vector<int> posts;
    std::function<void()> duringPost;

private:
    platform::NotificationCenter::ObserverId m_observer = 0;
};

TEST_F(DisclosureTest, OpeningTheSecondOfThreeClosedViewsRestacksThem)
{
    EXPECT_EQ(ys(), (std::vector<int> {1, 23, 45}));
    container.changeView(views[1], true);
    EXPECT_EQ(ys(), (std::vector<int> {1, 23, 123}));
    // The last view starts at 123 and is 22 high closed: 123 + 22 = 145.
    EXPECT_EQ(container.height(), 145);
    EXPECT_EQ(posts, std::vector<int> {1});

    container.changeView(views[1], true); // open already
    EXPECT_EQ(posts, std::vector<int> {1});
}

TEST_F(DisclosureTest, ANestedChangeDoesNothing)
{
    // The hook runs inside the post for views[0], while that changeView call is still under way.
    duringPost = [this] { container.changeView(views[2], true); };
    container.changeView(views[0], true);
    EXPECT_FALSE(views[2]->isOpened());
    // Just the first view is open: 1 + 100 = 101, then 101 + 22 = 123.
    EXPECT_EQ(ys(), (std::vector<int> {1, 101, 123}));
    EXPECT_EQ(container.height(), 145);
}

TEST_F(DisclosureTest, TheArrowFollowsOnlyItsOwnView)
{
    MFPArrowButton* first = views[0]->discButton();
    MFPArrowButton* second = views[1]->discButton();
    ASSERT_FALSE(first->isToggledWithImage());
    container.changeView(views[1], true);
    EXPECT_TRUE(second->isToggledWithImage());
    EXPECT_FALSE(first->isToggledWithImage());
    first->click(); // the button's own action opens its view
    EXPECT_TRUE(views[0]->isOpened());
    EXPECT_TRUE(first->isToggledWithImage());
}

TEST(DisclosureViewTest, AViewWithoutButtonNeverCloses)
{
    QECDiscContainerView container;
    auto* fixed = new QECDiscView("Place", nullptr, 60, false);
    container.addDisclosureView(fixed);
    container.changeView(fixed, false);
    EXPECT_TRUE(fixed->isOpened());
    EXPECT_FALSE(fixed->canClose());
    // Stacking starts at y 1, so one view of 60 ends at 61.
    EXPECT_EQ(container.height(), 61);
}

TEST(DisclosureStackTest, StacksFromY1)
{
    // With no views the height is the starting y itself.
    EXPECT_EQ(StackDisclosureViews({}).height, 1.0);
    const DisclosureStackLayout layout = StackDisclosureViews({22, 100, 22});
    EXPECT_EQ(layout.y, (std::vector<double> {1, 23, 123}));
    EXPECT_EQ(layout.height, 145.0);
}

} // namespace
} // namespace browser
