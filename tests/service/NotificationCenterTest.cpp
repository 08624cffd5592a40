/*
 * Checks how the shared notification centre delivers a post: within the call itself, in the order
 * of observing, and only to observers of that name. The observers write to local variables, which
 * the tests read right after post() returns without waiting. The second test covers removal by
 * token, by owner and in the middle of a delivery.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/NotificationCenter.h"
#include "support/TestContext.h"

namespace ost::test {
namespace {

TEST(NotificationCenterTest, DeliversSynchronouslyInOrderOfObservingWithSenderAndUserInfo) {
    TestContext context;
    auto& center = NotificationCenter::shared();
    std::vector<std::string> calls;
    int sender = 0;
    center.addObserver("A", [&](const Notification& note) {
        calls.push_back("first " + note.userInfo.dump());
        EXPECT_EQ(note.sender, &sender);
    });
    center.addObserver("B", [&](const Notification&) { calls.push_back("other name"); });
    center.addObserver("A", [&](const Notification& note) { calls.push_back("second " + note.name); });

    center.post("A", &sender, {{"requestType", 3}});
    EXPECT_EQ(calls, (std::vector<std::string>{R"(first {"requestType":3})", "second A"}));
}

TEST(NotificationCenterTest, RemovedObserversAreNotCalledEvenDuringAPost) {
    TestContext context;
    auto& center = NotificationCenter::shared();
    int owner = 0;
    int calls = 0;
    NotificationCenter::Token later = 0;
    center.addObserver("A", [&](const Notification&) {
        ++calls;
        // The second post of "A" runs this again with a token already removed, which must have no
        // effect.
        center.removeObserver(later);
    });
    later = center.addObserver("A", [&](const Notification&) { calls += 100; });
    center.addObserver(
        "A", [&](const Notification&) { calls += 10; }, &owner);
    center.addObserver(
        "B", [&](const Notification&) { calls += 10; }, &owner);

    center.post("A");
    // 1 from the first observer and 10 from the owned one; the 100 is missing because its observer
    // was removed before its turn.
    EXPECT_EQ(calls, 11);
    // Passing the address as a const void* removes by owner, which takes out the observers of both
    // names at once. Only the first is left, so the next posts add 1 and the total is 12.
    center.removeObserver(static_cast<const void*>(&owner));
    center.post("A");
    center.post("B");
    EXPECT_EQ(calls, 12);
    EXPECT_EQ(center.observerCount("A"), 1u);
    EXPECT_EQ(center.observerCount("B"), 0u);
}

}  // namespace
}  // namespace ost::test
