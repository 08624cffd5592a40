// The network goes while a call waits under the progress HUD: the "Network Unavailable." alert sits
// above the HUD and takes input, the HUD says it waits for the network and offers Cancel, and Cancel
// drops that call's answer and leaves the screen as it was. Calls that were not cancelled still get
// their answers when the network returns.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/AppDelegate.h"
#include "app/support/AppTest.h"
#include "app/support/ScriptedAnswers.h"
#include "model/OSTProperty.h"
#include "model/OSTReservation.h"
#include "reservations/OSTMyAccountViewController.h"
#include "service/OSTHTTPSessionManager.h"
#include "service/OSTWebService.h"
#include "store/OSTPropertyDatabaseController.h"
#include "store/OSTReservationDatabaseController.h"
#include "ui/OSTProgressHUD.h"
#include "ui/UiStateText.h"
#include "ui/Window.h"

namespace ost::test {
namespace {

using namespace std::chrono_literals;

// Long enough for the network to go before the answer comes back, so that the answer is held.
constexpr auto kAnswerDelay = 300ms;

class WaitingForNetworkTest : public AppTest {
  protected:
    void SetUp() override {
        server_ = &useScriptedServer();
        storeSession("session-1", "veyra");
        OSTReservationDatabaseController::shared().replaceAllReservationsWithReservations(
            recordsFromJson<OSTReservation>(stays()).value());
        OSTPropertyDatabaseController::shared().replaceAllPropertiesWithProperties(
            recordsFromJson<OSTProperty>(hotels()).value());
    }

    static nlohmann::json stays() {
        return nlohmann::json::array({reservationJson("1", "OSTHBR", "IN_HOUSE", true),
                                      reservationJson("2", "OSTHBR", "RESERVED", false)});
    }
    static nlohmann::json hotels() {
        return nlohmann::json::array({propertyJson("OSTHBR", "Ostrel Harbourline Grand")});
    }

    void answerSlowly(const std::string& method, const std::string& path, std::string body) {
        server_->on(method, path,
                    TestHttpServer::Response{200, std::move(body), "application/json", kAnswerDelay});
    }

    // The network goes while the call is out: its answer waits, and the guest closes the alert that
    // says so, although the HUD is still up.
    void dropTheNetworkDuringTheCall(const std::string& method, const std::string& path) {
        ASSERT_TRUE(OSTProgressHUD::isDisplayed());
        runUntil([&] { return !server_->requestsTo(method, path).empty(); });
        reachability().setStatus(ReachabilityStatus::notReachable);
        runUntil([this] {
            UiState state = snapshot();
            return state.alertOnTop() != nullptr;
        });
        UiState state = snapshot();
        EXPECT_EQ(state.alertOnTop()->message, "Network Unavailable.");
        EXPECT_TRUE(state.progressHUD);
        EXPECT_EQ(renderUiStateText(state).find("progress HUD"),
                  renderUiStateText(state).rfind("progress HUD"));
        ASSERT_EQ(dispatch(UiEvent::chooseAlertAction("OK")), UiEventResult::handled);
        drainQueues();
        EXPECT_EQ(snapshot().presented.size(), presentedBefore_);
    }

    void expectTheHudWaitsForTheNetwork() {
        UiState state = snapshot();
        ASSERT_TRUE(state.progressHUD);
        ASSERT_TRUE(state.progressHUDWaiting.has_value());
        EXPECT_EQ(state.progressHUDWaiting->text, "Waiting for the network…");
        EXPECT_EQ(state.progressHUDWaiting->cancelTitle, "Cancel");
        // Everything but the Cancel still waits behind the HUD.
        EXPECT_EQ(dispatch(UiEvent::openMenu()), UiEventResult::refusedBecause(RefusalReason::progressHUD));
    }

