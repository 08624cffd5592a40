/*
 * Tests the reservation details, presented modally in their own navigation stack, and the address
 * card they contain. The fixture picks a reservation and its hotel from the stores, presents the
 * details over the reservations list and waits for the service. Tests then read the text lines, or
 * tap the card's links and look at what the URL opener recorded. A sign-in has to come first
 * because it fills both stores. The last test drives the address cell alone, with no screen around
 * it.
 */
#include <gtest/gtest.h>

#include "app/reservations/ReservationsTestSupport.h"
#include "hotel/OSTReservationDetailsAddressTableViewCell.h"
#include "reservations/OSTReservationDetailsViewController.h"
#include "reservations/OSTReservationsTableViewController.h"
#include "service/OSTKeychainManager.h"
#include "service/OSTSessionManager.h"
#include "store/OSTPropertyDatabaseController.h"
#include "store/OSTReservationDatabaseController.h"
#include "ui/NavigationController.h"

namespace ost::test {
namespace {

class ReservationDetailsTest : public ReservationsScreenTest {
  protected:
    // The stored reservation with that confirmation number and its hotel.
    std::pair<OSTReservation, OSTProperty> stay(const std::string& confirmation) {
        // Needs a stored reservation that has a tessel code, and that code's hotel in the property
        // store. The query names one code, so one entry is expected and the first is taken.
        for (const auto& reservation : OSTReservationDatabaseController::shared().fetchReservations()) {
            if (reservation.confirmationNumber == confirmation) {
                auto properties =
                    OSTPropertyDatabaseController::shared().fetchMappedTesselCodesToPropertiesForTesselCodes(
                        {*reservation.tesselCode});
                EXPECT_EQ(properties.size(), 1U);
                return {reservation, properties.begin()->second};
            }
        }
        ADD_FAILURE() << "no stored reservation " << confirmation;
        return {};
    }

    // Opens the details modally in their own stack, as My Stay does, and waits for the tier request.
    OSTReservationDetailsViewController* presentDetails(const std::string& confirmation) {
        show(std::make_unique<OSTReservationsTableViewController>());
        auto [reservation, property] = stay(confirmation);
        auto details = std::make_unique<OSTReservationDetailsViewController>(reservation, property);
        // The raw pointer is taken before ownership moves into the navigation controller. It stays
        // usable only as long as the modal does.
        auto* screen = details.get();
        window().frontScreen()->present(std::make_unique<NavigationController>(std::move(details)), true);
        waitForService();
        return screen;
    }

