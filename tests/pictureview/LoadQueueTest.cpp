/*
 * Checks that the load queue hands out requests in arrival order, that one put back is the next
 * taken, and that its ticking starts with the first request.
 */
#include "pictureview/PicGridLoadQueue.h"

#include <QTest>
#include <gtest/gtest.h>

using pictureview::PicGridLoadQueue;

TEST(GridLoadQueue, RequestsAreServedOldestFirstAndAPutBackOneComesFirst)
{
    int ticks = 0;
    PicGridLoadQueue queue([&] { ++ticks; });
    PicGridLoadQueue::Request next;
    EXPECT_FALSE(queue.takeNext(next));
    EXPECT_FALSE(queue.started()) << "no tick before the first request";
    queue.request(4, 1);
    queue.request(2, 1);
    queue.request(9, 2);
    EXPECT_TRUE(queue.started());
    ASSERT_TRUE(queue.takeNext(next));
    EXPECT_EQ(next, PicGridLoadQueue::Request(4, 1));
    queue.putBack(next); // not served on this tick
    std::vector<PicGridLoadQueue::Request> served;
    while (queue.takeNext(next))
        served.push_back(next);
    EXPECT_EQ(served, (std::vector<PicGridLoadQueue::Request> {{4, 1}, {2, 1}, {9, 2}}));
    // qWaitFor keeps the event loop running, without which no timer could fire; two ticks show
    // that it repeats.
    EXPECT_TRUE(QTest::qWaitFor([&] { return ticks >= 2; }, 5000)) << "the timer ticks once started";
}
