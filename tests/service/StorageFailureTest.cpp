/*
 * Checks what happens when an answer arrives intact but the database has no room for it. Each case
 * seeds one row, scripts a large answer, limits the store and runs a fetch: the fetch must fail as
 * a storage problem and leave the old row in place. The limit is then lifted and the same fetch
 * must succeed, which shows that the failure came from the missing room. The cases differ in the
 * fetch they make and the table it replaces.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "model/OSTItem.h"
#include "model/OSTReservation.h"
#include "service/OSTCatalogueFetchTimes.h"
#include "service/OSTDataFreshness.h"
#include "service/OSTWebService.h"
#include "service/ServiceTestFixture.h"
#include "service/StoredRows.h"
#include "store/OSTItemDatabaseController.h"
#include "store/OSTReservationDatabaseController.h"
#include "support/FullStore.h"

namespace ost::test {
namespace {

using Response = TestHttpServer::Response;

// A fetch whose answer the phone cannot store: the database may not grow past its present size, as
// on a full disk. The call fails as a storage problem and the store keeps what it had.
struct FullStoreCase {
    const char* name;
    const char* method;
    const char* path;
    std::string answer;
    // Takes the failure callback first and the success callback second, and hides the differing
    // signatures of the fetches, so one test body can run them.
    std::function<void(std::function<void(const OSTServiceError&)>, std::function<void()>)> call;
    const char* table;  // the table the fetch would replace
};

// The prefix must open an object and leave its id string unclosed, as the number and closing quote
// are added here. `{"item_code":"I-` with i = 0 becomes `{"item_code":"I-0","guest_name":"nnn...`.
// With two fields of 2000 letters in each of 400 records, the list is over 1.6 million bytes long.
std::string manyRecords(const std::string& prefix) {
    std::string list = "[";
    for (int i = 0; i < 400; ++i) {
        list += (i > 0 ? "," : "") + prefix + std::to_string(i) + R"(","guest_name":")" +
                std::string(2000, 'n') + R"(","tessel_code":"OSTSKV","name":")" + std::string(2000, 'n') +
                R"("})";
    }
    return list + "]";
}

const FullStoreCase fullStoreCases[] = {
    {"Reservations", "GET", "/v1/reservations", manyRecords(R"({"reservation_id":"R-)"),
     [](auto failed, auto succeeded) {
         OSTWebService::shared().fetchReservationsAndPropertiesWithRequestType(
             OSTRequestType::foreground, succeeded,
             [failed](const OSTServiceError& error, bool) { failed(error); });
     },
     "reservation"},
    {"Catalogue", "GET", "/v1/properties/OSTSKV/items",
     R"({"categories":[],"items":)" + manyRecords(R"({"item_code":"I-)") + "}",
     [](auto failed, auto succeeded) {
         OSTWebService::shared().fetchCategorizedItemsWithTesselCode(
             "OSTSKV", succeeded, [failed](const OSTServiceError& error, bool) { failed(error); });
     },
     "item"},
};

class StorageFailureTest : public ServiceTest, public ::testing::WithParamInterface<FullStoreCase> {
  protected:
    // Waits for the background queue first, because storedRows reads through another connection
    // and sees committed rows only.
    int rows(const char* table) {
        context().backgroundQueue().waitUntilIdle();
        return static_cast<int>(storedRows(table).size());
    }
};

TEST_P(StorageFailureTest, AWriteTheStoreCannotKeepIsAStorageProblemAndChangesNothing) {
    const FullStoreCase& c = GetParam();
    // One row goes into both tables before the store is limited, so a count of 1 afterwards means
    // the old row survived.
    OSTReservation stay;
    stay.reservationId = "R-kept";
    stay.tesselCode = "OSTSKV";
    ASSERT_TRUE(OSTReservationDatabaseController::shared().replaceAllReservationsWithReservations({stay}));
    OSTItem item;
    item.tesselCode = "OSTSKV";
    item.code = "I-kept";
    ASSERT_TRUE(OSTItemDatabaseController::shared().replaceAllItemsForTesselCode("OSTSKV", {item}));
    server().on(c.method, c.path, Response{200, c.answer});
    server().on("POST", "/v1/properties/search", Response{200, "[]"});
    // Created after the seeding, which needs room, and held by pointer so that the limit can be
    // lifted halfway through the test.
    auto full = std::make_unique<FullStore>();

    std::optional<OSTServiceError> error;
    bool succeeded = false;
    c.call([&](const OSTServiceError& failure) { error = failure; }, [&] { succeeded = true; });
    runUntil([&] { return error || succeeded; });

    ASSERT_TRUE(error.has_value()) << "the store took it all";
    EXPECT_EQ(error->code, OSTServiceError::storageFailed) << error->localizedDescription;
    EXPECT_EQ(rows(c.table), 1) << "the replacement was rolled back";
    // The flag belongs to the reservation store, so it is expected to be true in the Reservations
    // case and false in the Catalogue case.
    EXPECT_EQ(OSTReservationDatabaseController::shared().lastReplacementFailed(),
              std::string(c.table) == "reservation");
    // Neither fetch time may be recorded after a failed write, or the old data would pass for
    // newly fetched.
    EXPECT_FALSE(context().preferences().objectForKey(OST_LAST_SUCCESSFUL_UPDATE).has_value());
    EXPECT_FALSE(OSTCatalogueFetchTimes::lastFetchedFromNetworkForTesselCode("OSTSKV").has_value());

    // With room again the same answer is kept.
    full.reset();
    // Must be cleared, or the second wait would end at once on the first failure.
    error.reset();
    c.call([&](const OSTServiceError& failure) { error = failure; }, [&] { succeeded = true; });
    runUntil([&] { return error || succeeded; });
    EXPECT_TRUE(succeeded) << (error ? error->localizedDescription : "");
    // Exactly 400 and not 401: the answer replaces the seeded row and is not added to it.
    EXPECT_EQ(rows(c.table), 400);
    EXPECT_FALSE(OSTReservationDatabaseController::shared().lastReplacementFailed());
}

// Used as the suffix of the test's name, where gtest accepts letters, digits and underscores, so a
// case name may not contain spaces.
std::string caseName(const ::testing::TestParamInfo<FullStoreCase>& info) {
    return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(Fetches, StorageFailureTest, ::testing::ValuesIn(fullStoreCases), caseName);

}  // namespace
}  // namespace ost::test
