#include <gtest/gtest.h>

#include "app/stay/StayTestSupport.h"
#include "guestservices/OSTValetServiceSuccessViewController.h"
#include "guestservices/OSTValetServiceTableViewController.h"
#include "service/OSTSessionManager.h"
#include "stay/OSTMyStayViewController.h"
#include "ui/NavigationController.h"

namespace ost::test {
namespace {

// Both the text field and the main button are addressed in this row, so saving a number and
// requesting the car go through the same place.
constexpr IndexPath kInputRow{0, 1};
constexpr IndexPath kTicketRow{0, 0};

// The guest in house at the Quayside (valet on, 15 minutes' wait) opens valet from My Stay.
class ValetServiceTest : public StayScreenTest {
  protected:
    // The stay is kept in stay_ as well, so that My Stay is built on the same reservation that is
    // current in the shared state.
    void SetUp() override {
        stay_ = storedStay(Stay::inHouse);
        OSTAppStateManager::shared().setCurrentReservation(stay_);
        OSTAppStateManager::shared().setCurrentProperty(storedHotel(stay_));
    }

    // Builds a new My Stay screen each time, so a second call in one test also gets a new valet
    // screen. A failed ASSERT ends just this helper, not the test that called it.
    void openValetFromMyStay() {
        show(std::make_unique<OSTMyStayViewController>(stay_, storedHotel(stay_), false));
        ASSERT_EQ(dispatch(UiEvent::selectRow("collectionView", {0, 3})), UiEventResult::handled);
        // Work posted by the row selection has to run before the top screen is read.
        drainQueues();
        ASSERT_EQ(topScreenName(), "OSTValetServiceTableViewController");
    }

    void closeValet() {
        ASSERT_EQ(dispatch(UiEvent::tapBarButton("closeButton")), UiEventResult::handled);
        drainQueues();
        ASSERT_TRUE(presentedScreenNames().empty());
    }

    // Walks the modals from the last presented to the first and skips those that hold something
    // other than a screen. With no modal screen it falls back to the root, and to an empty name if
    // there is no root either.
    std::string topScreenName() {
        UiState state = snapshot();
        for (auto it = state.presented.rbegin(); it != state.presented.rend(); ++it) {
            if (const auto* screen = std::get_if<ScreenState>(&it->content)) {
                return screen->screen;
            }
        }
        return state.screen ? state.screen->screen : "";
    }

    // The shown screen's body and stack: the top modal's.
    std::optional<ScreenState> topScreen() {
        // The result is a copy because the snapshot is local and its screens end with it.
        UiState state = snapshot();
        for (auto it = state.presented.rbegin(); it != state.presented.rend(); ++it) {
            if (const auto* screen = std::get_if<ScreenState>(&it->content)) {
                return *screen;
            }
        }
        return state.screen;
    }

    std::string labelText(const std::string& id) {
        auto screen = topScreen();
        const UiElement* found = screen ? findElement(screen->body, id) : nullptr;
        return found != nullptr && found->as<Label>() != nullptr ? found->as<Label>()->text : "<none>";
    }

    bool shows(const std::string& id) {
        auto screen = topScreen();
        return screen && findElement(screen->body, id) != nullptr;
    }

    // The title tells the two modes apart: "Save" while a number is being entered, "Request My
    // Car" once one is stored.
    std::string topButtonTitle() {
        auto screen = topScreen();
        const UiElement* found = screen ? findElement(screen->body, "topButton") : nullptr;
        return found != nullptr && found->as<Button>() != nullptr ? found->as<Button>()->title : "<none>";
    }

    // Call this only while the entry is shown, since the same button asks for the car once a
    // ticket is stored. The typed text replaces what the field held: over a pre-filled "A12",
    // typing "B 77 " stores "B 77 ".
    void saveTicket(const std::string& text) {
        ASSERT_EQ(dispatch(UiEvent::typeText("ticketNumberTextField", text, kInputRow)),
                  UiEventResult::handled);
        ASSERT_EQ(dispatch(UiEvent::tap("topButton", kInputRow)), UiEventResult::handled);
    }

