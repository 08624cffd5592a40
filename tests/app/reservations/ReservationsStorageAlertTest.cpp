// A phone whose storage cannot keep the reservations the service sent says so: the guest is told
// about the storage, never that there are no reservations.

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <string>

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
        list += fmt::format(R"({}{{"reservation_id":"R-{}","tessel_code":"OSTSKV","guest_name":"{}"}})",
                            i > 0 ? "," : "", i, std::string(3000, 'n'));
    }
    list += ']';
    return list;
}

void answerWithManyReservations(TestHttpServer& server) {
    server.on("POST", "/v1/session", TestHttpServer::Response{200, R"({"session_id":"s-1"})"});
    server.on("GET", "/v1/reservations", TestHttpServer::Response{200, manyReservations()});
    server.on("POST", "/v1/properties/search", TestHttpServer::Response{200, "[]"});
}

class ReservationsStorageAlertTest : public ReservationsScreenTest {
  protected:
    void SetUp() override { answerWithManyReservations(useScriptedServer()); }
};

TEST_F(ReservationsStorageAlertTest, ASignInWhoseReservationsCannotBeKeptIsToldAboutTheStorage) {
    FullStore full;
    signInAsMember();

    EXPECT_EQ(alertOnTop(), kStorageAlert);
    EXPECT_EQ(rootScreenName(), "OSTLoginTableViewController");
    EXPECT_FALSE(OSTAppStateManager::shared().isLoggedIn());
    EXPECT_TRUE(OSTReservationDatabaseController::shared().fetchReservations().empty());
}

}  // namespace
}  // namespace ost::test
