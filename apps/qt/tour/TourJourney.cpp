#include "TourJourney.h"

#include <algorithm>
#include <memory>
#include <optional>

#include "core/OSTAppStateManager.h"
#include "model/OSTLocalization.h"
#include "platform/LocationServices.h"
#include "platform/SimulatedLocationServices.h"

namespace ost {

namespace {

bool showsScreen(const UiState& state, const std::string& name) {
    return state.screen && state.screen->screen == name && state.presented.empty() &&
           !(state.sideMenu && state.sideMenu->open);
}

bool presentsScreen(const UiState& state, const std::string& name) {
    if (state.presented.empty()) {
        return false;
    }
    const auto* screen = std::get_if<ScreenState>(&state.presented.back().content);
    return screen != nullptr && screen->screen == name;
}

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

TourStep step(std::string name, std::vector<UiEvent> events, std::function<bool(const UiState&)> shown,
              std::string waitingFor) {
    return TourStep{std::move(name), std::move(events), std::move(shown), std::move(waitingFor)};
}

std::function<bool(const UiState&)> shows(std::string screen) {
    return [screen = std::move(screen)](const UiState& s) { return showsScreen(s, screen); };
}

std::function<bool(const UiState&)> presents(std::string screen) {
    return [screen = std::move(screen)](const UiState& s) { return presentsScreen(s, screen); };
}

// The current stay's status as the app holds it, for a step that pictures what the app shows for
// another one (a check-in answered before the room is ready).
void setCurrentStayStatus(const std::string& status) {
    auto& state = OSTAppStateManager::shared();
    if (auto stay = state.currentReservation()) {
        stay->status = status;
        state.setCurrentReservation(std::move(stay));
    }
}

const UiEvent kOpenMenu = UiEvent::openMenu();
const UiEvent kClose = UiEvent::tapBarButton("closeButton");
const UiEvent kBack = UiEvent::tapBarButton("backButton");
const UiEvent kReservationsRow = UiEvent::selectRow("", IndexPath{0, 1});
const UiEvent kAccountRow = UiEvent::selectRow("", IndexPath{0, 2});
const UiEvent kSettingsRow = UiEvent::selectRow("", IndexPath{0, 3});
const UiEvent kLogoutRow = UiEvent::selectRow("", IndexPath{0, 4});

void append(std::vector<TourStep>& steps, std::vector<TourStep> more) {
    for (TourStep& one : more) {
        steps.push_back(std::move(one));
    }
}

// Signed in by keyboard alone as the demo member; her first stay due in today opens on the check-in
// prompt, where she looks at other rooms, reads about one and takes it.
std::vector<TourStep> signInAndCheckIn() {
    std::vector<TourStep> steps;
    steps.push_back(step("signin", {}, shows("OSTLoginTableViewController"), "the sign-in screen"));
    // Tab to each field, type, and Return from the password.
    TourStep filled = step("signin-filled", {}, signInFieldsHold("liora.castellan", "harbour-lights"),
                           "the typed member number and password in the sign-in fields");
    filled.keys = {"<Tab>", "liora.castellan", "<Tab>", "harbour-lights"};
    steps.push_back(std::move(filled));
    TourStep signedIn = step("check-in", {}, presents("OSTCheckInViewController"), "the check-in screen");
    signedIn.keys = {"<Return>"};
    steps.push_back(std::move(signedIn));
    steps.push_back(step("room-search", {UiEvent::tap("viewOtherRoomsButton")},
                         presents("OSTCheckInRoomSearchViewController"), "the room search"));
    steps.push_back(step("room-results",
                         {UiEvent::selectRow("", IndexPath{0, 4}), UiEvent::selectRow("", IndexPath{0, 2}),
                          UiEvent::tap("searchButton")},
                         presents("OSTCheckInRoomResultsViewController"), "the rooms found"));
    steps.push_back(step("room-selection", {UiEvent::selectRow("", IndexPath{0, 0})},
                         presents("OSTRoomSelectionViewController"), "the chosen room"));
    steps.push_back(step("room-description", {UiEvent::tap("readMoreButton", IndexPath{0, 0})},
                         presents("OSTRoomDescriptionViewController"), "the room's description"));
    steps.push_back(step("check-in-confirm", {kBack, UiEvent::tap("confirmRoomButton")}, showsAlert,
                         "the room confirmation alert"));
    steps.push_back(step("room-key", {UiEvent::chooseAlertAction("alert.yes")},
                         presents("OSTCheckInConfirmationViewController"), "the room key"));
    steps.push_back(step("hotel-location", {UiEvent::selectRow("", IndexPath{0, 3})},
                         presents("OSTHotelLocationViewController"), "the hotel's location"));
    steps.push_back(step("my-stay", {kBack, kClose}, shows("OSTMyStayViewController"), "My Stay"));
    // On a small phone, scrolled a notch: the light band of the stay's details passes under the
    // clear bar, whose white items must stay readable over it.
    TourStep small = step("my-stay-small-scrolled", {}, shows("OSTMyStayViewController"), "My Stay");
    small.windowSize = TourStep::WindowSize{360, 640};
    small.wheelNotches = 1;
    steps.push_back(std::move(small));
    return steps;
}

// The current stay's room number as the app holds it (none: no room given yet).
void setCurrentStayRoom(std::optional<std::string> room) {
    auto& state = OSTAppStateManager::shared();
    if (auto stay = state.currentReservation()) {
        stay->roomNumber = std::move(room);
        state.setCurrentReservation(std::move(stay));
    }
}

// The stay added to the calendar from My Stay, the room key as it reads while the room is not ready
// yet, and the stay's details, from which it is shared. The tour hands no file to a calendar program,
// so the app says where it saved the calendar entry.
std::vector<TourStep> stayDetails() {
    std::vector<TourStep> steps;
    steps.push_back(step("calendar-saved", {UiEvent::tap("addToCalendarButton")}, showsAlert,
                         "the message naming the saved calendar file"));
    // In house, but the service has no room for the stay yet: the key says the room is being
    // prepared. The number taken away is given back for the steps after.
    auto room = std::make_shared<std::optional<std::string>>();
    TourStep preparing =
        step("room-key-preparing",
             {UiEvent::chooseAlertAction("alert.ok"), UiEvent::tapBarButton("roomKeyButton")},
             presents("OSTCheckInConfirmationViewController"), "the room key of a room being prepared");
    preparing.device = [room] {
        if (auto stay = OSTAppStateManager::shared().currentReservation()) {
            *room = stay->roomNumber;
        }
        setCurrentStayRoom(std::nullopt);
    };
    steps.push_back(std::move(preparing));
    TourStep withoutRoom = step("room-key-without-room", {kClose, UiEvent::tapBarButton("roomKeyButton")},
                                presents("OSTCheckInConfirmationWithoutRoomViewController"),
                                "the check-in confirmation without a room");
    // As if the service had answered the check-in before a room was ready.
    withoutRoom.device = [] { setCurrentStayStatus("DUE_IN"); };
    steps.push_back(std::move(withoutRoom));
    TourStep details = step("reservation-details", {kClose, UiEvent::tap("reservationDetailsButton")},
                            presents("OSTReservationDetailsViewController"), "the reservation details");
    details.device = [room] {
        setCurrentStayStatus("IN_HOUSE");
        setCurrentStayRoom(*room);
    };
    steps.push_back(std::move(details));
    steps.push_back(
        step("stay-shared", {UiEvent::tap("shareStayButton")}, showsAlert, "the message of the shared stay"));
    return steps;
}

// Valet and transportation, from My Stay and back to it.
std::vector<TourStep> valetAndTransportation() {
    std::vector<TourStep> steps;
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
        // The title counts the minutes once a car's time is known, in whatever language.
        return button != nullptr && button->as<Button>() != nullptr &&
               std::any_of(button->as<Button>()->title.begin(), button->as<Button>()->title.end(),
                           [](char c) { return c >= '0' && c <= '9'; });
    };
    auto stackDepth = [](const UiState& s) {
        const auto* screen =
            s.presented.empty() ? nullptr : std::get_if<ScreenState>(&s.presented.back().content);
        return screen != nullptr ? screen->stack.size() : 0U;
    };
    steps.push_back(step(
        "valet",
        {UiEvent::chooseAlertAction("alert.ok"), kClose,
         UiEvent::selectRow("collectionView", IndexPath{0, 3})},
        [](const UiState& s) { return presentsScreen(s, "OSTValetServiceTableViewController"); },
        "the valet screen"));
    steps.push_back(step("valet-ticket-saved",
                         {UiEvent::typeText("ticketNumberTextField", "A-0917", valetInputRow),
                          UiEvent::tap("topButton", valetInputRow)},
                         valetShowsTicket, "the saved valet ticket"));
    steps.push_back(step("valet-confirm", {UiEvent::tap("topButton", valetInputRow)}, showsAlert,
                         "the car pickup confirmation"));
    steps.push_back(step(
        "valet-success", {UiEvent::chooseAlertAction("alert.confirm")},
        [](const UiState& s) { return presentsScreen(s, "OSTValetServiceSuccessViewController"); },
        "the valet success screen"));
    steps.push_back(step(
        "valet-done", {UiEvent::tap("doneButton")},
        [](const UiState& s) { return showsScreen(s, "OSTMyStayViewController"); }, "My Stay"));
    TourStep transportation = step("transportation", {UiEvent::selectRow("collectionView", IndexPath{0, 2})},
                                   showsRideTime, "the transportation page with a ride time");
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
        "ride-list", {kBack, UiEvent::tap("uberButton")},
        [](const UiState& s) { return presentsScreen(s, "OSTUberViewController") && !s.progressHUD; },
        "the ride list"));
    steps.push_back(step(
        "transportation-closed", {kBack, kClose},
        [](const UiState& s) { return showsScreen(s, "OSTMyStayViewController"); }, "My Stay"));
    return steps;
}

