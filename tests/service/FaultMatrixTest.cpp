/*
 * Runs the web service's calls against a local server or network that fails in one chosen way, and
 * checks the callback, the error and the stored rows. One table lists the calls and another the
 * faults, and every pairing becomes a test. Each test seeds the store, counts its rows, arranges
 * the fault, makes the call and counts again once the callback has come. The callbacks write into
 * an Outcome that the test reads afterwards. A small second suite covers the device token
 * registration, whose failure shows only in the log.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "model/OSTCategory.h"
#include "model/OSTItem.h"
#include "model/OSTItemRequest.h"
#include "model/OSTProperty.h"
#include "model/OSTReservation.h"
#include "model/OSTRoom.h"
#include "service/GzipBody.h"
#include "service/OSTHTTPSessionManager.h"
#include "service/OSTKeychainManager.h"
#include "service/OSTSessionManager.h"
#include "service/OSTWebService.h"
#include "service/ServiceTestFixture.h"
#include "store/OSTCategoryDatabaseController.h"
#include "store/OSTDatabaseController.h"
#include "store/OSTItemDatabaseController.h"
#include "store/OSTItemRequestDatabaseController.h"
#include "store/OSTPropertyDatabaseController.h"
#include "store/OSTReservationDatabaseController.h"
#include "store/OSTRoomDatabaseController.h"

namespace ost::test {
namespace {

using Response = TestHttpServer::Response;

// What one call ended with: which callback ran, and what it was given.
struct Outcome {
    // A count and not a flag, so that a second callback for the same call is noticed.
    int callbacks = 0;
    bool succeeded = false;
    std::optional<OSTServiceError> error;
    bool offline = false;
    int statusCode = -1;  // the long shape's status; -1 for the short shape
};

struct Endpoint {
    const char* name;
    const char* method;
    const char* path;
    bool objectAnswer;  // the service answers an object (else a list)
    // The answer comes after this returns, and the callbacks keep a reference to the Outcome, so
    // the caller must keep it alive until they have run.
    std::function<void(OSTWebService&, Outcome&)> call;
    // The tables a successful answer replaces wholesale; what an unreadable answer leaves in them.
    std::vector<const char*> replacedTables;
};

enum class Expect {
    failure,            // the failure callback, offline false
    offlineFailure,     // the failure callback, offline true, status 0
    successUnreadable,  // the success callback with nothing mapped; a replace-all endpoint fails instead
};

struct Fault {
    const char* name;
    Expect expect;
    int status;  // the status the long shape reports (0: no answer)
    // Empty where no particular code is required, as for a reset connection, or where no error is
    // expected at all.
    std::optional<int> errorCode;
};

// A small gzip body that inflates to 8 MB of spaces, sent as an opaque type so the test server does
// not compress it again.
Response gzipBomb() {
    // Static, so the 8,388,608 spaces are compressed once for all cases. Such uniform input
    // shrinks to far less than the 65,536 bytes that arrange() allows, so only the inflated size
    // can break the limit.
    static const std::string compressed = gzipped(std::string(8 * 1024 * 1024, ' '));
    return Response{200, compressed, "application/octet-stream", {}, false, {{"Content-Encoding", "gzip"}}};
}

// The property code and N-1 also appear in the paths of the endpoint table. Change them together,
// or the calls will ask for paths that have no arranged answer.
OSTReservation seededStay() {
    OSTReservation stay;
    stay.reservationId = "R-1";
    stay.reservationNameId = "N-1";
    stay.tesselCode = "OSTSKV";
    stay.guestName = "Mara Quill";
    return stay;
}

OSTItem seededItem() {
    OSTItem item;
    item.tesselCode = "OSTSKV";
    item.code = "TOWEL";
    item.name = "Towel";
    return item;
}

// The short shape carries no status, so statusCode keeps its -1 and the test skips the status
// check.
OSTWebService::ShortFailure shortFailure(Outcome& outcome) {
    return [&outcome](const OSTServiceError& error, bool offline) {
        ++outcome.callbacks;
        outcome.error = error;
        outcome.offline = offline;
    };
}
OSTWebService::LongFailure longFailure(Outcome& outcome) {
    return [&outcome](const OSTServiceError& error, bool offline, int statusCode) {
        ++outcome.callbacks;
        outcome.error = error;
        outcome.offline = offline;
        outcome.statusCode = statusCode;
    };
}
// The arguments are dropped: the matrix checks that success was reported, not what it delivered.
// Callers name the types where the callback takes a value, so that the signature fits.
template <class... Arguments>
std::function<void(Arguments...)> success(Outcome& outcome) {
    return [&outcome](Arguments...) {
        ++outcome.callbacks;
        outcome.succeeded = true;
    };
}

// Method and path of a row must be what its call really requests, since arrange() places the fault
// there. Names become parts of test names, so they must be unique and hold only letters, digits or
// underscores. "RoomCharges" and "ItemRequestList" are also compared as text further down and
// cannot be renamed alone.
const std::vector<Endpoint>& endpoints() {
    static const std::vector<Endpoint> all{
        {"Reservations",
         "GET",
         "/v1/reservations",
         false,
         [](OSTWebService& s, Outcome& o) {
             // Once the list has arrived this call goes on to a property search, which arrange()
             // answers normally, so the fault strikes the first request alone.
             s.fetchReservationsAndPropertiesWithRequestType(OSTRequestType::foreground, success(o),
                                                             shortFailure(o));
         },
         {"reservation", "property", "roomAttribute", "pointOfInterest"}},
        {"PropertySearch",
         "POST",
         "/v1/properties/search",
         false,
         [](OSTWebService& s, Outcome& o) {
             s.fetchPropertiesWithTesselCodes({"OSTSKV"}, OSTRequestType::foreground, success(o),
                                              shortFailure(o));
         },
         {"property", "roomAttribute", "pointOfInterest"}},
        {"MemberSignIn",
         "POST",
         "/v1/session",
         true,
         [](OSTWebService& s, Outcome& o) {
             s.authenticateWithVeyraNumber("200145877", "secret", success<std::optional<OSTSession>>(o),
                                           longFailure(o));
         },
         {}},
        {"GuestSignIn",
         "POST",
         "/v1/session",
         true,
         [](OSTWebService& s, Outcome& o) {
             s.authenticateWithFirstName("Mara", "Quill", "91", success<std::optional<OSTSession>>(o),
                                         longFailure(o));
         },
         {}},
        {"SignOut",
         "DELETE",
         "/v1/session",
         true,
         [](OSTWebService& s, Outcome& o) { s.closeSessionOnSuccess(success(o), longFailure(o)); },
         {}},
        {"Account",
         "GET",
         "/v1/vy/summary",
         true,
         [](OSTWebService& s, Outcome& o) {
             s.fetchVYAccountAndOnSuccess(success<std::optional<OSTVYAccount>>(o), shortFailure(o));
         },
         {}},
        {"NotificationPreference",
         "PUT",
         "/v1/notifications/preferences",
         true,
         [](OSTWebService& s, Outcome& o) {
             s.updateNotificationPreferenceFor("welcome", true, success(o), longFailure(o));
         },
         {}},
        {"Catalogue",
         "GET",
         "/v1/properties/OSTSKV/items",
         true,
         [](OSTWebService& s, Outcome& o) {
             s.fetchCategorizedItemsWithTesselCode("OSTSKV", success(o), shortFailure(o));
         },
         {"category", "item", "itemToCategory"}},
        {"ItemRequest",
         "POST",
         "/v1/properties/OSTSKV/stays/N-1/items",
         true,
         [](OSTWebService& s, Outcome& o) {
             s.requestItem(seededItem(), 1, "", "N-1", success(o), longFailure(o));
         },
         {}},
        {"ItemRequestList",
         "GET",
         "/v1/properties/OSTSKV/stays/N-1/items",
         false,
         [](OSTWebService& s, Outcome& o) {
             // No success callback: the stored list is announced instead.
             s.getItemRequestsForTesselCode("OSTSKV", "N-1", longFailure(o));
         },
         {"itemRequest"}},
        {"AvailableRooms",
         "GET",
         "/v1/properties/OSTSKV/reservations/N-1/rooms",
         false,
         [](OSTWebService& s, Outcome& o) {
             s.fetchAvailableRoomsWithReservation(seededStay(), success(o), shortFailure(o));
         },
         {"room", "roomToRoomAttribute"}},
        {"CheckIn",
         "POST",
         "/v1/properties/OSTSKV/reservations/N-1/checkin",
         true,
         [](OSTWebService& s, Outcome& o) {
             s.checkInForTesselCode("OSTSKV", "N-1", std::string("1203"),
                                    success<std::optional<OSTReservation>>(o), longFailure(o));
         },
         {}},
        {"CheckOut",
         "PUT",
         "/v1/properties/OSTSKV/reservations/N-1/checkout",
         true,
         [](OSTWebService& s, Outcome& o) {
             s.checkOutForTesselCode("OSTSKV", "N-1", 30, success<nlohmann::json>(o), longFailure(o));
         },
         {}},
        {"BeaconDetection",
         "POST",
         "/v1/ibeacons/detect",
         true,
         [](OSTWebService& s, Outcome& o) {
             s.notifyDetectionOfBeaconWithUUID("5C7E1A4B-2F0D-4E8C-9B31-6A2D8F0C4E17", "1", "23", success(o),
                                               longFailure(o));
         },
         {}},
        {"Valet",
         "POST",
         "/v1/properties/OSTSKV/valet_requests",
         true,
         [](OSTWebService& s, Outcome& o) {
             s.requestValetServiceWithTicketNumber("4411", seededStay(), success(o), shortFailure(o));
         },
         {}},
        {"RoomCharges",
         "GET",
         "/v1/stays/N-1/folio",
         false,
         [](OSTWebService& s, Outcome& o) {
             s.fetchRoomChargesForReservation(seededStay(), success<nlohmann::json>(o), shortFailure(o));
         },
         {}},
        {"Luggage",
         "POST",
         "/v1/properties/OSTSKV/luggage_requests",
         true,
         [](OSTWebService& s, Outcome& o) {
             s.luggageAssitanceWithTesselCode("OSTSKV", "Mara Quill", "1203", "", success(o), longFailure(o));
         },
         {}},
    };
    return all;
}

const std::vector<Fault>& faults() {
    // The status is 200 where an answer arrived but was refused for its content or size, and 0
    // where none was received. The two unreadable rows hold a status that is not compared as it
    // stands; for replace-all endpoints the test swaps in 200. arrange() picks the fault by name,
    // and a name it does not know falls through to its last branch, which just sends the row's
    // status.
    static const std::vector<Fault> all{
        {"Unauthorized", Expect::failure, 401, OSTServiceError::badServerResponse},
        {"Forbidden", Expect::failure, 403, OSTServiceError::badServerResponse},
        {"NotFound", Expect::failure, 404, OSTServiceError::badServerResponse},
        {"ServerError", Expect::failure, 500, OSTServiceError::badServerResponse},
        {"Unavailable", Expect::failure, 503, OSTServiceError::badServerResponse},
        {"NotJson", Expect::failure, 200, OSTServiceError::cannotParseResponse},
        {"EmptyBody", Expect::successUnreadable, 0, std::nullopt},
        {"WrongShape", Expect::successUnreadable, 0, std::nullopt},
        {"NestedTooDeep", Expect::failure, 200, OSTServiceError::cannotParseResponse},
        {"TooLarge", Expect::failure, 200, OSTServiceError::dataLengthExceedsMaximum},
        {"InflatesTooLarge", Expect::failure, 200, OSTServiceError::dataLengthExceedsMaximum},
        {"ConnectionReset", Expect::failure, 0, std::nullopt},
        {"TimedOut", Expect::failure, 0, OSTServiceError::timedOut},
        {"Unreachable", Expect::failure, 0, OSTServiceError::cannotConnectToHost},
        {"NetworkOff", Expect::offlineFailure, 0, OSTServiceError::notConnectedToInternet},
    };
    return all;
}

// GoogleTest finds this overload through the argument's namespace and prints the name in failure
// messages instead of raw bytes, so it has to stay in the namespace of the type.
void PrintTo(const Endpoint& endpoint, std::ostream* os) {
    *os << endpoint.name;
}
void PrintTo(const Fault& fault, std::ostream* os) {
    *os << fault.name;
}

using MatrixCase = std::tuple<Endpoint, Fault>;

class FaultMatrixTest : public ServiceTest, public ::testing::WithParamInterface<MatrixCase> {
  protected:
    // One row in every table the endpoints write, and a signed-in session.
    void seedStore() {
        OSTReservationDatabaseController::shared().replaceAllReservationsWithReservations({seededStay()});
        OSTProperty hotel;
        hotel.tesselCode = "OSTSKV";
        hotel.name = "Ostrel Skyview";
        OSTPropertyDatabaseController::shared().replaceAllPropertiesWithProperties({hotel});
        OSTItemDatabaseController::shared().replaceAllItemsForTesselCode("OSTSKV", {seededItem()});
        OSTCategory category;
        category.tesselCode = "OSTSKV";
        category.name = "Bath";
        OSTCategoryDatabaseController::shared().replaceAllCategoriesForTesselCode("OSTSKV", {category});
        OSTItemRequest request;
        request.tesselCode = "OSTSKV";
        request.reservationNameId = "N-1";
        request.itemCode = "TOWEL";
        request.quantity = 1;
        OSTItemRequestDatabaseController::shared().replaceAllItemRequestsForReservationNameId("N-1",
                                                                                              {request});
        OSTRoom room;
        room.roomNumber = "1203";
        OSTRoomDatabaseController::shared().replaceAllRoomsWithRooms({room});
        // A recognisable value, read back at the end of the test to show that the call left the
        // session alone.
        OSTKeychainManager::setValue("session-kept", OST_KEYCHAIN_MANAGER_SESSION_ID_KEY_V2);
        // Lets queued writes finish, so that the seeded rows are there before anything is counted.
        context().backgroundQueue().waitUntilIdle();
    }

    // Counts through a read-only connection of its own, so it sees what has really been written to
    // the file and cannot alter it. Waiting for the background queue first keeps a pending write
    // from being missed.
    std::map<std::string, int> rowCounts() {
        context().backgroundQueue().waitUntilIdle();
        std::map<std::string, int> counts;
        sqlite3* database = nullptr;
        auto path = OSTDatabaseController::shared().appDatabasePath().string();
        EXPECT_EQ(sqlite3_open_v2(path.c_str(), &database, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
        for (const char* table :
             {"reservation", "property", "pointOfInterest", "room", "roomAttribute", "roomToRoomAttribute",
              "item", "category", "itemToCategory", "itemRequest"}) {
            sqlite3_stmt* statement = nullptr;
            std::string sql = std::string("SELECT COUNT(*) FROM ") + table;
            // A table that cannot be read gets no entry, which keeps it distinct from an empty
            // one.
            if (sqlite3_prepare_v2(database, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK &&
                sqlite3_step(statement) == SQLITE_ROW) {
                counts[table] = sqlite3_column_int(statement, 0);
            }
            // Finalizing is harmless when the preparation failed and left the statement null. It
            // has to happen before the close below, which SQLite refuses while statements are
            // open.
            sqlite3_finalize(statement);
        }
        sqlite3_close(database);
        return counts;
    }

    // Turns the fault's name into an answer from the server, a changed setting or a changed
    // network state. It has to run before the call, which meets whatever is set up here.
    void arrange(const Endpoint& endpoint, const Fault& fault) {
        // The follow-up search of the reservations fetch answers normally.
        server().on("POST", "/v1/properties/search", Response{200, "[]"});
        std::string name = fault.name;
        Response answer;
        if (name == "NotJson") {
            answer = Response{200, "<html><body>Service busy</body></html>", "text/html"};
        } else if (name == "EmptyBody") {
            answer = Response{200, ""};
        } else if (name == "WrongShape") {
            // Valid JSON of the opposite kind: a list where an object is due, and an object where
            // a list is due.
            answer = Response{
                200, endpoint.objectAnswer ? R"(["unexpected","list"])" : R"({"unexpected":"object"})"};
        } else if (name == "NestedTooDeep") {
            // Well-formed JSON nested 100,000 levels deep, so the depth is the only thing wrong
            // with it. Its 200,000 bytes have to stay within the default answer limit, or the
            // error would be the one for size and not cannotParseResponse.
            answer = Response{200, std::string(100'000, '[') + std::string(100'000, ']')};
        } else if (name == "TooLarge") {
            // The limit becomes 65,536 bytes and the answer has 100,004: two before the text and
            // two after it. It is valid JSON, so size alone is the reason for refusing it.
            OSTServiceSettings::shared().maximumAnswerBytes = 64 * 1024;
            answer = Response{200, R"([")" + std::string(100'000, 'x') + R"("])"};
        } else if (name == "InflatesTooLarge") {
            OSTServiceSettings::shared().maximumAnswerBytes = 64 * 1024;
            answer = gzipBomb();
        } else if (name == "ConnectionReset") {
            answer = Response{200, "{}"};
            answer.reset = true;
        } else if (name == "TimedOut") {
            // The server waits 3 seconds, ten times the client's limit, so the client gives up
            // well before the answer is sent.
            OSTServiceSettings::shared().requestTimeoutSeconds = 0.3;
            answer = Response{200, "{}", "application/json", std::chrono::seconds(3)};
        } else if (name == "Unreachable") {
            // Points the client at a port where nothing listens. The answer registered below then
            // goes unused.
            OSTServiceSettings::shared().serviceRoot =
                "http://127.0.0.1:" + std::to_string(TestHttpServer::unusedPort());
        } else if (name == "NetworkOff") {
            OSTHTTPSessionManager::sharedManager();  // watching the network from now on
            reachability().setStatus(ReachabilityStatus::notReachable);
        } else {
            // Serves the plain status faults, from 401 to 503, with a small error object as the
            // body.
            answer = Response{fault.status, R"({"error":"refused"})"};
        }
        // Registered after the normal search answer because PropertySearch uses the same method
        // and path, and there the fault has to be the one that stands.
        server().on(endpoint.method, endpoint.path, answer);
    }
};

// An endpoint whose answer replaces what is stored (or, for the folio, is shown as the whole list)
// refuses an answer of the wrong shape as it refuses a server error.
bool replacesAll(const Endpoint& endpoint) {
    // SignOut has no tables and so still reports success on an empty body, while Catalogue must
    // fail and keep its rows. The folio stores nothing and is therefore recognised by name.
    return !endpoint.replacedTables.empty() || std::string(endpoint.name) == "RoomCharges";
}

TEST_P(FaultMatrixTest, EachFaultGivesOneCallbackAndLeavesTheStoreAsTheRulesSay) {
    // The binding holds copies, so `fault` can be adjusted below without changing the shared
    // table.
    auto [endpoint, fault] = GetParam();
    if (fault.expect == Expect::successUnreadable && replacesAll(endpoint)) {
        // For example, Catalogue with EmptyBody now expects a failure with cannotParseResponse and
        // unchanged rows. The name is kept because arrange() chooses the answer by it.
        fault = Fault{fault.name, Expect::failure, 200, OSTServiceError::cannotParseResponse};
    }
    seedStore();
    // Taken after seeding and before the call, so a difference later on can only come from the
    // call.
    auto before = rowCounts();
    arrange(endpoint, fault);

    Outcome outcome;
    endpoint.call(OSTWebService::shared(), outcome);
    bool noSuccessCallback = std::string(endpoint.name) == "ItemRequestList";
    if (fault.expect != Expect::successUnreadable || !noSuccessCallback) {
        runUntil([&] { return outcome.callbacks > 0; });
    }
    // Gives late work time to finish; without it a second callback or a delayed write could go
    // unseen.
    settle();
    // This bounds the count from above only. That a callback came at all is shown below, by the
    // error or by `succeeded`.
    EXPECT_LE(outcome.callbacks, 1) << "exactly one callback";

    auto after = rowCounts();
    switch (fault.expect) {
        case Expect::failure:
        case Expect::offlineFailure: {
            // Has to stop the test when it fails, because the error is dereferenced below.
            ASSERT_TRUE(outcome.error.has_value());
            EXPECT_FALSE(outcome.succeeded);
            EXPECT_EQ(outcome.offline, fault.expect == Expect::offlineFailure);
            if (fault.errorCode) {
                EXPECT_EQ(outcome.error->code, *fault.errorCode) << outcome.error->localizedDescription;
            }
            // Calls with the short failure shape never set a status, and neither shape reports -1
            // as an expected one.
            if (outcome.statusCode != -1) {
                EXPECT_EQ(outcome.statusCode, fault.status);
            }
            // The seeded rows make this meaningful: a call that emptied a table before noticing
            // the fault would show up as 1 turning into 0.
            EXPECT_EQ(after, before) << "a failed call stores nothing";
            break;
        }
        case Expect::successUnreadable: {
            EXPECT_FALSE(outcome.error.has_value());
            EXPECT_EQ(outcome.succeeded, !noSuccessCallback);
            // An answer that maps to nothing replaces the endpoint's tables by nothing; every other
            // table keeps its rows.
            auto expected = before;
            for (const char* table : endpoint.replacedTables) {
                expected[table] = 0;
            }
            EXPECT_EQ(after, expected);
            break;
        }
    }
    // A refused or failed call never signs the guest out by itself.
    EXPECT_EQ(OSTKeychainManager::valueForKey(OST_KEYCHAIN_MANAGER_SESSION_ID_KEY_V2), "session-kept");
}

// Gives names such as CheckIn_TimedOut, which can be used to run a single pairing through a test
// filter.
std::string caseName(const ::testing::TestParamInfo<MatrixCase>& info) {
    return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
}

// Seventeen endpoints and fifteen faults give 255 tests. A row added to either table is paired
// with every row of the other without further changes here.
INSTANTIATE_TEST_SUITE_P(EveryEndpoint, FaultMatrixTest,
                         ::testing::Combine(::testing::ValuesIn(endpoints()), ::testing::ValuesIn(faults())),
                         caseName);

// The device token has no callbacks: a failure shows only as its debug line.
class TokenRegistrationFaultTest : public ServiceTest, public ::testing::WithParamInterface<int> {};

TEST_P(TokenRegistrationFaultTest, AFailedRegistrationIsLoggedOnly) {
    server().on("POST", "/v1/notifications/registration", Response{GetParam(), R"({"error":"no"})"});
    OSTWebService::shared().registerForNotificationsWithToken({0xAB, 0x01});
    // There is no callback to wait for, so the main queue is run until the line appears. If ten
    // seconds pass without it, runUntil reports false and the test fails.
    ASSERT_TRUE(mainQueue().runUntil([&] { return log().contains("Couldn't register for notifications"); },
                                     std::chrono::seconds(10)));
}

// The same five statuses as the plain refusals in the fault table.
INSTANTIATE_TEST_SUITE_P(Statuses, TokenRegistrationFaultTest, ::testing::Values(401, 403, 404, 500, 503));

}  // namespace
}  // namespace ost::test
