#include "OSTMyStayViewController.h"

#include <fmt/format.h>

#include "OSTMyStayOptionsViewController.h"
#include "checkin/OSTCheckInConfirmationViewController.h"
#include "checkin/OSTCheckInConfirmationWithoutRoomViewController.h"
#include "checkin/OSTCheckInViewController.h"
#include "checkout/OSTCheckOutTableViewController.h"
#include "checkout/OSTCheckOutUtility.h"
#include "core/OSTAppStateManager.h"
#include "export/OSTStayExportAction.h"
#include "model/OSTDateAdditions.h"
#include "model/OSTLocalization.h"
#include "reservations/OSTReservationDetailsViewController.h"
#include "ui/BarButtonItem.h"
#include "ui/NavigationController.h"

namespace ost {

namespace {

constexpr std::string_view kBackgroundImage = "HotelBackground";
constexpr std::string_view kDetailsPanelId = "reservationDetailsVisualEffectView";
constexpr std::string_view kDetailsButtonTitle = ost_catalogued("Reservation Details");
constexpr std::string_view kDetailsButtonImage = "SmallArrow-Right";
constexpr std::string_view kHotelNameLabelId = "stayHotelNameLabel";
constexpr std::string_view kStayDatesLabelId = "stayDatesLabel";
constexpr std::string_view kCalendarButtonTitle = ost_catalogued("Calendar");
constexpr std::string_view kBookedCheckOutLabelId = "bookedCheckOutLabel";
constexpr std::string_view kBookedTaxiLabelId = "bookedTaxiLabel";

Label bandLine(std::string text) {
    Label line{std::move(text)};
    line.font = Font{"HelveticaNeue", 14};
    line.numberOfLines = 0;
    return line;
}

// The hotel and the nights of the stay, so the hub says whose stay it opens.
std::vector<UiElement> stayNameAndDates() {
    const auto& state = OSTAppStateManager::shared();
    std::vector<UiElement> lines;
    if (state.currentProperty() && state.currentProperty()->name) {
        Label name{*state.currentProperty()->name};
        name.font = Font{"HelveticaNeue-Medium", 18};
        lines.emplace_back(std::string(kHotelNameLabelId), std::move(name));
    }
    if (const auto& stay = state.currentReservation();
        stay && stay->checkInDateRaw && stay->checkOutDateRaw) {
        Label dates{ost_stayDatesString(stay->checkInDate(), stay->checkOutDate())};
        dates.font = Font{"HelveticaNeue", 14};
        lines.emplace_back(std::string(kStayDatesLabelId), std::move(dates));
    }
    // A check-out booked for later (here or on another phone) and its taxi: the guest's plan for
    // leaving, where the guest looks first.
    if (const auto& stay = state.currentReservation(); stay && stay->bookedCheckOutTime) {
        lines.emplace_back(
            std::string(kBookedCheckOutLabelId),
            bandLine(ost_tr("Your checkout is booked for {time}.",
                            fmt::arg("time", ost_shortTimeDisplayString(*stay->bookedCheckOutTime)))));
        if (stay->bookedTaxiPickupTime) {
            lines.emplace_back(
                std::string(kBookedTaxiLabelId),
                bandLine(ost_tr("Your taxi will pick you up at {time}.",
                                fmt::arg("time", ost_shortTimeDisplayString(*stay->bookedTaxiPickupTime)))));
        }
    }
    return lines;
}

}  // namespace

// Both values are stored even when they are empty, so building this screen without a reservation
// replaces whatever stay was current. The body and the buttons depend on this having happened
// first.
OSTMyStayViewController::OSTMyStayViewController(std::optional<OSTReservation> reservation,
                                                 std::optional<OSTProperty> property,
                                                 bool shouldPresentCheckIn)
    : shouldPresentCheckIn_(shouldPresentCheckIn) {
    setTitle(ost_tr("My Stay"));
    setOst_usesClearNavBar(true);
    setOst_displaysMenuButton(true);
    OSTAppStateManager::shared().setCurrentReservation(std::move(reservation));
    OSTAppStateManager::shared().setCurrentProperty(std::move(property));
}

std::unique_ptr<OSTMyStayViewController> OSTMyStayViewController::stayForCurrentReservationAndProperty() {
    auto& state = OSTAppStateManager::shared();
    // The constructor takes its arguments by value, so it writes back copies made before the
    // shared state is touched. The false keeps check-in from opening by itself.
    return std::make_unique<OSTMyStayViewController>(state.currentReservation(), state.currentProperty(),
                                                     false);
}

void OSTMyStayViewController::viewDidLoad() {
    auto& state = OSTAppStateManager::shared();
    auto options =
        std::make_unique<OSTMyStayOptionsViewController>(state.currentReservation(), state.currentProperty());
    // The plain pointer is taken before the move, which leaves the local one null. It owns nothing
    // and stays null until the view has loaded. The grid received its reservation and property by
    // value, so it does not follow later changes to the current stay as this screen does.
    optionsViewController_ = options.get();
    ost_addChildViewController(std::move(options), std::string(kOptionsPlaceholderId));
}

// The button is chosen again on each appearance, because a check-in or checkout finished in
// between can change what the reservation is eligible for.
void OSTMyStayViewController::viewWillAppear(bool /*animated*/) {
    ost_configureNavBarAppearance();
    configureLeftBarButton();
}

void OSTMyStayViewController::viewDidAppear(bool /*animated*/) {
    if (shouldPresentCheckIn_) {
        // Cleared before presenting, so that when this screen appears again after check-in closes
        // it does not open check-in a second time.
        shouldPresentCheckIn_ = false;
        presentCheckInViewControllerAnimated(false);
    }
}

void OSTMyStayViewController::configureLeftBarButton() {
    const auto& reservation = OSTAppStateManager::shared().currentReservation();
    if (!reservation) {
        return;
    }
    auto self = weakRef(this);
    // Replaces the whole left item list with one button. The handler holds only a weak reference,
    // so a tap that arrives after the screen is gone does nothing.
    auto button = [&](std::string_view id, std::string title, void (OSTMyStayViewController::*action)()) {
        navigationItem().leftBarButtonItems = {
            ost_barButtonItemWithTitle(std::string(id), std::move(title), [self, action] {
                if (auto* screen = self.get()) {
                    (screen->*action)();
                }
            })};
    };
    // The order sets the priority: a guest who is in house and may also check out gets Check Out,
    // and Room Key appears only when neither other step is open.
    if (reservation->isCheckOutEligible()) {
        button(kCheckOutButtonId, ost_tr("Check Out"), &OSTMyStayViewController::checkOutTapped);
    } else if (reservation->isCheckInEligible()) {
        button(kCheckInButtonId, ost_tr("Check-in"), &OSTMyStayViewController::checkInTapped);
    } else if (reservation->isInHouse()) {
        button(kRoomKeyButtonId, ost_tr("Room Key"), &OSTMyStayViewController::roomKeyTapped);
    }
    // Otherwise the left button stays as it was.
}

UiElement OSTMyStayViewController::body() {
    Button details{ost_tr(kDetailsButtonTitle), std::string(kDetailsButtonImage)};
    Decoration panelLook;
    panelLook.systemCornerRadius = true;
    std::vector<UiElement> panelContent = stayNameAndDates();
    // The calendar beside the details button: a row more would push the grid's last tiles off the
    // screen. Sharing is on the details screen, one tap away.
    std::vector<UiElement> actions;
    actions.push_back(UiElement(std::string(kReservationDetailsButtonId), details));
    actions.push_back(OSTStayExportAction::calendarButton(ost_tr(kCalendarButtonTitle)));
    panelContent.push_back(hstack(std::move(actions)));

    std::vector<UiElement> content;
    content.push_back(UiElement("backgroundImageView",
                                Image{std::string(kBackgroundImage), {}, false, ImageRole::backdrop}));
    // A light, translucent band over the picture stands for the blurred panel.
    content.push_back(UiElement(std::string(kDetailsPanelId),
                                Panel{ost_whiteColor(), 0.3, std::move(panelContent)}, panelLook));
    content.push_back(placeholder(std::string(kOptionsPlaceholderId)));
    return vstack(std::move(content));
}

void OSTMyStayViewController::tap(const EventTarget& target) {
    if (target == kReservationDetailsButtonId) {
        reservationDetailsButtonTapped();
        return;
    }
    const auto& state = OSTAppStateManager::shared();
    OSTStayExportAction::handleTap(target.id, *this, state.currentReservation(), state.currentProperty());
}

void OSTMyStayViewController::checkInTapped() {
    presentCheckInViewControllerAnimated(true);
}

void OSTMyStayViewController::checkOutTapped() {
    // The checkout utility is told which screen presents the checkout before the checkout table is
    // built.
    OSTCheckOutUtility::shared().setPresentingCheckoutViewController(*this);
    present(std::make_unique<NavigationController>(std::make_unique<OSTCheckOutTableViewController>()), true);
}

// The reservation is read again at the tap, because it may have changed since the button was set
// up. If the guest is no longer in house, or no reservation is left, the confirmation without a
// room is shown instead.
void OSTMyStayViewController::roomKeyTapped() {
    const auto& reservation = OSTAppStateManager::shared().currentReservation();
    std::unique_ptr<ViewController> roomKey;
    if (reservation && reservation->isInHouse()) {
        roomKey = std::make_unique<OSTCheckInConfirmationViewController>();
    } else {
        roomKey = std::make_unique<OSTCheckInConfirmationWithoutRoomViewController>();
    }
    present(std::make_unique<NavigationController>(std::move(roomKey)), true);
}

void OSTMyStayViewController::reservationDetailsButtonTapped() {
    auto& state = OSTAppStateManager::shared();
    auto details = std::make_unique<OSTReservationDetailsViewController>(state.currentReservation(),
                                                                         state.currentProperty());
    // The reference stays good after the move, since only the ownership passes to the navigation
    // controller. It allows the bar to be configured once the screen is wrapped and before it is
    // presented.
    ViewController& shown = *details;
    auto navigation = std::make_unique<NavigationController>(std::move(details));
    shown.ost_configureNavBarAppearance();
    present(std::move(navigation), true);
}

void OSTMyStayViewController::presentCheckInViewControllerAnimated(bool animated) {
    present(std::make_unique<NavigationController>(std::make_unique<OSTCheckInViewController>()), animated);
}

}  // namespace ost