    // Gives null when the map was never written, which differs from the empty object left after
    // saving an empty field.
    nlohmann::json storedTickets() {
        return context().preferences().objectForKey(OST_VALET_SERVICE_TICKET_NUMBER_HASHES).value_or(nullptr);
    }

    // A status below 300 gets a success body, any other an error body. Calling it again changes
    // the answer, as the loop over 403 and 500 needs.
    void scriptValetAnswer(int status) {
        TestHttpServer& server = useScriptedServer();
        server.on("POST", "/v1/properties/QSD01/valet_requests",
                  TestHttpServer::Response{status,
                                           status < 300 ? R"({"status":"REQUESTED"})" : R"({"error":"x"})"});
    }

    // Counts on the path scripted above, so the two must be changed together.
    std::size_t valetRequestsSent() {
        return useScriptedServer().requestsTo("POST", "/v1/properties/QSD01/valet_requests").size();
    }

    OSTReservation stay_;
};

TEST_F(ValetServiceTest, WithoutATicketItAsksForTheNumber) {
    openValetFromMyStay();
    // Valet must be a single modal, not one stacked on another.
    EXPECT_EQ(snapshot().presented.size(), 1U);
    expectMatchesGoldenText(screenText(), "app/guestservices/valet_entry.txt");
}

TEST_F(ValetServiceTest, ASavedTicketIsKeptForTheReservationAndShownAgain) {
    openValetFromMyStay();
    saveTicket("A12");
    // The map is keyed by reservation id, here that of the in-house stay.
    EXPECT_EQ(storedTickets(), (nlohmann::json{{"N-5502", "A12"}}));
    EXPECT_EQ(labelText("headerLabel"), "Valet ticket number");
    EXPECT_EQ(labelText("ticketNumberLabel"), "A12");
    EXPECT_EQ(labelText("subheaderLabel"), "Request your car and have it\nready in about 15 minutes.");
    EXPECT_EQ(topButtonTitle(), "Request My Car");
    EXPECT_FALSE(shows("ticketNumberTextField"));
    EXPECT_TRUE(shows("editTicketNumberButton"));

    // Reopening creates a new controller, so the ticket shown now has to come from the preferences
    // and not from the state of the old screen.
    closeValet();
    openValetFromMyStay();
    expectMatchesGoldenText(screenText(), "app/guestservices/valet_ticket_saved.txt");
}

TEST_F(ValetServiceTest, SavingAnEmptyFieldStaysOnTheEntry) {
    openValetFromMyStay();
    saveTicket("");
    // An empty entry still writes the map, but without a key for the reservation.
    EXPECT_EQ(storedTickets(), nlohmann::json::object());
    EXPECT_EQ(labelText("headerLabel"), "Enter your valet ticket number.");
    EXPECT_EQ(topButtonTitle(), "Save");
}

TEST_F(ValetServiceTest, EditingChangesOrRemovesOnlyThisReservationsTicket) {
    // N-5501 stands for another reservation, whose ticket must survive both the change and the
    // removal below.
    context().preferences().setObject(OST_VALET_SERVICE_TICKET_NUMBER_HASHES,
                                      {{"N-5501", "OTHER-7"}, {"N-5502", "A12"}});
    openValetFromMyStay();
    ASSERT_EQ(dispatch(UiEvent::tap("editTicketNumberButton", kTicketRow)), UiEventResult::handled);
    EXPECT_EQ(labelText("headerLabel"), "Enter your valet ticket number.");
    EXPECT_EQ(labelText("ticketNumberLabel"), "");
    EXPECT_EQ(topButtonTitle(), "Save");
    // The copy is held in a local because field points into its body.
    auto screen = topScreen();
    const UiElement* field = findElement(screen->body, "ticketNumberTextField");
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->as<TextField>()->text, "A12");  // pre-filled, to be changed

    saveTicket("B 77 ");  // kept exactly as typed
    EXPECT_EQ(storedTickets(), (nlohmann::json{{"N-5501", "OTHER-7"}, {"N-5502", "B 77 "}}));
    EXPECT_EQ(labelText("ticketNumberLabel"), "B 77 ");

