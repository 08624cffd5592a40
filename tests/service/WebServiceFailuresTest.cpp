/*
 * Runs the web service's calls against a local test server and checks what the failure callbacks
 * receive when a call is refused, cannot connect, times out or gets an unreadable answer. A test
 * usually sets up a route or a network state, makes the call, then waits in runUntil until the
 * callbacks have filled a Failed record. The assertions separate three things: the error itself,
 * the offline flag and the HTTP status. Several tests also check what must not happen, such as a
 * stored session, an announcement or a request reaching the server.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "model/OSTProperty.h"
#include "model/OSTVYAccount.h"
#include "platform/NotificationCenter.h"
#include "service/OSTHTTPSessionManager.h"
#include "service/OSTKeychainManager.h"
#include "service/OSTNotificationManager.h"
#include "service/OSTWebService.h"
#include "service/ServiceTestFixture.h"
#include "store/OSTReservationDatabaseController.h"

namespace ost::test {
namespace {

using Response = TestHttpServer::Response;

// Matched as a fragment of the log. It must appear for a refused sign-in and for a time-out, but
// not when the device has no connection.
constexpr const char* callFailedLine = "Error: Could not make call or received error from call. Details:";

// Collects the outcome of one call. The status starts at -1 because 0 is a real result here: it is
// what the callback gets when no HTTP answer arrived.
struct Failed {
    std::optional<OSTServiceError> error;
    bool offline = false;
    int statusCode = -1;
    bool succeeded = false;
    // True for either outcome, so an unexpected success ends the wait and then fails on the
    // missing error.
    bool done() const { return error.has_value() || succeeded; }
};

class WebServiceFailuresTest : public ServiceTest {
  protected:
    OSTWebService& service() { return OSTWebService::shared(); }

    // The callback holds a reference, so the Failed record must outlive the call. Each test keeps
    // it as a local and waits for done() before returning.
    OSTWebService::LongFailure longFailure(Failed& failed) {
        return [&failed](const OSTServiceError& error, bool offline, int statusCode) {
            failed.error = error;
            failed.offline = offline;
            failed.statusCode = statusCode;
        };
    }
    // For calls that report no separate status: statusCode keeps its -1, and a test reads
    // error->statusCode instead.
    OSTWebService::ShortFailure shortFailure(Failed& failed) {
        return [&failed](const OSTServiceError& error, bool offline) {
            failed.error = error;
            failed.offline = offline;
        };
    }
    std::function<void()> succeeded(Failed& failed) {
        return [&failed] { failed.succeeded = true; };
    }
};

TEST_F(WebServiceFailuresTest, ARefusedSignInGivesItsStatusAndChangesNothing) {
    server().on("POST", "/v1/session", Response{401, R"({"error":"Invalid credentials","status":401})"});
    Failed failed;
    service().authenticateWithVeyraNumber(
        "200145877", "wrong", [&](std::optional<OSTSession>) { failed.succeeded = true; },
        longFailure(failed));
    runUntil([&] { return failed.done(); });

    ASSERT_TRUE(failed.error.has_value());
    EXPECT_FALSE(failed.offline);
    EXPECT_EQ(failed.statusCode, 401);
    EXPECT_TRUE(logContainsFragment(std::string("handleError [Line ")));
    EXPECT_TRUE(logContainsFragment(callFailedLine));
    // A refused sign-in must leave none of the traces of an open session: no stored identifier, no
    // enabled notification type and no Authorization header for later requests.
    EXPECT_EQ(OSTKeychainManager::valueForKey(OST_KEYCHAIN_MANAGER_SESSION_ID_KEY_V2), std::nullopt);
    EXPECT_FALSE(OSTNotificationManager::shared().isNotificationsEnabledFor(OSTNotificationManager::welcome));
    EXPECT_EQ(OSTHTTPSessionManager::sharedManager().valueForHTTPHeaderField("Authorization"), std::nullopt);
}

TEST_F(WebServiceFailuresTest, AFailedReservationsFetchStoresNothingAndAnnouncesNothing) {
    OSTReservation kept;
    kept.reservationId = "kept";
    // Seeds one stored reservation, so that a fetch which cleared the store before failing would
    // be noticed.
    OSTReservationDatabaseController::shared().replaceAllReservationsWithReservations({kept});
    int announcements = 0;
    NotificationCenter::shared().addObserver(OST_RESERVATIONS_AND_PROPERTIES_PERSISTED_NOTIFICATION,
                                             [&](const Notification&) { ++announcements; });
    server().on("GET", "/v1/reservations", Response{500, "Internal error", "text/plain"});

    Failed failed;
    service().fetchReservationsAndPropertiesWithRequestType(OSTRequestType::signIn, succeeded(failed),
                                                            shortFailure(failed));
    runUntil([&] { return failed.done(); });
    // The failure alone does not prove that nothing follows it. The extra wait gives a late
    // announcement or property search time to show up before the checks for their absence.
    settle();

    ASSERT_TRUE(failed.error.has_value());
    EXPECT_EQ(failed.error->statusCode, 500);
    EXPECT_FALSE(failed.offline);
    auto stored = OSTReservationDatabaseController::shared().fetchReservations();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].reservationId, "kept");
    EXPECT_EQ(announcements, 0);
    // The property search depends on the reservations answer, so a failed first step must end the
    // sequence.
    EXPECT_TRUE(server().requestsTo("POST", "/v1/properties/search").empty());
}

TEST_F(WebServiceFailuresTest, NoConnectionMeansOfflineWithoutTheErrorLine) {
    OSTHTTPSessionManager::sharedManager();  // watching the network from now on
    reachability().setStatus(ReachabilityStatus::notReachable);
    Failed failed;
    service().closeSessionOnSuccess(succeeded(failed), longFailure(failed));
    // Not held for the network: nothing was sent, so no screen should wait for it.
    runUntil([&] { return failed.done(); });
    ASSERT_TRUE(failed.error.has_value());
    EXPECT_EQ(failed.error->code, OSTServiceError::notConnectedToInternet);
    EXPECT_TRUE(failed.offline);
    EXPECT_EQ(failed.statusCode, 0);
    // Being offline is reported through the flag alone, while other failures also write the error
    // line.
    EXPECT_FALSE(logContainsFragment(callFailedLine));
    EXPECT_TRUE(server().requests().empty());
}

TEST_F(WebServiceFailuresTest, ATimeOutIsNotOfflineAndIsLogged) {
    // The answer is held back for 20 seconds and the client waits only 0.3, so the time-out comes
    // first even though the answer itself would be a success.
    server().on("PUT", "/v1/properties/OSTSKV/reservations/R1/checkout",
                Response{200, "{}", "application/json", std::chrono::seconds(20)});
    OSTServiceSettings::shared().requestTimeoutSeconds = 0.3;
    Failed failed;
    service().checkOutForTesselCode(
        "OSTSKV", "R1", 30, [&](nlohmann::json) { failed.succeeded = true; }, longFailure(failed));
    runUntil([&] { return failed.done(); });
    ASSERT_TRUE(failed.error.has_value());
    EXPECT_EQ(failed.error->code, OSTServiceError::timedOut);
    // The device still has a network, so the caller must not treat a slow service as a lost
    // connection.
    EXPECT_FALSE(failed.offline);
    EXPECT_EQ(failed.statusCode, 0);
    EXPECT_TRUE(logContainsFragment(callFailedLine));
}

TEST_F(WebServiceFailuresTest, NoAnswerAtAllGivesStatusZero) {
    // Points the service at a local port where nothing listens. The connection is refused, which
    // is an error of the host and not an offline device.
    OSTServiceSettings::shared().serviceRoot =
        "http://127.0.0.1:" + std::to_string(TestHttpServer::unusedPort());
    Failed failed;
    service().notifyDetectionOfBeaconWithUUID("5C7E1A4B-2F0D-4E8C-9B31-6A2D8F0C4E17", "1", "23",
                                              succeeded(failed), longFailure(failed));
    runUntil([&] { return failed.done(); });
    ASSERT_TRUE(failed.error.has_value());
    EXPECT_EQ(failed.error->code, OSTServiceError::cannotConnectToHost);
    EXPECT_EQ(failed.statusCode, 0);
    EXPECT_FALSE(failed.offline);
}

TEST_F(WebServiceFailuresTest, ForbiddenAndNonJsonAnswersReachTheFailureCallback) {
    server().on("POST", "/v1/properties/OSTCPR/stays/N1/items", Response{403, R"({"error":"not yours"})"});
    // The status is 200, but the body is HTML. The call must fail with a parse error instead of
    // succeeding with an empty account.
    server().on("GET", "/v1/vy/summary", Response{200, "<html>maintenance</html>", "text/html"});
    Failed item;
    Failed account;
    OSTItem towel;
    towel.tesselCode = "OSTCPR";
    towel.code = "TOWEL";
    service().requestItem(towel, 2, "", "N1", succeeded(item), longFailure(item));
    service().fetchVYAccountAndOnSuccess([&](std::optional<OSTVYAccount>) { account.succeeded = true; },
                                         shortFailure(account));
    // The two calls run at the same time and may end in either order, so the wait covers both.
    runUntil([&] { return item.done() && account.done(); });

    ASSERT_TRUE(item.error.has_value());
    EXPECT_EQ(item.statusCode, 403);
    EXPECT_FALSE(item.offline);
    ASSERT_TRUE(account.error.has_value());
    EXPECT_EQ(account.error->code, OSTServiceError::cannotParseResponse);
    EXPECT_FALSE(account.offline);
}

// Each object lacks one value its call needs: the guest name for the valet, the reservation name
// identifier for rooms and folio, the code for the item. The refusal must arrive through the usual
// failure callback, so callers need no second error path.
TEST_F(WebServiceFailuresTest, ARequestMissingARequiredValueIsRefusedWithoutBeingSent) {
    OSTReservation noGuestName;
    noGuestName.tesselCode = "OSTHBR";
    noGuestName.reservationNameId = "N1";
    OSTReservation noNameId;
    noNameId.tesselCode = "OSTHBR";
    OSTItem noCode;
    noCode.tesselCode = "OSTHBR";

    Failed valet;
    Failed rooms;
    Failed folio;
    Failed item;
    service().requestValetServiceWithTicketNumber("4411", noGuestName, succeeded(valet), shortFailure(valet));
    service().fetchAvailableRoomsWithReservation(noNameId, succeeded(rooms), shortFailure(rooms));
    service().fetchRoomChargesForReservation(
        noNameId, [&](nlohmann::json) { folio.succeeded = true; }, shortFailure(folio));
    service().requestItem(noCode, 1, "", "N1", succeeded(item), longFailure(item));
    EXPECT_FALSE(valet.done());  // never synchronously
    runUntil([&] { return valet.done() && rooms.done() && folio.done() && item.done(); });

    for (const Failed* failed : {&valet, &rooms, &folio, &item}) {
        ASSERT_TRUE(failed->error.has_value());
        EXPECT_EQ(failed->error->code, OSTServiceError::missingRequestValue);
        EXPECT_FALSE(failed->offline);
    }
    // Only the item request uses the long callback, so it is the one record with a status to
    // check; the other three still hold -1.
    EXPECT_EQ(item.statusCode, 0);
    // The message names the missing value, which tells the reader of a log what to fill in.
    EXPECT_NE(valet.error->localizedDescription.find("guest name"), std::string::npos);
    // Waits once more before checking that the server saw nothing, since a request sent late would
    // otherwise be missed.
    settle();
    EXPECT_TRUE(server().requests().empty());
}

}  // namespace
}  // namespace ost::test