// Items to the room: the catalogue, one category, a search, the item ordered, and "My Requests"
// listing it; then My Stay again through the side menu.
std::vector<TourStep> itemRequests() {
    std::vector<TourStep> steps;
    auto showsCatalogue = [](const UiState& s) { return showsScreen(s, "OSTRequestItemViewController"); };
    steps.push_back(step("request-catalogue", {UiEvent::selectRow("collectionView", IndexPath{0, 0})},
                         showsCatalogue, "the request-an-item screen"));
    steps.push_back(step(
        "request-category",
        {UiEvent::pickSegment("segmentControl", 1), UiEvent::selectRow("tableView", IndexPath{0, 0})},
        [](const UiState& s) { return showsScreen(s, "OSTCategoryItemsTableViewController"); },
        "the items of a category"));
    steps.push_back(step(
        "request-search", {kBack, UiEvent::tap("searchBar"), UiEvent::typeText("searchBar", "towel")},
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
    steps.push_back(step("request-more", {UiEvent::chooseAlertAction("alert.moreRequests")}, showsCatalogue,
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
        "my-stay-again", {kOpenMenu, UiEvent::selectRow("", IndexPath{0, 0})},
        [](const UiState& s) { return showsScreen(s, "OSTMyStayViewController"); }, "My Stay"));
    return steps;
}

// Luggage help asked for from My Stay, with instructions, and its confirmation; Done ends on My Stay.
std::vector<TourStep> luggageAssistance() {
    std::vector<TourStep> steps;
    steps.push_back(step("luggage-assistance", {UiEvent::selectRow("collectionView", IndexPath{0, 7})},
                         presents("OSTLuggageAssistanceTableViewController"), "luggage assistance"));
    steps.push_back(
        step("luggage-confirmation",
             {UiEvent::typeText("specialInstructionsTextView", "Please take the garment bag first"),
              UiEvent::tap("button", IndexPath{0, 2}), UiEvent::chooseAlertAction("alert.confirm")},
             presents("OSTConfirmationTitleMessageDoneViewController"), "the luggage confirmation"));
    steps.push_back(step("contact-hotel",
                         {UiEvent::tap("doneButton"), UiEvent::selectRow("collectionView", IndexPath{0, 5})},
                         showsAlert, "the contact sheet"));
    return steps;
}

// The side menu's own pages: the account, and the reservation list, which first offers the next
// stay that can check in.
std::vector<TourStep> accountAndReservations() {
    std::vector<TourStep> steps;
    steps.push_back(step("side-menu", {UiEvent::chooseAlertAction("alert.cancel"), kOpenMenu}, menuOpen,
                         "the side menu"));
    steps.push_back(
        step("my-account", {kAccountRow}, shows("OSTMyAccountViewController"), "the account summary"));
    steps.push_back(step("next-check-in", {kOpenMenu, kReservationsRow}, presents("OSTCheckInViewController"),
                         "the next stay's check-in"));
    steps.push_back(step("reservations", {kClose, kOpenMenu, kReservationsRow},
                         shows("OSTReservationsTableViewController"), "the reservation list"));
    return steps;
}

// The end of a stay: the folio of the stay due out, then its check-out at a later time with luggage
// help and a taxi, ending on the reservation list again.
std::vector<TourStep> checkOut() {
    std::vector<TourStep> steps;
    steps.push_back(step("due-out-stay", {UiEvent::tap("viewMyStayButton", IndexPath{0, 0})},
                         shows("OSTMyStayViewController"), "My Stay of the stay due out"));
    steps.push_back(step("room-charges", {UiEvent::selectRow("collectionView", IndexPath{0, 6})},
                         presents("OSTRoomChargesTableViewController"), "the room charges"));
    steps.push_back(step("check-out", {kClose, UiEvent::tapBarButton("checkOutButton")},
                         presents("OSTCheckOutTableViewController"), "the check-out options"));
    steps.push_back(
        step("check-out-time",
             {UiEvent::tap("cellSelectedButton", IndexPath{0, 0}),
              UiEvent::tap("cellSelectedButton", IndexPath{0, 1}), UiEvent::tap("button", IndexPath{0, 2})},
             presents("OSTCheckOutTimeViewController"), "the check-out times"));
    steps.push_back(step("check-out-more-times", {UiEvent::tap("showMoreTimesButton")},
                         presents("OSTCheckOutShowMoreTimesViewController"),
                         "the picker of every check-out time"));
    steps.push_back(step("check-out-prompt",
                         {UiEvent::pickRow("timePicker", 4), UiEvent::tap("selectTimeButton")}, showsAlert,
                         "the check-out prompt"));
    steps.push_back(step("check-out-luggage", {UiEvent::chooseAlertAction("alert.confirm")},
                         presents("OSTLuggageAssistanceTableViewController"),
                         "the luggage step of the check-out"));
    steps.push_back(
        step("check-out-taxi",
             {UiEvent::typeText("specialInstructionsTextView", "Two bags and a stroller"),
              UiEvent::tap("button", IndexPath{0, 2}), UiEvent::chooseAlertAction("alert.confirm")},
             presents("OSTTaxiPickupTimeViewController"), "the taxi pick-up times"));
    steps.push_back(step("check-out-taxi-prompt",
                         {UiEvent::pickRow("timePicker", 2), UiEvent::tap("selectTimeButton")}, showsAlert,
                         "the taxi prompt"));
    steps.push_back(step("check-out-confirmation", {UiEvent::chooseAlertAction("alert.request")},
                         presents("OSTCheckOutConfirmationViewController"),
                         "the check-out confirmation with its taxi"));
    steps.push_back(step("checked-out", {UiEvent::tap("doneButton")},
                         shows("OSTReservationsTableViewController"),
                         "the reservation list after the check-out"));
    return steps;
}

// Settings and each information page, then back to the switches.
std::vector<TourStep> settingsPages() {
    std::vector<TourStep> steps;
    steps.push_back(step("app-settings", {kOpenMenu, kSettingsRow},
                         shows("OSTAppSettingsTableViewController"), "the app settings"));
    steps.push_back(step("about-the-app", {UiEvent::selectRow("", IndexPath{2, 0})},
                         shows("OSTAboutWebViewController"), "the About page"));
    steps.push_back(step("terms-and-conditions", {kBack, UiEvent::selectRow("", IndexPath{2, 1})},
                         shows("OSTTermsAndConditionsWebViewController"), "the terms and conditions"));
    steps.push_back(step("privacy-policy", {kBack, UiEvent::selectRow("", IndexPath{2, 2})},
                         shows("OSTPrivacyPolicyWebViewController"), "the privacy policy"));
    steps.push_back(
        step("app-settings-again", {kBack}, shows("OSTAppSettingsTableViewController"), "the app settings"));
    return steps;
}

// Signed out, a guest without an account looks up a reservation instead.
std::vector<TourStep> signOutAndFindReservation() {
    std::vector<TourStep> steps;
    steps.push_back(step("signed-out", {kOpenMenu, kLogoutRow}, shows("OSTLoginTableViewController"),
                         "the sign-in screen"));
    steps.push_back(step("find-reservation", {UiEvent::selectRow("", IndexPath{4, 5})},
                         shows("OSTFindReservationTableViewController"), "the reservation search"));
    return steps;
}

// The short journey: the first steps of the whole one, then the stay's forms and the menu's list.
std::vector<TourStep> briefJourney() {
    std::vector<TourStep> steps = signInAndCheckIn();
    // Up to the room search, which is a form.
    steps.resize(4);
    steps.push_back(step("check-in-confirm", {kBack, UiEvent::tap("checkInNowButton")}, showsAlert,
                         "the room confirmation alert"));
    steps.push_back(step("room-key", {UiEvent::chooseAlertAction("alert.yes")},
                         presents("OSTCheckInConfirmationViewController"), "the room key"));
    steps.push_back(step("my-stay", {kClose}, shows("OSTMyStayViewController"), "My Stay"));
    steps.push_back(step("valet", {UiEvent::selectRow("collectionView", IndexPath{0, 3})},
                         presents("OSTValetServiceTableViewController"), "the valet screen"));
    steps.push_back(step("side-menu", {kClose, kOpenMenu}, menuOpen, "the side menu"));
    steps.push_back(step("next-check-in", {kReservationsRow}, presents("OSTCheckInViewController"),
                         "the next stay's check-in"));
    steps.push_back(step("reservations", {kClose, kOpenMenu, kReservationsRow},
                         shows("OSTReservationsTableViewController"), "the reservation list"));
    return steps;
}

}  // namespace

std::vector<TourStep> TourJourney::briefSteps() {
    return briefJourney();
}

std::vector<TourStep> TourJourney::steps() {
    std::vector<TourStep> steps;
    append(steps, signInAndCheckIn());
    append(steps, stayDetails());
    append(steps, valetAndTransportation());
    append(steps, itemRequests());
    append(steps, luggageAssistance());
    append(steps, accountAndReservations());
    append(steps, checkOut());
    append(steps, settingsPages());
    append(steps, signOutAndFindReservation());
    return steps;
}

}  // namespace ost
