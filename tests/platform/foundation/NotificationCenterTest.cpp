/*
 * Checks how posted notifications reach observers: filtered by name and sender, in the order of
 * registration, and carrying a map of values. Callbacks run before post returns, so the tests can
 * read their counters straight afterwards. Much of it concerns changing the list of observers
 * while a delivery is under way.
 */
#include "platform/foundation/NotificationCenter.h"

#include <gtest/gtest.h>
#include <string>

using platform::Notification;
using platform::NotificationCenter;

TEST(NotificationCenter, DeliversByNameAndSender)
{
    NotificationCenter center;
    int senderA = 0;
    int senderB = 0;
    std::string log;
    // A null sender accepts posts from anyone and an empty name accepts every name; the log's text
    // also records the order of the calls.
    center.addObserver(nullptr, "Scan", nullptr, [&](const Notification&) { log += "any;"; });
    center.addObserver(nullptr, "Scan", &senderA, [&](const Notification&) { log += "fromA;"; });
    center.addObserver(
        nullptr, "", nullptr, [&](const Notification& n) { log += "all:" + n.name.toStdString() + ";"; });
    center.addObserver(nullptr, "Other", nullptr, [&](const Notification&) { log += "other;"; });

    // senderB differs from the address the second observer asked for, so "fromA" must be absent.
    center.post("Scan", &senderB, {{"page", 3}});
    EXPECT_EQ(log, "any;all:Scan;");
    log.clear();
    center.post("Scan", &senderA);
    EXPECT_EQ(log, "any;fromA;all:Scan;");
}

TEST(NotificationCenter, CarriesUserInfo)
{
    NotificationCenter center;
    QVariantMap received;
    center.addObserver(nullptr, "MFPLinkButtonChanged", nullptr, [&](const Notification& n) { received = n.userInfo; });
    center.post("MFPLinkButtonChanged", nullptr, {{"linkType", 2}, {"buttonType", 4}});
    EXPECT_EQ(received.value("linkType").toInt(), 2);
    EXPECT_EQ(received.value("buttonType").toInt(), 4);
}

TEST(NotificationCenter, ObserversMayRemoveThemselvesAndOthersDuringDelivery)
{
    NotificationCenter center;
    int first = 0, second = 0, third = 0;
    int ownerOfSecond = 0;
    NotificationCenter::ObserverId firstId = 0;
    // The id is known only after addObserver returns, so the callback captures the variable by
    // reference and reads it at delivery time.
    firstId = center.addObserver(&first, "N", nullptr, [&](const Notification&) {
        ++first;
        center.removeObserver(firstId); // itself
        center.removeObserver(&ownerOfSecond); // an observer later in this delivery
    });
    center.addObserver(&ownerOfSecond, "N", nullptr, [&](const Notification&) { ++second; });
    center.addObserver(&third, "N", nullptr, [&](const Notification&) { ++third; });

    // The first post runs first, which removes itself and second, and must still go on to third.
    // The second post finds only third, giving 1, 0 and 2.
    center.post("N");
    center.post("N");
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0) << "removed during the first post, before its turn";
    EXPECT_EQ(third, 2);
}

TEST(NotificationCenter, AddingDuringDeliveryTakesEffectWithTheNextPost)
{
    NotificationCenter center;
    int added = 0;
    // Each post makes the outer observer add one more counter. The first post adds one that isn't
    // called yet; the second calls that one and adds another that again has to wait, so the count
    // is 1.
    center.addObserver(nullptr, "N", nullptr,
        [&](const Notification&) { center.addObserver(nullptr, "N", nullptr, [&](const Notification&) { ++added; }); });
    center.post("N");
    EXPECT_EQ(added, 0);
    center.post("N");
    EXPECT_EQ(added, 1);
}

TEST(NotificationCenter, RemovesByObserverAndName)
{
    NotificationCenter center;
    int owner = 0;
    int a = 0, b = 0;
    center.addObserver(&owner, "A", nullptr, [&](const Notification&) { ++a; });
    center.addObserver(&owner, "B", nullptr, [&](const Notification&) { ++b; });
    // Owner and name must both match: the same owner's registration for "B" stays.
    center.removeObserver(&owner, "A");
    center.post("A");
    center.post("B");
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 1);
}
