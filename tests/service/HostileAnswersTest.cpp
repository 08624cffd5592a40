/*
 * Gives the web services answers that arrive with status 200 but hold unusable or harmful content,
 * and checks that the app's state does not move. Each table entry names a route, a body and a
 * function that starts the matching call. The parameterised test seeds the store, takes a
 * snapshot, serves the body, runs the call and compares a second snapshot with the first. A
 * separate test goes the other way and looks at what is sent when the typed text is not valid
 * UTF-8.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "model/OSTCategory.h"
#include "model/OSTItem.h"
#include "model/OSTProperty.h"
#include "model/OSTReservation.h"
#include "service/OSTCatalogueFetchTimes.h"
#include "service/OSTHTTPRequestLogger.h"
#include "service/OSTKeychainManager.h"
#include "service/OSTSessionManager.h"
#include "service/OSTUberWebService.h"
#include "service/OSTWebService.h"
#include "service/ServiceTestFixture.h"
#include "service/StoredRows.h"
#include "store/OSTCategoryDatabaseController.h"
#include "store/OSTDatabaseController.h"
#include "store/OSTItemDatabaseController.h"
#include "store/OSTPropertyDatabaseController.h"
#include "store/OSTReservationDatabaseController.h"

namespace ost::test {
namespace {

using Response = TestHttpServer::Response;
using namespace std::string_literals;

// Answers an attacker on the network could give, beyond the faults every endpoint is tried with:
// each fails its call, crashes nothing and leaves what the phone holds as it was.
struct HostileAnswer {
    const char* name;
    const char* method;
    const char* path;
    // A std::string and not a C string, because one body contains a raw NUL byte and must keep
    // what follows it.
    std::string body;
    // Starts the call; `failed` must run, and nothing else.
    std::function<void(std::function<void()> failed, std::function<void()> succeeded)> call;
};

// Builds lists inside lists that are valid JSON apart from their depth: nested(2) is "[[]]".
std::string nested(int depth) {
    return std::string(static_cast<std::size_t>(depth), '[') +
           std::string(static_cast<std::size_t>(depth), ']');
}

// The lambdas copy the two callbacks, because the parameters are gone once this function returns
// and the answer may come later.
void signIn(std::function<void()> failed, std::function<void()> succeeded) {
    OSTWebService::shared().authenticateWithVeyraNumber(
        "200145877", "harbour-lights", [succeeded](auto) { succeeded(); },
        [failed](const OSTServiceError&, bool, int) { failed(); });
}
void fetchReservations(std::function<void()> failed, std::function<void()> succeeded) {
    OSTWebService::shared().fetchReservationsAndPropertiesWithRequestType(
        OSTRequestType::foreground, succeeded, [failed](const OSTServiceError&, bool) { failed(); });
}
// The property code is the one seedStore() uses, so an answer wrongly accepted here would replace
// the seeded items and categories and show up in the comparison.
void fetchCatalogue(std::function<void()> failed, std::function<void()> succeeded) {
    OSTWebService::shared().fetchCategorizedItemsWithTesselCode(
        "OSTSKV", succeeded, [failed](const OSTServiceError&, bool) { failed(); });
}
void fetchRideTimes(std::function<void()> failed, std::function<void()> succeeded) {
    OSTUberWebService::shared().fetchTimeEstimatesToLatitude(
        "1", "2", [succeeded](auto) { succeeded(); }, [failed](const OSTServiceError&, bool) { failed(); });
}

const std::vector<HostileAnswer>& hostileAnswers() {
    // In the raw literals "\r\n" is still a JSON escape, so the line break appears only after
    // parsing and the body itself is valid JSON. The guest name instead holds the bytes ff and fe
    // directly, and the s suffix keeps the text after the NUL. The ride answer is 257 lists deep,
    // one more than the 256 that RequestLoggerTest still expects to be walked.
    static const std::vector<HostileAnswer> all{
        {"SessionIdendsTheHeaderLine", "POST", "/v1/session",
         R"({"session_id":"abcd\r\nX-Injected: yes","user":"liora"})", signIn},
        {"UserEndsTheHeaderLine", "POST", "/v1/session",
         R"({"session_id":"abcd","user":"liora\r\nX-Injected: yes"})", signIn},
        {"SessionIdWithASpace", "POST", "/v1/session", R"({"session_id":"ab cd"})", signIn},
        {"OverlongSessionId", "POST", "/v1/session", R"({"session_id":")" + std::string(600, 'a') + R"("})",
         signIn},
        {"UserIsAnObject", "POST", "/v1/session", R"({"session_id":"abcd","user":{"name":"liora"}})", signIn},
        {"NestedSixtyThousandDeepAtSignIn", "POST", "/v1/session", nested(60'000), signIn},
        {"InvalidUTF8InAGuestName", "GET", "/v1/reservations",
         "[{\"reservation_id\":\"R-9\",\"guest_name\":\"Li\xff\xfeora\"}]", fetchReservations},
        {"RawNULInAnItemName", "GET", "/v1/properties/OSTSKV/items",
         "{\"categories\":[],\"items\":[{\"item_code\":\"X\",\"name\":\"To\0wel\"}]}"s, fetchCatalogue},
        {"ErrorObjectForReservations", "GET", "/v1/reservations", R"({"error":"maintenance"})",
         fetchReservations},
        {"CatalogueWithoutItems", "GET", "/v1/properties/OSTSKV/items", R"({"categories":[]})",
         fetchCatalogue},
        {"CategoriesNotAList", "GET", "/v1/properties/OSTSKV/items", R"({"categories":{},"items":[]})",
         fetchCatalogue},
        {"NestedTooDeepFromTheRideHost", "GET", "/v1/estimates/time", nested(257), fetchRideTimes},
    };
    return all;
}

class HostileAnswersTest : public ServiceTest, public ::testing::WithParamInterface<HostileAnswer> {
  protected:
    // Stores something in each place a wrongly accepted answer could overwrite; with an empty
    // store, a call that wiped the tables would go unnoticed. It returns void because ASSERT_TRUE
    // needs that.
    void seedStore() {
        OSTReservation stay;
        stay.reservationId = "R-1";
        stay.tesselCode = "OSTSKV";
        stay.guestName = "Mara Quill";
        ASSERT_TRUE(
            OSTReservationDatabaseController::shared().replaceAllReservationsWithReservations({stay}));
        OSTProperty hotel;
        hotel.tesselCode = "OSTSKV";
        ASSERT_TRUE(OSTPropertyDatabaseController::shared().replaceAllPropertiesWithProperties({hotel}));
        OSTItem item;
        item.tesselCode = "OSTSKV";
        item.code = "TOWEL";
        ASSERT_TRUE(OSTItemDatabaseController::shared().replaceAllItemsForTesselCode("OSTSKV", {item}));
        OSTCategory category;
        category.tesselCode = "OSTSKV";
        category.name = "Bath";
        ASSERT_TRUE(
            OSTCategoryDatabaseController::shared().replaceAllCategoriesForTesselCode("OSTSKV", {category}));
        // A fixed moment in the past, so that a fetch time recorded during the call would differ
        // from it.
        OSTCatalogueFetchTimes::recordFetchForTesselCode("OSTSKV", Date::fromSeconds(1'700'000'000));
    }

    // What the phone holds that any of these calls could change.
    struct Held {
        std::vector<std::string> rows;  // every stored row of the tables these calls replace
        std::optional<double> catalogueFetched;
        std::optional<std::string> session, user;
        // Compares member by member, so a changed row, a different row order or a value that
        // appears or vanishes makes two snapshots unequal.
        bool operator==(const Held&) const = default;
    };
    Held held() {
        // Work still queued could write after the tables are read, so the queue has to be idle
        // before the snapshot is taken.
        context().backgroundQueue().waitUntilIdle();
        Held now;
        for (const char* table : {"reservation", "property", "item", "category", "itemToCategory"}) {
            auto rows = storedRows(table);
            now.rows.insert(now.rows.end(), rows.begin(), rows.end());
        }
        // With no recorded fetch the field stays empty, which compares as different from any time.
        if (auto fetched = OSTCatalogueFetchTimes::lastFetchedFromNetworkForTesselCode("OSTSKV")) {
            now.catalogueFetched = fetched->secondsSince1970;
        }
        now.session = OSTKeychainManager::valueForKey(OST_KEYCHAIN_MANAGER_SESSION_ID_KEY_V2);
        now.user = context().preferences().stringForKey(OST_NODE_MOCKS_USER);
        return now;
    }
};

TEST_P(HostileAnswersTest, TheCallFailsAndThePhoneKeepsWhatItHad) {
    const HostileAnswer& hostile = GetParam();
    // Logging on, so the redaction walks every answer too.
    OSTHTTPRequestLogger::shared().startLogging();
    seedStore();
    Held before = held();
    // The status is 200, so the failure has to come from the body and not from the status.
    server().on(hostile.method, hostile.path, Response{200, hostile.body});
    // Should the call go on to look up properties, that request gets a valid empty list and cannot
    // be the cause of the failure.
    server().on("POST", "/v1/properties/search", Response{200, "[]"});

    int failures = 0;
    int successes = 0;
    hostile.call([&] { ++failures; }, [&] { ++successes; });
    // The wait ends at the first callback of either kind. settle() runs before the counts are
    // checked, so that a second callback or a late write is caught as well.
    runUntil([&] { return failures + successes > 0; });
    settle();

    EXPECT_EQ(failures, 1);
    EXPECT_EQ(successes, 0);
    EXPECT_EQ(held(), before);
    // A sign-in whose session id was refused must not leave that id in the headers of later
    // requests.
    EXPECT_FALSE(OSTHTTPSessionManager::sharedManager().valueForHTTPHeaderField("Authorization").has_value());
}

// GoogleTest adds this to the test's name, so the names in the table must be unique and made of
// letters, digits or underscores.
std::string caseName(const ::testing::TestParamInfo<HostileAnswer>& info) {
    return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(Answers, HostileAnswersTest, ::testing::ValuesIn(hostileAnswers()), caseName);

class GuestTextTest : public ServiceTest {};

TEST_F(GuestTextTest, TextTheGuestTypesThatIsNotUTF8GoesOutRepairedNotAsACrash) {
    // The sign-in is refused on purpose: the test needs only the request that was sent, and the
    // failure callback tells it that the exchange is over.
    server().on("POST", "/v1/session", Response{401, R"({"error":"no"})"});
    int failures = 0;
    // The literal is split because a hex escape takes in every hex digit that follows: "\xff45"
    // would be read as one escape too large for a char.
    OSTWebService::shared().authenticateWithVeyraNumber(
        "2001\xff"
        "45",
        "pass\xc3", nullptr, [&](const OSTServiceError&, bool, int) { ++failures; });
    runUntil([&] { return failures == 1; });
    auto sent = server().requestsTo("POST", "/v1/session");
    ASSERT_EQ(sent.size(), 1u);
    auto body = sent[0].json();
    ASSERT_FALSE(body.is_discarded()) << sent[0].body;
    // ef bf bd is the UTF-8 form of U+FFFD, the replacement character. The stray ff becomes one of
    // them and the digits around it survive; below, so does the c3 that begins a sequence the
    // password never finishes.
    EXPECT_EQ(body["credentials"]["veyra_number"],
              "2001\xef\xbf\xbd"
              "45");
    EXPECT_EQ(body["credentials"]["password"], "pass\xef\xbf\xbd");
}

}  // namespace
}  // namespace ost::test
