#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/NotificationCenter.h"
#include "service/OSTHTTPRequestLogger.h"
#include "service/OSTNotificationManager.h"
#include "service/OSTSessionManager.h"
#include "service/OSTUberWebService.h"
#include "service/OSTWebService.h"
#include "service/ServiceTestFixture.h"
#include "store/OSTCategoryDatabaseController.h"
#include "store/OSTItemDatabaseController.h"
#include "store/OSTItemRequestDatabaseController.h"
#include "store/OSTPointOfInterestDatabaseController.h"
#include "store/OSTPropertyDatabaseController.h"
#include "store/OSTReservationDatabaseController.h"
#include "store/OSTRoomDatabaseController.h"
#include "support/SampleServiceProcess.h"

namespace ost::test {
namespace {

// The demo guests of the sample service's data file.
constexpr const char* veyraNumber = "200145877";
constexpr const char* veyraPassword = "harbour-lights";
// These are reservationNameId values, the key storedReservation searches by, and not the
// reservationId that the room store is asked with.
constexpr const char* dueInAtHarbourline = "5512001";
constexpr const char* inHouseAtCopperline = "5512003";
constexpr const char* dueOutAtSkyvale = "5512004";
// The ride estimate test puts this on the settings itself; the other tests don't touch that
// setting.
constexpr const char* rideServerToken = "sample_ride_server_token_0123456789abcde";

// Holds the three arguments of the long-shape failure callback, so a test can wait on one optional
// and look at the parts afterwards. It needs no equality operator, because comparing an optional
// with std::nullopt asks just whether it has a value.
struct Failure {
    OSTServiceError error;
    bool offline;
    int statusCode;
};

class SampleServiceTest : public ServiceTest {
  protected:
    // One service for the suite, stopped only after every test's client has closed its connections.
    static void SetUpTestSuite() { sample_ = std::make_unique<SampleServiceProcess>(); }
    static void TearDownTestSuite() { sample_.reset(); }

    // Runs after the ServiceTest constructor, which has already pointed both addresses at the
    // scripted server. The assignments here replace them, so the order of construction and SetUp
    // matters.
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so a service that did not
        // start is reported once per test with its reason and not as a string of failed calls.
        ASSERT_TRUE(sample_->started()) << sample_->failure();
        OSTServiceSettings::shared().serviceRoot = sample_->root();
        OSTServiceSettings::shared().rideEstimateHost = sample_->root();
    }

    OSTWebService& service() { return OSTWebService::shared(); }

    // Signs in with the demo number and waits for the outcome. A refusal is recorded as a
    // non-fatal failure and gives an empty optional, so a caller that ignores the result still
    // fails but carries on.
    std::optional<OSTSession> signInAsLiora() {
        bool done = false;
        std::optional<OSTSession> session;
        // Both callbacks write to locals of this function by reference, so it must not return
        // before one of them has run; the wait below sees to that.
        service().authenticateWithVeyraNumber(
            veyraNumber, veyraPassword,
            [&](std::optional<OSTSession> opened) {
                session = opened;
                done = true;
            },
            [&](const OSTServiceError& error, bool, int) {
                // The failure path sets `done` as well, or the wait would go on after the refusal
                // had already arrived.
                ADD_FAILURE() << "sign-in failed: " << error.description();
                done = true;
            });
        runUntil([&] { return done; });
        return session;
    }

    // Gives std::nullopt on success and the error otherwise, which is why callers compare the
    // result with std::nullopt. The failure callback here is the short shape without a status
    // argument, so a caller reads the HTTP status from the error itself.
    std::optional<OSTServiceError> fetchReservations(OSTRequestType requestType = OSTRequestType::signIn) {
        bool done = false;
        std::optional<OSTServiceError> failure;
        service().fetchReservationsAndPropertiesWithRequestType(
            requestType, [&] { done = true; },
            [&](const OSTServiceError& error, bool) {
                failure = error;
                done = true;
            });
        runUntil([&] { return done; });
        return failure;
    }

