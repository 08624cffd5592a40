/*
 * Exercises the member account screen: the rows built from a fetched summary, the button row added
 * during a stay, and what is left when the fetch fails. A test signs in or scripts the server,
 * opens the screen, waits for the service and reads the rows back as plain strings. The current
 * stay travels through the shared app state manager, so it has to be set before the screen is
 * shown.
 */
#include <gtest/gtest.h>

#include "app/reservations/ReservationsTestSupport.h"
#include "core/OSTAppStateManager.h"
#include "reservations/OSTMyAccountViewController.h"
#include "service/OSTHTTPSessionManager.h"
#include "stay/OSTMyStayViewController.h"
#include "store/OSTReservationDatabaseController.h"

namespace ost::test {
namespace {

class AccountSummaryTest : public ReservationsScreenTest {
  protected:
    OSTMyAccountViewController* showAccount() {
        show(std::make_unique<OSTMyAccountViewController>());
        waitForService();
        return topScreen<OSTMyAccountViewController>();
    }

    // Flattens section 0 to one string per row: a two-label cell gives "Tier=Gold", while a custom
    // cell gives its name, which is how the stay button row appears in the result. A cell of a
    // third kind would make std::get throw.
    std::vector<std::string> rowTexts() {
        std::vector<std::string> texts;
        const UiElement body = visibleScreen().body();
        for (const auto& row : body.as<Table>()->sections.at(0).rows) {
            if (const auto* cell = std::get_if<OSTTwoLabelAndSeparatorTableViewCell>(&row.cell)) {
                texts.push_back(cell->leftText + "=" + cell->rightText);
            } else {
                texts.push_back(std::get<CustomTableViewCell>(row.cell).name);
            }
        }
        return texts;
    }

    // A missing confirmation number records a non-fatal failure and yields an empty reservation,
    // so the calling test runs on with it.
    OSTReservation storedReservation(const std::string& confirmation) {
        for (const auto& reservation : OSTReservationDatabaseController::shared().fetchReservations()) {
            if (reservation.confirmationNumber == confirmation) {
                return reservation;
            }
        }
        ADD_FAILURE() << "no stored reservation " << confirmation;
        return {};
    }
};

TEST_F(AccountSummaryTest, MemberSummaryWithoutACurrentStay) {
    signInAsMember();
    auto* account = showAccount();
    ASSERT_NE(account, nullptr);
    EXPECT_EQ(alertOnTop(), "");
    expectMatchesReservationsGolden(screenText(), "account_summary.txt");
    EXPECT_EQ(rowTexts(),
              (std::vector<std::string>{"Name=Liora Castellan", "Ostrel Veyra #=200145877", "Tier=Gold",
                                        "Current Points=48250", "Qualified Stays YTD=7",
                                        "Qualified Nights YTD=19", "Last Updated=Wed, Mar 04, 2015"}));
    // Summary rows are for reading only, so selecting one is refused.
    EXPECT_EQ(dispatch(UiEvent::selectRow("tableView", {0, 0})), UiEventResult::refused);
}

TEST_F(AccountSummaryTest, ACurrentStayAddsTheButtonToIt) {
    signInAsMember();
    // Being set as current is not enough for the button: a stay that has not begun leaves the
    // seven summary rows as they were.
    OSTAppStateManager::shared().setCurrentReservation(storedReservation("22914550"));  // in 14 days
    showAccount();
    EXPECT_EQ(rowTexts().size(), 7U);

    OSTAppStateManager::shared().setCurrentReservation(storedReservation("77204630"));  // in house
    showAccount();
    ASSERT_EQ(rowTexts().size(), 8U);
    EXPECT_EQ(rowTexts().back(), OSTMyAccountViewController::kViewCurrentStayCellId);
    ASSERT_EQ(dispatch(UiEvent::tap(OSTMyAccountViewController::kViewCurrentStayButtonId)),
              UiEventResult::handled);
    auto* stay = topScreen<OSTMyStayViewController>();
    ASSERT_NE(stay, nullptr);
    EXPECT_FALSE(stay->shouldPresentCheckIn());
    EXPECT_EQ(OSTAppStateManager::shared().currentReservation()->confirmationNumber, "77204630");
}

TEST_F(AccountSummaryTest, FailureKeepsTheTitlesAndAlertsOnlyOnline) {
    useScriptedServer().on("GET", "/v1/vy/summary", TestHttpServer::Response{500, R"({"error":"down"})"});
    showAccount();
    EXPECT_EQ(alertOnTop(), "Oops! / We're sorry, something is wrong. Please try again later.");
    EXPECT_EQ(rowTexts(),
              (std::vector<std::string>{"Name=", "Ostrel Veyra #=", "Tier=", "Current Points=",
                                        "Qualified Stays YTD=", "Qualified Nights YTD=", "Last Updated="}));
    // The alert is closed here so that the empty alert text expected at the end speaks for the
    // second screen alone.
    ASSERT_EQ(dispatch(UiEvent::chooseAlertAction("OK")), UiEventResult::handled);
    drainQueues();

    OSTHTTPSessionManager::sharedManager();
    reachability().setStatus(ReachabilityStatus::notReachable);
    // The screen appears, and its queued work runs, while the network is away; the status returns
    // to WiFi only before the wait.
    show(std::make_unique<OSTMyAccountViewController>());
    reachability().setStatus(ReachabilityStatus::reachableViaWiFi);
    waitForService();
    EXPECT_EQ(alertOnTop(), "");
    EXPECT_NE(topScreen<OSTMyAccountViewController>(), nullptr);
}

}  // namespace
}  // namespace ost::test