    // The address card's links, tapped in the details list.
    void tapInList(const std::string& id) {
        // Index path {0, 0} addresses the card as the first row of the details. A failed assertion
        // leaves this helper only; the calling test continues.
        ASSERT_EQ(dispatch(UiEvent::tap(id, IndexPath{0, 0})), UiEventResult::handled) << id;
    }
};

TEST_F(ReservationDetailsTest, MemberDetailsShowTheTierLineFirst) {
    signInAsMember();
    auto* details = presentDetails("44172810");
    // The tier comes from the account summary request, which presentDetails has waited for;
    // without it only the confirmation line would be there.
    EXPECT_EQ(details->detailsText(), "Ostrel Veyra - Gold\nConfirmation# 44172810");
    // The modal alone: the list under it has its own golden file.
    UiState state = window().snapshot();
    state.screen.reset();
    expectMatchesReservationsGolden(renderUiStateText(state), "reservation_details.txt");

    ASSERT_EQ(dispatch(UiEvent::tapBarButton("closeButton")), UiEventResult::handled);
    drainQueues();
    EXPECT_TRUE(window().presentedViewControllers().empty());
}

TEST_F(ReservationDetailsTest, GuestDetailsMakeNoAccountRequest) {
    // The guest signs in against the sample service before the scripted server takes over. In the
    // other order the sign-in's own requests would land in the list that must stay empty.
    signInAsGuest("Jonah", "Whitfield", "44188520");
    TestHttpServer& server = useScriptedServer();  // any request from here on would be recorded
    auto* details = presentDetails("44188520");
    EXPECT_EQ(details->detailsText(), "Confirmation# 44188520");
    EXPECT_EQ(details->nameText(), "Jonah Whitfield");
    EXPECT_TRUE(server.requests().empty());
}

TEST_F(ReservationDetailsTest, AFailedTierRequestLeavesTheConfirmationLineAlone) {
    signInAsMember();
    TestHttpServer& server = useScriptedServer();
    server.on("GET", "/v1/vy/summary", TestHttpServer::Response{500, R"({"error":"down"})"});
    auto* details = presentDetails("33091540");
    // Exactly one request shows that the tier was asked for and not retried. The failure stays
    // silent here, whereas the account screen raises an alert for the same failed path.
    EXPECT_EQ(server.requestsTo("GET", "/v1/vy/summary").size(), 1U);
    EXPECT_EQ(details->detailsText(), "Confirmation# 33091540");
    UiState state = window().snapshot();
    EXPECT_EQ(state.alertOnTop(), nullptr);
}

TEST_F(ReservationDetailsTest, AddressCardHandsCallsAndMapsToTheSystem) {
    signInAsMember();
    presentDetails("44172810");
    tapInList("phoneButton");
    tapInList("mapAndDirectionsButton");
    // URLs are recorded in tap order, the call first and the map second. Latitude and longitude
    // are written with eight decimals, as in 36.96210000.
    EXPECT_EQ(opener().openedURLs(),
              (std::vector<std::string>{"telprompt://+8315550142",
                                        "https://maps.google.com/?sll=36.96210000,-122.02310000"}));

    // Nothing happens where the system cannot open the address.
    opener().clear();
    // With only mailto openable, both the telprompt and the https address are turned down. The
    // taps still count as handled, since tapInList asserts it; they just open nothing.
    opener().setOpenableSchemes({"mailto"});
    tapInList("phoneButton");
    tapInList("mapAndDirectionsButton");
    EXPECT_TRUE(opener().openedURLs().empty());
}

TEST_F(ReservationDetailsTest, HotelWithoutItsOwnNumberShowsAndCallsTheRegionalOne) {
    signInAsMember();
    // The body is kept in a local because the phone element found below points into it.
    const UiElement body = presentDetails("33091540")->renderedBody();
    const UiElement* phone = findElement(body, "phoneButton");
    ASSERT_NE(phone, nullptr);
    EXPECT_EQ(phone->as<Button>()->title, "(800) 555-0188");
    tapInList("phoneButton");
    EXPECT_EQ(opener().openedURLs(), std::vector<std::string>{"telprompt://+8005550188"});
}

TEST(ReservationDetailsAddressCellTest, DirectionsModeHidesTheMapLink) {
    TestContext testContext;
    OSTProperty property;
    property.name = "Ostrel Test";
    property.address = "1 Quay";
    property.city = "Port";
    property.state = "CA";
    property.zip = "90000";
    property.phoneNumber = "+44 (20) 7946-0000";
    OSTReservationDetailsAddressTableViewCell cell;
    cell.configureWithProperty(property, "Directions to Hotel");
    // The address takes two lines: the street, then city, state and zip joined as "Port, CA
    // 90000".
    EXPECT_EQ(cell.addressText, "1 Quay\nPort, CA 90000");
    EXPECT_EQ(cell.phoneButtonTitle, "+44 (20) 7946-0000");
    EXPECT_EQ(cell.mapLinkTitle, "Directions to Hotel");
    auto opener = std::make_shared<RecordingUrlOpener>();
    // The opener is installed after the cell was configured, so the cell must look it up when
    // tapped, not when built.
    testContext.context().install<UrlOpener>(opener);
    EXPECT_TRUE(cell.handleTap("phoneButton"));
    // The button shows the number as stored, but dialling drops spaces, brackets and dashes and
    // keeps a single plus: "+44 (20) 7946-0000" becomes +442079460000.
    EXPECT_EQ(opener->openedURLs(), std::vector<std::string>{"telprompt://+442079460000"});

    cell.centerPhoneButtonAndHideMapButton();
    // The row is built after the mode change, so its content reflects the hidden link. The cell
    // also has to stop accepting taps for that id, which the last check covers.
    TableRow row = cell.row();
    const auto& content = std::get<CustomTableViewCell>(row.cell).content;
    bool hasMapLink = false;
    for (const auto& element : content) {
        hasMapLink = hasMapLink || findElement(element, "mapAndDirectionsButton") != nullptr;
    }
    EXPECT_FALSE(hasMapLink);
    EXPECT_FALSE(cell.handleTap("mapAndDirectionsButton"));
}

}  // namespace
}  // namespace ost::test