    // Searches what the store holds now, so a reservations fetch must have succeeded before it. A
    // missing stay is a non-fatal failure and gives a default reservation: a caller that goes on
    // will find its optional fields unset.
    OSTReservation storedReservation(const std::string& reservationNameId) {
        for (const auto& reservation : OSTReservationDatabaseController::shared().fetchReservations()) {
            if (reservation.reservationNameId == reservationNameId) {
                return reservation;
            }
        }
        ADD_FAILURE() << "no stored reservation " << reservationNameId;
        return {};
    }

    // Runs `call` with a success and a long-shape failure callback and waits for either.
    std::optional<Failure> awaitLong(
        const std::function<void(OSTWebService::Success, OSTWebService::LongFailure)>& call) {
        // `call` just starts the request with the two callbacks it is handed. The generic lambdas
        // the tests pass get their parameter types from the std::function signature, so they can
        // forward both arguments as they are.
        bool done = false;
        std::optional<Failure> failure;
        call([&] { done = true; },
             [&](const OSTServiceError& error, bool offline, int status) {
                 failure = Failure{error, offline, status};
                 done = true;
             });
        runUntil([&] { return done; });
        return failure;
    }

    // Static, because gtest builds a new fixture object for each test while the process has to
    // outlive them. It is filled before the first test of the suite and emptied after the last.
    static inline std::unique_ptr<SampleServiceProcess> sample_;
};

TEST_F(SampleServiceTest, AVeyraGuestSignsInSeesEveryStayAndHotelAndSignsOut) {
    auto session = signInAsLiora();
    // Both the session and its id are checked fatally, since the next line dereferences the id.
    ASSERT_TRUE(session && session->sessionId);
    EXPECT_EQ(session->sessionId->size(), 32u);  // 128 random bits in hexadecimal
    EXPECT_TRUE(OSTSessionManager::shared().isVeyraMember());

    // The observer is added after signing in, so the count covers just the fetch that follows.
    // Expecting exactly 1 also catches a fetch that announces twice, say once for reservations and
    // again for properties.
    int announcements = 0;
    NotificationCenter::shared().addObserver(OST_RESERVATIONS_AND_PROPERTIES_PERSISTED_NOTIFICATION,
                                             [&](const Notification&) { ++announcements; });
    ASSERT_EQ(fetchReservations(), std::nullopt);
    EXPECT_EQ(announcements, 1);

    auto reservations = OSTReservationDatabaseController::shared().fetchReservations();
    EXPECT_EQ(reservations.size(), 6u);
    // The list may name the same hotel more than once, but the result is keyed by code. That is
    // how six stays can come down to four properties.
    std::vector<std::string> codes;
    for (const auto& reservation : reservations) {
        codes.push_back(reservation.tesselCode.value_or(""));
    }
    auto properties =
        OSTPropertyDatabaseController::shared().fetchMappedTesselCodesToPropertiesForTesselCodes(codes);
    EXPECT_EQ(properties.size(), 4u);
    EXPECT_TRUE(properties.at("OSTHBR").isUberEnabled);
    EXPECT_FALSE(properties.at("OSTMDW").isValetServiceEnabled);
    EXPECT_FALSE(
        OSTPointOfInterestDatabaseController::shared().fetchPointsOfInterestForTesselCodes(codes).empty());

    std::optional<OSTVYAccount> account;
    // With no failure callback given, a refused call leaves `account` empty and shows up as a wait
    // that doesn't get its value.
    service().fetchVYAccountAndOnSuccess([&](std::optional<OSTVYAccount> summary) { account = summary; },
                                         nullptr);
    runUntil([&] { return account.has_value(); });
    EXPECT_EQ(account->name, "Liora Castellan");
    EXPECT_EQ(account->vyNumber, veyraNumber);

    // A non-fatal check, so the fetch after signing out is still tried if closing the session
    // fails.
    EXPECT_EQ(awaitLong([&](auto onSuccess, auto onFailure) {
                  service().closeSessionOnSuccess(onSuccess, onFailure);
              }),
              std::nullopt);
    // The same fetch that worked above must now be refused. A 401 shows that the service no longer
    // accepts the client's requests as signed in, which a check of local state could not prove.
    auto afterSignOut = fetchReservations();
    ASSERT_TRUE(afterSignOut.has_value());
    EXPECT_EQ(afterSignOut->statusCode, 401);
}

// The password tried is one letter short of the right one, so a comparison that accepted a
// matching beginning would let it through and fail here.
TEST_F(SampleServiceTest, AWrongPasswordIsRefusedWith401) {
    std::optional<Failure> failure;
    service().authenticateWithVeyraNumber(veyraNumber, "harbour-light", nullptr,
                                          [&](const OSTServiceError& error, bool offline, int status) {
                                              failure = Failure{error, offline, status};
                                          });
    runUntil([&] { return failure.has_value(); });
    EXPECT_EQ(failure->statusCode, 401);
    // A refusal that came back from the service is an answer: the status is 401 and the offline
    // flag stays false. The flag must not simply follow from the call having failed.
    EXPECT_FALSE(failure->offline);
    EXPECT_FALSE(OSTSessionManager::shared().isLoggedIn());
}

// Signs in by name and confirmation number. This guest gets one stay where the Veyra guest of the
// first test gets six, and then asks for a stay that is not theirs.
TEST_F(SampleServiceTest, AConfirmationGuestSeesOnlyTheirStayAndNoOneElses) {
    std::optional<OSTSession> session;
    service().authenticateWithFirstName(
        "Jonah", "Whitfield", "44188520", [&](std::optional<OSTSession> opened) { session = opened; },
        nullptr);
    runUntil([&] { return session.has_value(); });
    EXPECT_FALSE(OSTSessionManager::shared().isVeyraMember());
    ASSERT_EQ(fetchReservations(), std::nullopt);
    EXPECT_EQ(OSTReservationDatabaseController::shared().fetchReservations().size(), 1u);

    // Built by hand with nothing but the id, as the store has no such stay for this guest. The
    // request therefore goes out and the service has to turn it down: 403 for a session that may
    // not see the stay, as against 401 for no valid session.
    OSTReservation someoneElses;
    someoneElses.reservationNameId = inHouseAtCopperline;
    std::optional<OSTServiceError> refused;
    service().fetchRoomChargesForReservation(
        someoneElses, [&](nlohmann::json) { ADD_FAILURE() << "another guest's folio was served"; },
        [&](const OSTServiceError& error, bool) { refused = error; });
    runUntil([&] { return refused.has_value(); });
    EXPECT_EQ(refused->statusCode, 403);
}

// Walks through check-in in the order it depends on: sign in, fetch stays, fetch rooms for the
// stay, choose one, check in with it.
TEST_F(SampleServiceTest, ADueInGuestPicksAnAvailableRoomAndChecksIn) {
    signInAsLiora();
    ASSERT_EQ(fetchReservations(), std::nullopt);
    OSTReservation stay = storedReservation(dueInAtHarbourline);
    ASSERT_TRUE(stay.isCheckInEligible());

    bool roomsStored = false;
    // The success callback carries no rooms. They are written to the store, and the test reads
    // them from there by hotel code and reservationId.
    service().fetchAvailableRoomsWithReservation(
        stay, [&] { roomsStored = true; }, nullptr);
    runUntil([&] { return roomsStored; });
    std::vector<OSTRoom> rooms;
    // `rooms` is read right after this call without a wait, so the test relies on the store
    // running its callback before it returns.
    OSTRoomDatabaseController::shared().fetchAvailableRooms(
        "OSTHBR", stay.reservationId.value_or(""), [&](std::vector<OSTRoom> found) { rooms = found; });
    ASSERT_FALSE(rooms.empty());
    std::string chosen = rooms[0].roomNumber.value_or("");

    // The handler is a second way the checked-in stay is passed on, apart from the call's own
    // success callback. It has to be set before the call starts.
    std::optional<OSTReservation> current;
    service().setCheckedInReservationHandler([&](const OSTReservation& checkedIn) { current = checkedIn; });
    // The outer optional tells that the callback has run, the inner one whether it brought a
    // reservation. An empty answer thus ends the wait and fails at the check below.
    std::optional<std::optional<OSTReservation>> result;
    service().checkInForTesselCode(
        *stay.tesselCode, *stay.reservationNameId, chosen,
        [&](std::optional<OSTReservation> checkedIn) { result = checkedIn; }, nullptr);
    runUntil([&] { return result.has_value(); });
    ASSERT_TRUE(result->has_value());
    EXPECT_TRUE((*result)->isInHouse());
    EXPECT_EQ((*result)->roomNumber, chosen);
    // There is no separate wait for the handler, so it must have run by the time the success
    // callback is seen.
    ASSERT_TRUE(current.has_value());
    EXPECT_EQ(current->reservationNameId, dueInAtHarbourline);
}

// Follows an order from the catalogue to the list of requests. No reservations are fetched here:
// the hotel code and the stay's id are passed as constants.
TEST_F(SampleServiceTest, AnInHouseGuestBrowsesTheCatalogueOrdersAndSeesTheRequest) {
    signInAsLiora();
    bool catalogued = false;
    service().fetchCategorizedItemsWithTesselCode(
        "OSTCPR", [&] { catalogued = true; }, nullptr);
    runUntil([&] { return catalogued; });
    std::vector<OSTCategory> categories;
    OSTCategoryDatabaseController::shared().fetchCategoriesWithTesselCode(
        "OSTCPR", [&](std::vector<OSTCategory> found) { categories = found; }, nullptr);
    ASSERT_GE(categories.size(), 2u);
    // Items arrive as a list of groups, so the number of groups says nothing certain about the
    // items; groups of 2 and 3 count as 5.
    size_t itemsInFirstCategory = 0;
    OSTItemDatabaseController::shared().fetchItemsForCategory(
        categories[0],
        [&](std::vector<std::vector<OSTItem>> groups) {
            for (const auto& group : groups) {
                itemsInFirstCategory += group.size();
            }
        },
        nullptr);
    EXPECT_GT(itemsInFirstCategory, 0u);
    std::vector<OSTItem> popular;
    OSTItemDatabaseController::shared().fetchPopularRequestItemsWithTesselCode(
        "OSTCPR", [&](std::vector<OSTItem> found) { popular = found; }, nullptr);
    ASSERT_FALSE(popular.empty());

    // A reference into `popular`, which must therefore stay unchanged to the end of the test,
    // where the item's code is compared.
    const OSTItem& item = popular[0];
    EXPECT_EQ(awaitLong([&](auto onSuccess, auto onFailure) {
                  service().requestItem(item, 1, "Extra pillows, please", inHouseAtCopperline, onSuccess,
                                        onFailure);
              }),
              std::nullopt);

    // Added once the order has been accepted, so the flag stands for the fetch below. That call
    // takes no success callback, which leaves the notification as the sign that the requests are
    // stored.
    bool announced = false;
    NotificationCenter::shared().addObserver(OST_ITEM_REQUESTS_PERSISTED_NOTIFICATION,
                                             [&](const Notification&) { announced = true; });
    service().getItemRequestsForTesselCode(
        "OSTCPR", inHouseAtCopperline,
        [&](const OSTServiceError& error, bool, int) { ADD_FAILURE() << error.description(); });
    runUntil([&] { return announced; });
    std::vector<OSTItemRequest> requests;
    OSTItemRequestDatabaseController::shared().fetchItemRequestsWithTesselCode(
        "OSTCPR", inHouseAtCopperline, [&](std::vector<OSTItemRequest> found) { requests = found; }, nullptr);
    // Asks whether the ordered item is among the requests and not how many there are, since the
    // service process may hold others by then.
    EXPECT_TRUE(std::any_of(requests.begin(), requests.end(),
                            [&](const OSTItemRequest& request) { return request.itemCode == item.code; }));
}

TEST_F(SampleServiceTest, TheStayServicesAreAcceptedForTheGuestsOwnStays) {
    OSTHTTPRequestLogger::shared().startLogging();
    signInAsLiora();
    ASSERT_EQ(fetchReservations(), std::nullopt);
    OSTReservation harbourline = storedReservation(dueInAtHarbourline);

    std::optional<nlohmann::json> checkOutStatus;
    service().checkOutForTesselCode(
        "OSTSKV", dueOutAtSkyvale, 30, [&](nlohmann::json status) { checkOutStatus = status; }, nullptr);
    runUntil([&] { return checkOutStatus.has_value(); });

    std::optional<nlohmann::json> folio;
    service().fetchRoomChargesForReservation(
        storedReservation(inHouseAtCopperline), [&](nlohmann::json answer) { folio = answer; }, nullptr);
    runUntil([&] { return folio.has_value(); });
    EXPECT_FALSE(folio->is_null());

    bool valet = false;
    service().requestValetServiceWithTicketNumber(
        "4411", harbourline, [&] { valet = true; },
        [&](const OSTServiceError& error, bool) {
            ADD_FAILURE() << error.description();
            valet = true;
        });
    runUntil([&] { return valet; });
    // The porter comes to the room of a stay checked in (the sample service refuses one with no room).
    OSTReservation skyvale = storedReservation(dueOutAtSkyvale);
    EXPECT_EQ(awaitLong([&](auto onSuccess, auto onFailure) {
                  service().luggageAssitanceWithTesselCode("OSTSKV", skyvale.guestName.value_or(""),
                                                           skyvale.roomNumber.value_or(""), "Two suitcases",
                                                           onSuccess, onFailure);
              }),
              std::nullopt);
    EXPECT_EQ(awaitLong([&](auto onSuccess, auto onFailure) {
                  service().notifyDetectionOfBeaconWithUUID("5C7E1A4B-2F0D-4E8C-9B31-6A2D8F0C4E17", "1", "23",
                                                            onSuccess, onFailure);
              }),
              std::nullopt);
    EXPECT_EQ(awaitLong([&](auto onSuccess, auto onFailure) {
                  service().updateNotificationPreferenceFor("serviceRequests", false, onSuccess, onFailure);
              }),
              std::nullopt);
    EXPECT_FALSE(OSTNotificationManager::shared().isNotificationsEnabledFor("serviceRequests"));
    EXPECT_TRUE(OSTNotificationManager::shared().isNotificationsEnabledFor("welcome"));

    service().registerForNotificationsWithToken({0xde, 0xad, 0xbe, 0xef});
    runUntil([&] {
        for (const auto& line : log().lines()) {
            if (line.find("/v1/notifications/registration'") != std::string::npos &&
                line.rfind("20", 0) == 0) {
                return true;
            }
        }
        return false;
    });
    EXPECT_FALSE(logContainsFragment("Couldn't register for notifications"));
}

// Signs in and fetches the stays first, because the price call needs the hotel's record and at()
// throws if the store lacks it.
TEST_F(SampleServiceTest, RideEstimatesComeBackForTheHotel) {
    OSTServiceSettings::shared().rideServerToken = rideServerToken;
    signInAsLiora();
    ASSERT_EQ(fetchReservations(), std::nullopt);
    OSTProperty hotel = OSTPropertyDatabaseController::shared()
                            .fetchMappedTesselCodesToPropertiesForTesselCodes({"OSTHBR"})
                            .at("OSTHBR");

    // Nested so that "not answered yet" and "answered without a list" can be told apart: the wait
    // looks at the outer optional, the assertion below at the inner.
    std::optional<std::optional<std::vector<OSTUberEstimate>>> times;
    OSTUberWebService::shared().fetchTimeEstimatesToLatitude(
        "40.71280000", "-74.00600000", [&](auto estimates) { times = estimates; }, nullptr);
    std::optional<nlohmann::json> prices;
    OSTUberWebService::shared().fetchPriceEstimatesFromLatitude(
        "40.71280000", "-74.00600000", hotel, [&](nlohmann::json list) { prices = list; }, nullptr);
    // Both calls are under way together and may finish in either order, so the wait needs both
    // results.
    runUntil([&] { return times.has_value() && prices.has_value(); });

    ASSERT_TRUE(times->has_value());
    ASSERT_FALSE((*times)->empty());
    EXPECT_TRUE((*times)->front().productId.has_value());
    EXPECT_GT((*times)->front().timeEstimate.value_or(0), 0);
    ASSERT_TRUE(prices->is_array());
    ASSERT_FALSE(prices->empty());
    // Prices are handed over as plain JSON, unlike the times, so the field is looked up by its
    // name in the service's answer.
    EXPECT_TRUE((*prices)[0].contains("product_id"));
}

}  // namespace
}  // namespace ost::test
