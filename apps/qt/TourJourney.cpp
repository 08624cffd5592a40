#include "TourJourney.h"

#include "platform/LocationServices.h"
#include "platform/SimulatedLocationServices.h"

namespace ost {

namespace {

// A screen counts only while nothing covers it: with a presented screen, an alert or the open side
// menu over it the test fails. A step that closes something therefore waits until it is really
// gone.
bool showsScreen(const UiState& state, const std::string& name) {
    return state.screen && state.screen->screen == name && state.presented.empty() &&
           !(state.sideMenu && state.sideMenu->open);
}

bool presentsScreen(const UiState& state, const std::string& name) {
    if (state.presented.empty()) {
        return false;
    }
    // Only the topmost presentation is looked at. Content of another kind gives null here, so a
    // screen with an alert over it does not count as presented.
    const auto* screen = std::get_if<ScreenState>(&state.presented.back().content);
    return screen != nullptr && screen->screen == name;
}

// Any alert on top will do, whatever its text. Two steps in a row that both wait for an alert
// could not be told apart, so another screen has to come between them.
bool showsAlert(const UiState& state) {
    return state.alertOnTop() != nullptr;
}

bool menuOpen(const UiState& state) {
    return state.sideMenu && state.sideMenu->open && state.presented.empty();
}

// The left texts of the two-label rows of the screen's table ("Extra Towels (2)", ...).
std::vector<std::string> twoLabelRows(const UiState& state) {
    std::vector<std::string> texts;
    const UiElement* element = state.screen ? findElement(state.screen->body, "tableView") : nullptr;
    if (element == nullptr || element->as<Table>() == nullptr) {
        return texts;
    }
    for (const auto& section : element->as<Table>()->sections) {
        for (const auto& row : section.rows) {
            // Rows with other cell kinds are skipped, so a place in the result is not the row's
            // place in the table. Without a screen or a table the result is empty.
            if (const auto* cell = std::get_if<OSTTwoLabelAndSeparatorTableViewCell>(&row.cell)) {
                texts.push_back(cell->leftText);
            }
        }
    }
    return texts;
}

bool searchBarShows(const UiState& state, const std::string& text) {
    const UiElement* element = state.screen ? findElement(state.screen->body, "searchBar") : nullptr;
    return element != nullptr && element->as<SearchBar>() != nullptr &&
           element->as<SearchBar>()->text == text;
}

std::function<bool(const UiState&)> signInFieldsHold(std::string username, std::string password) {
    // The lambda owns its strings, because the step keeps the test long after this call has
    // returned. Both fields have to match, so a half-typed form does not end the step.
    return [username = std::move(username), password = std::move(password)](const UiState& s) {
        if (!showsScreen(s, "OSTLoginTableViewController")) {
            return false;
        }
        const auto* user = findElement(s.screen->body, "usernameTextField");
        const auto* secret = findElement(s.screen->body, "passwordTextField");
        return user != nullptr && secret != nullptr && user->as<TextField>()->text == username &&
               secret->as<TextField>()->text == password;
    };
}

// Fills in the four members that nearly every step needs. The few steps that type on the keyboard
// or prepare the device set keys or device on the result afterwards.
TourStep step(std::string name, std::vector<UiEvent> events, std::function<bool(const UiState&)> shown,
              std::string waitingFor) {
    return TourStep{std::move(name), std::move(events), std::move(shown), std::move(waitingFor)};
}

}  // namespace

std::vector<TourStep> TourJourney::steps() {
    const UiEvent openMenu = UiEvent::openMenu();
    const UiEvent close = UiEvent::tapBarButton("closeButton");
    const UiEvent reservationsRow = UiEvent::selectRow("", IndexPath{0, 1});
    const UiEvent accountRow = UiEvent::selectRow("", IndexPath{0, 2});
    const UiEvent settingsRow = UiEvent::selectRow("", IndexPath{0, 3});
    const UiEvent logoutRow = UiEvent::selectRow("", IndexPath{0, 4});

    std::vector<TourStep> steps;
    steps.push_back(step(
        "signin", {}, [](const UiState& s) { return showsScreen(s, "OSTLoginTableViewController"); },
        "the sign-in screen"));
    // Signed in by keyboard alone: Tab to each field, type, and Return from the password.
    TourStep filled = step("signin-filled", {}, signInFieldsHold("liora.castellan", "harbour-lights"),
                           "the typed member number and password in the sign-in fields");
    filled.keys = {"<Tab>", "liora.castellan", "<Tab>", "harbour-lights"};
    steps.push_back(std::move(filled));
    // The member's first stay due in today: My Stay with the check-in prompt over it.
    TourStep signedIn = step(
        "check-in", {}, [](const UiState& s) { return presentsScreen(s, "OSTCheckInViewController"); },
        "the check-in screen");
    signedIn.keys = {"<Return>"};
    steps.push_back(std::move(signedIn));
    steps.push_back(step("check-in-confirm", {UiEvent::tap("checkInNowButton")}, showsAlert,
                         "the room confirmation alert"));
    steps.push_back(step(
        "room-key", {UiEvent::chooseAlertAction("Yes")},
        [](const UiState& s) { return presentsScreen(s, "OSTCheckInConfirmationViewController"); },
        "the room key"));
    steps.push_back(step(
        "hotel-location", {UiEvent::selectRow("", IndexPath{0, 3})},
        [](const UiState& s) { return presentsScreen(s, "OSTHotelLocationViewController"); },
        "the hotel's location"));
    steps.push_back(step(
        "my-stay", {UiEvent::tapBarButton("backButton"), close},
        [](const UiState& s) { return showsScreen(s, "OSTMyStayViewController"); }, "My Stay"));
    // Its details button sits on the frosted panel over the hotel's dark picture.
    steps.back().contrastOf = "reservationDetailsButton";
    // Valet and transportation, from My Stay and back to it.
    {
        const IndexPath valetInputRow{0, 1};
        auto valetShowsTicket = [](const UiState& s) {
            if (!presentsScreen(s, "OSTValetServiceTableViewController")) {
                return false;
            }
            const auto* label =
                findElement(std::get<ScreenState>(s.presented.back().content).body, "ticketNumberLabel");
            return label != nullptr && label->as<Label>() != nullptr && label->as<Label>()->text == "A-0917";
        };
        auto showsRideTime = [](const UiState& s) {
            if (!presentsScreen(s, "OSTTransportationViewController")) {
                return false;
            }
            const auto* button =
                findElement(std::get<ScreenState>(s.presented.back().content).body, "uberButton");
            return button != nullptr && button->as<Button>() != nullptr &&
                   button->as<Button>()->title.rfind("IN ", 0) == 0;
        };
        auto stackDepth = [](const UiState& s) {
            const auto* screen =
                s.presented.empty() ? nullptr : std::get_if<ScreenState>(&s.presented.back().content);
            return screen != nullptr ? screen->stack.size() : 0U;
        };
        steps.push_back(step(
            "valet", {UiEvent::selectRow("collectionView", IndexPath{0, 3})},
            [](const UiState& s) { return presentsScreen(s, "OSTValetServiceTableViewController"); },
            "the valet screen"));
        steps.push_back(step("valet-ticket-saved",
                             {UiEvent::typeText("ticketNumberTextField", "A-0917", valetInputRow),
                              UiEvent::tap("topButton", valetInputRow)},
                             valetShowsTicket, "the saved valet ticket"));
        steps.push_back(step("valet-confirm", {UiEvent::tap("topButton", valetInputRow)}, showsAlert,
                             "the car pickup confirmation"));
        steps.push_back(step(
            "valet-success", {UiEvent::chooseAlertAction("Confirm")},
            [](const UiState& s) { return presentsScreen(s, "OSTValetServiceSuccessViewController"); },
            "the valet success screen"));
        steps.push_back(step(
            "valet-done", {UiEvent::tap("doneButton")},
            [](const UiState& s) { return showsScreen(s, "OSTMyStayViewController"); }, "My Stay"));
        TourStep transportation =
            step("transportation", {UiEvent::selectRow("collectionView", IndexPath{0, 2})}, showsRideTime,
                 "the transportation page with a ride time");
        transportation.device = [] {
            // A street from the Harbourline Grand, so the page can show how soon a car is there.
            auto& location = LocationServices::shared();
            if (auto* simulated = dynamic_cast<SimulatedLocationServices*>(&location)) {
                simulated->setAuthorizationStatus(LocationAuthorizationStatus::authorizedWhenInUse);
                simulated->setLocation(Coordinate{36.9650, -122.0260});
            }
        };
        steps.push_back(std::move(transportation));
        steps.push_back(step(
            "transportation-taxi", {UiEvent::followLink("webView", "filename:taxi")},
            [stackDepth](const UiState& s) { return stackDepth(s) == 2; }, "the taxi page"));
        steps.push_back(step(
            "ride-list", {UiEvent::tapBarButton("backButton"), UiEvent::tap("uberButton")},
            [](const UiState& s) { return presentsScreen(s, "OSTUberViewController") && !s.progressHUD; },
            "the ride list"));
        steps.push_back(step(
            "transportation-closed", {UiEvent::tapBarButton("backButton"), close},
            [](const UiState& s) { return showsScreen(s, "OSTMyStayViewController"); }, "My Stay"));
    }
    // Items to the room: the catalogue, one category, a search, the item ordered, and "My Requests"
    // listing it; then My Stay again through the side menu.
    {
        auto showsCatalogue = [](const UiState& s) { return showsScreen(s, "OSTRequestItemViewController"); };
        steps.push_back(step("request-catalogue", {UiEvent::selectRow("collectionView", IndexPath{0, 0})},
                             showsCatalogue, "the request-an-item screen"));
        steps.push_back(step(
            "request-category",
            {UiEvent::pickSegment("segmentControl", 1), UiEvent::selectRow("tableView", IndexPath{0, 0})},
            [](const UiState& s) { return showsScreen(s, "OSTCategoryItemsTableViewController"); },
            "the items of a category"));
        steps.push_back(step(
            "request-search",
            {UiEvent::tapBarButton("backButton"), UiEvent::tap("searchBar"),
             UiEvent::typeText("searchBar", "towel")},
            [showsCatalogue](const UiState& s) { return showsCatalogue(s) && searchBarShows(s, "towel"); },
            "the search results"));
        steps.push_back(step(
            "request-item", {UiEvent::selectRow("tableView", IndexPath{0, 0})},
            [](const UiState& s) { return presentsScreen(s, "OSTRequestItemDetailViewController"); },
            "the item detail"));
        steps.push_back(step("request-thank-you",
                             {UiEvent::step("quantityStepper", 1),
                              UiEvent::typeText("specialInstructionsTextView", "Before 9 pm, please"),
                              UiEvent::tap("requestButton")},
                             showsAlert, "the thank-you alert"));
        steps.push_back(step("request-more", {UiEvent::chooseAlertAction("More requests")}, showsCatalogue,
                             "a fresh request-an-item screen"));
        steps.push_back(step(
            "my-requests", {UiEvent::selectRow("myRequestsButton", IndexPath{0, 0})},
            [](const UiState& s) {
                auto rows = twoLabelRows(s);
                return showsScreen(s, "OSTMyRequestsTableViewController") && !rows.empty() &&
                       rows.front() == "Extra Towels (2)";
            },
            "the ordered towels in My Requests"));
        steps.push_back(step(
            "my-stay-again", {openMenu, UiEvent::selectRow("", IndexPath{0, 0})},
            [](const UiState& s) { return showsScreen(s, "OSTMyStayViewController"); }, "My Stay"));
    }
    steps.push_back(step("contact-hotel", {UiEvent::selectRow("collectionView", IndexPath{0, 5})}, showsAlert,
                         "the contact sheet"));
    steps.push_back(
        step("side-menu", {UiEvent::chooseAlertAction("Cancel"), openMenu}, menuOpen, "the side menu"));
    steps.push_back(step(
        "my-account", {accountRow},
        [](const UiState& s) { return showsScreen(s, "OSTMyAccountViewController"); },
        "the account summary"));
    // The list first offers the next stay that can check in.
    steps.push_back(step(
        "next-check-in", {openMenu, reservationsRow},
        [](const UiState& s) { return presentsScreen(s, "OSTCheckInViewController"); },
        "the next stay's check-in"));
    steps.push_back(step(
        "reservations", {close, openMenu, reservationsRow},
        [](const UiState& s) { return showsScreen(s, "OSTReservationsTableViewController"); },
        "the reservation list"));
    // The end of a stay: the folio of the stay due out, then its check-out at a later time with
    // luggage help and a taxi, ending on the reservation list again.
    steps.push_back(step(
        "due-out-stay", {UiEvent::tap("viewMyStayButton", IndexPath{0, 0})},
        [](const UiState& s) { return showsScreen(s, "OSTMyStayViewController"); },
        "My Stay of the stay due out"));
    steps.push_back(step(
        "room-charges", {UiEvent::selectRow("collectionView", IndexPath{0, 6})},
        [](const UiState& s) { return presentsScreen(s, "OSTRoomChargesTableViewController"); },
        "the room charges"));
    steps.push_back(step(
        "check-out", {close, UiEvent::tapBarButton("checkOutButton")},
        [](const UiState& s) { return presentsScreen(s, "OSTCheckOutTableViewController"); },
        "the check-out options"));
    steps.push_back(step(
        "check-out-time",
        {UiEvent::tap("cellSelectedButton", IndexPath{0, 0}),
         UiEvent::tap("cellSelectedButton", IndexPath{0, 1}), UiEvent::tap("button", IndexPath{0, 2})},
        [](const UiState& s) { return presentsScreen(s, "OSTCheckOutTimeViewController"); },
        "the check-out times"));
    steps.push_back(step(
        "check-out-more-times", {UiEvent::tap("showMoreTimesButton")},
        [](const UiState& s) { return presentsScreen(s, "OSTCheckOutShowMoreTimesViewController"); },
        "the picker of every check-out time"));
    steps.push_back(step("check-out-prompt",
                         {UiEvent::pickRow("timePicker", 4), UiEvent::tap("selectTimeButton")}, showsAlert,
                         "the check-out prompt"));
    steps.push_back(step(
        "check-out-luggage", {UiEvent::chooseAlertAction("Confirm")},
        [](const UiState& s) { return presentsScreen(s, "OSTLuggageAssistanceTableViewController"); },
        "the luggage step of the check-out"));
    steps.push_back(step(
        "check-out-taxi",
        {UiEvent::typeText("specialInstructionsTextView", "Two bags and a stroller"),
         UiEvent::tap("button", IndexPath{0, 2}), UiEvent::chooseAlertAction("Confirm")},
        [](const UiState& s) { return presentsScreen(s, "OSTTaxiPickupTimeViewController"); },
        "the taxi pick-up times"));
    steps.push_back(step("check-out-taxi-prompt",
                         {UiEvent::pickRow("timePicker", 2), UiEvent::tap("selectTimeButton")}, showsAlert,
                         "the taxi prompt"));
    steps.push_back(step(
        "check-out-confirmation", {UiEvent::chooseAlertAction("Request")},
        [](const UiState& s) { return presentsScreen(s, "OSTCheckOutConfirmationViewController"); },
        "the check-out confirmation with its taxi"));
    steps.push_back(step(
        "checked-out", {UiEvent::tap("doneButton")},
        [](const UiState& s) { return showsScreen(s, "OSTReservationsTableViewController"); },
        "the reservation list after the check-out"));
    steps.push_back(step(
        "app-settings", {openMenu, settingsRow},
        [](const UiState& s) { return showsScreen(s, "OSTAppSettingsTableViewController"); },
        "the app settings"));
    // Settings: one information page, then back to the switches.
    steps.push_back(step(
        "about-the-app", {UiEvent::selectRow("", IndexPath{2, 0})},
        [](const UiState& s) { return showsScreen(s, "OSTAboutWebViewController"); }, "the About page"));
    steps.push_back(step(
        "app-settings-again", {UiEvent::tapBarButton("backButton")},
        [](const UiState& s) { return showsScreen(s, "OSTAppSettingsTableViewController"); },
        "the app settings"));
    steps.push_back(step(
        "signed-out", {openMenu, logoutRow},
        [](const UiState& s) { return showsScreen(s, "OSTLoginTableViewController"); },
        "the sign-in screen"));
    return steps;
}

}  // namespace ost