    // Saving an empty field over a stored ticket erases the key instead of storing an empty
    // string.
    ASSERT_EQ(dispatch(UiEvent::tap("editTicketNumberButton", kTicketRow)), UiEventResult::handled);
    saveTicket("");
    EXPECT_EQ(storedTickets(), (nlohmann::json{{"N-5501", "OTHER-7"}}));
    EXPECT_EQ(labelText("headerLabel"), "Enter your valet ticket number.");
    EXPECT_EQ(topButtonTitle(), "Save");
}

TEST_F(ValetServiceTest, TheTicketMapIsWrittenToDiskAtOnceAndEmptiedAtSignIn) {
    openValetFromMyStay();
    saveTicket("A12");
    // The file is read right after the save with no wait between, so a write put off until later
    // would fail here.
    std::ifstream file(context().preferences().file());
    auto onDisk = nlohmann::json::parse(file, nullptr, false);
    EXPECT_EQ(onDisk[OST_VALET_SERVICE_TICKET_NUMBER_HASHES], (nlohmann::json{{"N-5502", "A12"}}));
    closeValet();

    // Valet is reopened for the same stay, so the return of the entry screen shows that the new
    // session emptied the map.
    OSTSession session;
    session.sessionId = "fresh-session";
    OSTSessionManager::shared().setupDataForSession(session, "veyra");
    openValetFromMyStay();
    EXPECT_EQ(labelText("headerLabel"), "Enter your valet ticket number.");
    EXPECT_EQ(topButtonTitle(), "Save");
}

TEST_F(ValetServiceTest, CancelInTheConfirmationSendsNothing) {
    // The server would accept a request, so one sent by mistake would be recorded and counted.
    scriptValetAnswer(201);
    context().preferences().setObject(OST_VALET_SERVICE_TICKET_NUMBER_HASHES, {{"N-5502", "A12"}});
    openValetFromMyStay();
    ASSERT_EQ(dispatch(UiEvent::tap("topButton", kInputRow)), UiEventResult::handled);
    auto alert = alertOnTop();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->title, "Please confirm your request for car pickup.");
    EXPECT_EQ(alert->message, "");
    ASSERT_EQ(alert->actions.size(), 2U);
    EXPECT_EQ(alert->actions[0].title, "Cancel");
    EXPECT_EQ(alert->actions[0].style, AlertActionStyle::cancel);
    EXPECT_EQ(alert->actions[1].title, "Confirm");
    ASSERT_EQ(dispatch(UiEvent::chooseAlertAction("Cancel")), UiEventResult::handled);
    // Gives a request that was wrongly started time to arrive; without it a count of zero could
    // just mean "not yet".
    settle();
    EXPECT_EQ(valetRequestsSent(), 0U);
    EXPECT_EQ(topScreenName(), "OSTValetServiceTableViewController");
}

TEST_F(ValetServiceTest, AConfirmedRequestReplacesTheStackWithTheSuccessScreen) {
    scriptValetAnswer(201);
    context().preferences().setObject(OST_VALET_SERVICE_TICKET_NUMBER_HASHES, {{"N-5502", "A12"}});
    openValetFromMyStay();
    ASSERT_EQ(dispatch(UiEvent::tap("topButton", kInputRow)), UiEventResult::handled);
    ASSERT_EQ(dispatch(UiEvent::chooseAlertAction("Confirm")), UiEventResult::handled);
    // Has to be read before the service calls finish, while the request is still under way.
    EXPECT_TRUE(snapshot().progressHUD);
    finishServiceCalls();

    auto requests = useScriptedServer().requestsTo("POST", "/v1/properties/QSD01/valet_requests");
    ASSERT_EQ(requests.size(), 1U);
    EXPECT_EQ(requests[0].json()["valet_number"], "A12");
    auto screen = topScreen();
    ASSERT_TRUE(screen);
    // The success screen is alone on the stack, so there is no way back to the ticket.
    EXPECT_EQ(screen->stack, std::vector<std::string>{"OSTValetServiceSuccessViewController"});
    expectMatchesGoldenText(screenText(), "app/guestservices/valet_success.txt");
    // The request does not use up the ticket.
    EXPECT_EQ(storedTickets(), (nlohmann::json{{"N-5502", "A12"}}));

    // Done closes the whole modal and uncovers My Stay.
    ASSERT_EQ(dispatch(UiEvent::tap("doneButton")), UiEventResult::handled);
    drainQueues();
    EXPECT_TRUE(presentedScreenNames().empty());
    EXPECT_EQ(rootScreenName(), "OSTMyStayViewController");

    // With the ticket still stored, valet opens ready for another request.
    openValetFromMyStay();
    EXPECT_EQ(topButtonTitle(), "Request My Car");
}

