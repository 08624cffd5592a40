// A phone whose storage cannot keep the reservations the service sent says so: the guest is told
// about the storage, never that there are no reservations, and the stays stored before are kept.

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/AppDelegate.h"
#include "app/reservations/ReservationsTestSupport.h"
#include "core/OSTAppStateManager.h"
#include "reservations/OSTReservationsTableViewController.h"
#include "store/OSTReservationDatabaseController.h"
#include "support/FullStore.h"

namespace ost::test {
namespace {

const std::string kStorageAlert = std::string(OSTReservationsTableViewController::storageProblemTitle) +
                                  " / " + OSTReservationsTableViewController::storageProblemMessage;

// More reservations than the pages the store has left can hold.
std::string manyReservations() {
    std::string list = "[";
    for (int i = 0; i < 300; ++i) {
        list += (i > 0 ? "," : "") + fmt::format(R"({{"reservation_id":"R-{}","tessel_code":"OSTSKV",)", i) +
                R"("guest_name":")" + std::string(3000, 'n') + R"("})";
    }
    return list + "]";
}

OSTReservation keptStay(const std::string& id) {
    OSTReservation stay;
    stay.reservationId = id;
    stay.tesselCode = "OSTSKV";
    stay.confirmationNumber = "C-" + id;
    stay.status = "RESERVED";
    stay.checkInDateRaw = "2015-03-20";
    stay.checkOutDateRaw = "2015-03-22";
    return stay;
}

class ReservationsStorageAlertTest : public ReservationsScreenTest {
  protected:
    void SetUp() override {
        TestHttpServer& server = useScriptedServer();
        server.on("POST", "/v1/session", TestHttpServer::Response{200, R"({"session_id":"s-1"})"});
        server.on("GET", "/v1/reservations", TestHttpServer::Response{200, manyReservations()});
        server.on("POST", "/v1/properties/search", TestHttpServer::Response{200, "[]"});
    }
};

TEST_F(ReservationsStorageAlertTest, ASignInWhoseReservationsCannotBeKeptIsToldAboutTheStorage) {
    FullStore full;
    signInAsMember();

    EXPECT_EQ(alertOnTop(), kStorageAlert);
    EXPECT_EQ(rootScreenName(), "OSTLoginTableViewController");
    EXPECT_FALSE(OSTAppStateManager::shared().isLoggedIn());
    EXPECT_TRUE(OSTReservationDatabaseController::shared().fetchReservations().empty());
}

// The side menu's Reservations while signed in, with the store full: with nothing stored the list
// says why it is empty; with stays stored it shows them, marked as possibly out of date.
TEST_F(ReservationsStorageAlertTest, TheMenusReservationsOnAFullStoreNeverClaimThereAreNone) {
    struct Case {
        const char* name;
        std::vector<OSTReservation> storedBefore;
        std::string alert;
    };
    const Case cases[] = {
        {"NothingStored", {}, kStorageAlert},
        {"TwoStaysStored", {keptStay("1"), keptStay("2")}, ""},
    };
    storeSession("s-1");
    AppDelegate::shared().applicationDidFinishLaunching();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(OSTReservationDatabaseController::shared().replaceAllReservationsWithReservations(
            c.storedBefore));
        auto marker = std::make_unique<ViewController>();
        marker->setTitle("Marker");
        show(std::move(marker));
        FullStore full;

        selectMenuRow("Reservations");
        runUntil([this] { return rootScreenName() == "OSTReservationsTableViewController"; });
        drainQueues();

        EXPECT_EQ(alertOnTop(), c.alert);
        EXPECT_TRUE(OSTAppStateManager::shared().isLoggedIn());
        EXPECT_EQ(OSTReservationDatabaseController::shared().fetchReservations().size(),
                  c.storedBefore.size());
        EXPECT_TRUE(snapshot().notice.has_value());
        if (!c.alert.empty()) {
            ASSERT_EQ(dispatch(UiEvent::chooseAlertAction("OK")), UiEventResult::handled);
        }
    }
}

}  // namespace
}  // namespace ost::test
