/*
 * Exercises reading and replacing a guest's notification switches over HTTP. The first test
 * follows a change from one session to another of the same member, and the second sends refused
 * changes and reads the switches back to prove that nothing was stored. Both compare with the
 * all-on defaults, so each needs a fresh service whose member has not changed anything yet.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "SampleServiceHarness.h"

namespace ost::sample::test {
namespace {

const nlohmann::json kAllOn{{"welcome", true}, {"checkInCheckOut", true}, {"serviceRequests", true}};

TEST(NotificationPreferencesTest, AreKeptPerGuestAndReturned) {
    SampleServiceHarness service;
    auto member = service.signInMember();
    // Signs the same member in again, which gives a second session for one guest.
    auto otherMemberSession = service.signInMember();
    EXPECT_EQ(service.get("/v1/notifications/preferences", member).body, kAllOn)
        << "all on until the guest changes one";

    nlohmann::json changed{{"welcome", true}, {"checkInCheckOut", false}, {"serviceRequests", true}};
    auto answer = service.send("PUT", "/v1/notifications/preferences", changed, member);
    EXPECT_EQ(answer.status, 200);
    EXPECT_EQ(answer.body, changed);
    EXPECT_EQ(service.get("/v1/notifications/preferences", otherMemberSession).body, changed)
        << "kept for the guest, not the session";
    // Without a session there is no guest to look up, so the answer is 401 and not the defaults.
    EXPECT_EQ(service.get("/v1/notifications/preferences").status, 401);
}

TEST(NotificationPreferencesTest, RefusesUnknownNamesBadValuesAndLockedGuestsWithoutStoringAnything) {
    SampleServiceHarness service;
    auto member = service.signInMember();
    struct Case {
        const char* name;
        nlohmann::json body;
        int status;
    };
    // An unknown name is refused with 422 even though the three known switches are present and
    // valid. A missing switch, a value that is not a boolean, or a body that is not an object
    // gives 400. A change must therefore always carry all three switches.
    const std::vector<Case> cases = {
        {"unknown name",
         {{"welcome", false}, {"checkInCheckOut", true}, {"serviceRequests", true}, {"promo", true}},
         422},
        {"missing switch", {{"welcome", false}, {"checkInCheckOut", true}}, 400},
        {"text for a boolean",
         {{"welcome", "no"}, {"checkInCheckOut", true}, {"serviceRequests", true}},
         400},
        {"not an object", nlohmann::json::array({true, false}), 400},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto answer = service.send("PUT", "/v1/notifications/preferences", c.body, member);
        EXPECT_EQ(answer.status, c.status);
        EXPECT_TRUE(answer.body["error"].is_string());
    }
    // The first two bodies turn "welcome" off, so a service that stored the valid part before
    // refusing the rest would show it here.
    EXPECT_EQ(service.get("/v1/notifications/preferences", member).body, kAllOn);

    auto guest = service.signInGuest();
    nlohmann::json off{{"welcome", false}, {"checkInCheckOut", true}, {"serviceRequests", true}};
    // The body is complete and valid, so the 403 comes from who is asking: a guest signed in by
    // confirmation may read the switches but not change them.
    EXPECT_EQ(service.send("PUT", "/v1/notifications/preferences", off, guest).status, 403);
    EXPECT_EQ(service.get("/v1/notifications/preferences", guest).body, kAllOn);
}

}  // namespace
}  // namespace ost::sample::test