TEST_F(ValetServiceTest, ARefusedRequestExplainsAndLeavesTheValetScreenAsItWas) {
    // A refusal by the service and a server error must look the same to the guest.
    for (int status : {403, 500}) {
        SCOPED_TRACE(status);
        scriptValetAnswer(status);
        // Written anew in each round so that both start from the same map.
        context().preferences().setObject(OST_VALET_SERVICE_TICKET_NUMBER_HASHES, {{"N-5502", "A12"}});
        openValetFromMyStay();
        ASSERT_EQ(dispatch(UiEvent::tap("topButton", kInputRow)), UiEventResult::handled);
        ASSERT_EQ(dispatch(UiEvent::chooseAlertAction("Confirm")), UiEventResult::handled);
        finishServiceCalls();
        auto alert = alertOnTop();
        ASSERT_TRUE(alert);
        EXPECT_EQ(alert->title, "Unable to request your car");
        EXPECT_EQ(alert->message, "Please look for the valet out front to help retrieve your vehicle.");
        ASSERT_EQ(alert->actions.size(), 1U);
        EXPECT_EQ(alert->actions[0].title, "OK");
        ASSERT_EQ(dispatch(UiEvent::chooseAlertAction("OK")), UiEventResult::handled);
        drainQueues();
        EXPECT_EQ(topScreenName(), "OSTValetServiceTableViewController");
        EXPECT_EQ(labelText("ticketNumberLabel"), "A12");
        EXPECT_EQ(topButtonTitle(), "Request My Car");
        EXPECT_EQ(storedTickets(), (nlohmann::json{{"N-5502", "A12"}}));
        // The next round opens valet again and expects to start with no modal left.
        closeValet();
    }
}

TEST_F(ValetServiceTest, UnreachableTheRequestFailsWithTheSameAlert) {
    context().preferences().setObject(OST_VALET_SERVICE_TICKET_NUMBER_HASHES, {{"N-5502", "A12"}});
    useUnreachableService();
    openValetFromMyStay();
    ASSERT_EQ(dispatch(UiEvent::tap("topButton", kInputRow)), UiEventResult::handled);
    ASSERT_EQ(dispatch(UiEvent::chooseAlertAction("Confirm")), UiEventResult::handled);
    finishServiceCalls();
    auto alert = alertOnTop();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->title, "Unable to request your car");
    EXPECT_EQ(alert->message, "Please look for the valet out front to help retrieve your vehicle.");
}

// Offline the stand never heard of the request, and the alert says so.
TEST_F(ValetServiceTest, OfflineTheAlertSaysTheStandDidNotGetTheRequest) {
    context().preferences().setObject(OST_VALET_SERVICE_TICKET_NUMBER_HASHES, {{"N-5502", "A12"}});
    openValetFromMyStay();
    goOffline();
    ASSERT_EQ(dispatch(UiEvent::tap("topButton", kInputRow)), UiEventResult::handled);
    ASSERT_EQ(dispatch(UiEvent::chooseAlertAction("alert.confirm")), UiEventResult::handled);
    finishServiceCalls();
    auto alert = alertOnTop();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->title, "Unable to request your car");
    EXPECT_EQ(alert->message,
              "You're not connected to the internet, so the valet stand did not get your request. Please "
              "look for the valet out front to help retrieve your vehicle.");
}

}  // namespace
}  // namespace ost::test