    TestHttpServer* server_ = nullptr;
    std::size_t presentedBefore_ = 0;
};

TEST_F(WaitingForNetworkTest, CancelAtLaunchShowsTheStoredStays) {
    answerSlowly("GET", "/v1/reservations", nlohmann::json::array().dump());
    launch();
    presentedBefore_ = 1;  // the loading screen
    dropTheNetworkDuringTheCall("GET", "/v1/reservations");
    expectTheHudWaitsForTheNetwork();

    ASSERT_EQ(dispatch(UiEvent::cancelProgressHUD()), UiEventResult::handled);
    drainQueues();
    EXPECT_FALSE(OSTProgressHUD::isDisplayed());
    EXPECT_TRUE(presentedScreenNames().empty()) << "the loading screen is gone";
    EXPECT_EQ(rootScreenName(), "OSTReservationsTableViewController");
    EXPECT_TRUE(snapshot().notice.has_value()) << "marked as possibly out of date";
    EXPECT_EQ(OSTReservationDatabaseController::shared().fetchReservations().size(), 2u);
    // Nothing is left to cancel.
    EXPECT_EQ(dispatch(UiEvent::cancelProgressHUD()), UiEventResult::unknownTarget);
}

TEST_F(WaitingForNetworkTest, TheLateAnswerOfACancelledLaunchFetchChangesNothingOnScreen) {
    // An answer that would move a cold launch on (a fresh list of other stays) if it were taken.
    answerSlowly("GET", "/v1/reservations",
                 nlohmann::json::array({reservationJson("9", "OSTSKV", "RESERVED", false)}).dump());
    answerSlowly("POST", "/v1/properties/search",
                 nlohmann::json::array({propertyJson("OSTSKV", "Ostrel Skyvale Residences")}).dump());
    launch();
    presentedBefore_ = 1;  // the loading screen
    dropTheNetworkDuringTheCall("GET", "/v1/reservations");
    ASSERT_EQ(dispatch(UiEvent::cancelProgressHUD()), UiEventResult::handled);
    drainQueues();
    ASSERT_EQ(rootScreenName(), "OSTReservationsTableViewController");
    const ViewController* list = Window::shared().rootViewController()->visibleViewController();
    UiState before = snapshot();
    ASSERT_TRUE(before.notice.has_value()) << "shown from the store, possibly out of date";

    // The held answer comes when the network returns, and the fetch that then runs of itself (the
    // data were marked out of date) brings the store up to date without moving the screen.
    reachability().setStatus(ReachabilityStatus::reachableViaWiFi);
    runUntil([this] {
        return server_->requestsTo("GET", "/v1/reservations").size() == 2 &&
               !server_->requestsTo("POST", "/v1/properties/search").empty() &&
               OSTHTTPSessionManager::sharedManager().transfersInFlight() == 0;
    });
    settle();
    EXPECT_TRUE(log().contains("The guest stopped waiting for the reservations; the answer is dropped"));
    // Only the fetch that was still wanted asked for the properties.
    EXPECT_EQ(server_->requestsTo("POST", "/v1/properties/search").size(), 1u);
    EXPECT_EQ(Window::shared().rootViewController()->visibleViewController(), list)
        << "the list was not replaced";
    UiState after = snapshot();
    EXPECT_FALSE(after.notice.has_value()) << "the data are up to date again";
    // Apart from that notice, the screen is as the guest left it.
    before.notice.reset();
    EXPECT_EQ(renderUiStateText(after), renderUiStateText(before));
    ASSERT_TRUE(storedStay("99").has_value()) << "the store took the fetch that was still wanted";
}

TEST_F(WaitingForNetworkTest, CancelOnAScreenDropsTheAnswerAndLeavesTheScreenAsItWas) {
    AppDelegate::shared().applicationDidFinishLaunching();
    answerSlowly("GET", "/v1/vy/summary",
                 R"({"name":"Liora Castellan","veyra_number":"200145877","tier":"Gold"})");
    // A call made at the same time without the HUD: it cannot be cancelled, and its answer comes.
    answerSlowly("GET", "/v1/properties/OSTHBR/items", R"({"categories":[],"items":[]})");
    bool catalogueAnswered = false;
    OSTWebService::shared().fetchCategorizedItemsWithTesselCode(
        "OSTHBR", [&catalogueAnswered] { catalogueAnswered = true; },
        [&catalogueAnswered](const OSTServiceError& error, bool offline) {
            ADD_FAILURE() << "the catalogue failed: " << error.description() << (offline ? " (offline)" : "");
            catalogueAnswered = true;
        });
    AppDelegate::shared().setTopViewController(std::make_unique<OSTMyAccountViewController>());
    drainQueues();
    std::string before = renderUiStateText(snapshot());

    dropTheNetworkDuringTheCall("GET", "/v1/vy/summary");
    expectTheHudWaitsForTheNetwork();
    ASSERT_EQ(dispatch(UiEvent::cancelProgressHUD()), UiEventResult::handled);
    drainQueues();
    EXPECT_FALSE(OSTProgressHUD::isDisplayed());
    EXPECT_FALSE(snapshot().progressHUDWaiting.has_value());

    reachability().setStatus(ReachabilityStatus::reachableViaWiFi);
    runUntil([&catalogueAnswered] {
        return catalogueAnswered && OSTHTTPSessionManager::sharedManager().transfersInFlight() == 0;
    });
    drainQueues();
    EXPECT_EQ(rootScreenName(), "OSTMyAccountViewController");
    UiState after = snapshot();
    EXPECT_EQ(after.alertOnTop(), nullptr);
    // The account's answer was dropped: the rows still wait for a value.
    std::string text = renderUiStateText(after);
    EXPECT_EQ(text.find("Liora Castellan"), std::string::npos) << text;
    EXPECT_NE(before.find("My Account"), std::string::npos);
}

TEST_F(WaitingForNetworkTest, WithoutCancelTheHeldAnswerArrivesWhenTheNetworkReturns) {
    AppDelegate::shared().applicationDidFinishLaunching();
    answerSlowly("GET", "/v1/vy/summary",
                 R"({"name":"Liora Castellan","veyra_number":"200145877","tier":"Gold"})");
    AppDelegate::shared().setTopViewController(std::make_unique<OSTMyAccountViewController>());
    drainQueues();

    dropTheNetworkDuringTheCall("GET", "/v1/vy/summary");
    expectTheHudWaitsForTheNetwork();
    reachability().setStatus(ReachabilityStatus::reachableViaWiFi);
    runUntil([] { return !OSTProgressHUD::isDisplayed(); });
    std::string text = renderUiStateText(snapshot());
    EXPECT_NE(text.find("Liora Castellan"), std::string::npos) << text;
}

}  // namespace
}  // namespace ost::test
