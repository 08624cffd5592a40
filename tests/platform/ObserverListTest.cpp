/*
 * Checks who is told about a change, first through a reachability object and then on an observer
 * list directly. Reports run synchronously, so the recorded calls can be compared straight after
 * each change. Observers may add or remove others while a report is under way, and topics and
 * owners select who hears and who is removed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ObserverList.h"
#include "platform/SimulatedReachability.h"

namespace ost {
namespace {

TEST(ObserverListTest, ReachabilityReportsEachChangeOnceToTheObserversPresentWhenItStarted) {
    SimulatedReachability reachability(ReachabilityStatus::reachableViaWiFi);
    std::vector<std::string> calls;
    // Declared ahead of the first observer, which captures it by reference and sees the token
    // assigned further down.
    Reachability::Token second = 0;
    Reachability::Token addedDuringReport = 0;
    reachability.addChangeObserver([&](ReachabilityStatus status) {
        calls.push_back("first " + std::to_string(static_cast<int>(status)));
        reachability.removeChangeObserver(second);
        // Zero stands for "not added yet". The variable keeps its token after the removal below,
        // so the second report does not add the observer again.
        if (addedDuringReport == 0) {
            addedDuringReport =
                reachability.addChangeObserver([&](ReachabilityStatus) { calls.push_back("added"); });
        }
    });
    second = reachability.addChangeObserver([&](ReachabilityStatus) { calls.push_back("second"); });

    reachability.setStatus(ReachabilityStatus::reachableViaWiFi);  // no change, no report
    reachability.setStatus(ReachabilityStatus::notReachable);
    // The second observer was removed before its turn and is skipped within the same report, while
    // the one added meanwhile has to wait for the next.
    EXPECT_EQ(calls, (std::vector<std::string>{"first 1"}));

    reachability.removeChangeObserver(addedDuringReport);
    reachability.setStatus(ReachabilityStatus::reachableViaWWAN);
    EXPECT_EQ(calls, (std::vector<std::string>{"first 1", "first 2"}));
}

TEST(ObserverListTest, TopicsAndOwnersChooseWhoHearsAndWhoIsRemoved) {
    ObserverList<int> list;
    std::vector<std::string> calls;
    // Only the address matters: it identifies the owner, and the value is not used.
    int owner = 0;
    list.add([&](int value) { calls.push_back("any " + std::to_string(value)); });
    list.add([&](int value) { calls.push_back("a " + std::to_string(value)); }, &owner, "a");
    list.add([&](int value) { calls.push_back("b " + std::to_string(value)); }, nullptr, "b");

    list.notifyTopic("a", 1);
    list.notify(2);
    // A topic report leaves out the observer that has no topic; a general one reaches all three in
    // the order they were added.
    EXPECT_EQ(calls, (std::vector<std::string>{"a 1", "any 2", "a 2", "b 2"}));

    list.removeOwnedBy(nullptr);  // removes nothing: observers without an owner are not a group
    EXPECT_EQ(list.size(), 3u);
    list.removeOwnedBy(&owner);
    EXPECT_EQ(list.countForTopic("a"), 0u);
    EXPECT_EQ(list.countForTopic("b"), 1u);
}

}  // namespace
}  // namespace ost
