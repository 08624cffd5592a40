#include "OSTMyStayViewController.h"

#include "OSTMyStayOptionsViewController.h"
#include "checkin/OSTCheckInConfirmationViewController.h"
#include "checkin/OSTCheckInConfirmationWithoutRoomViewController.h"
#include "checkin/OSTCheckInViewController.h"
#include "checkout/OSTCheckOutTableViewController.h"
#include "checkout/OSTCheckOutUtility.h"
#include "core/OSTAppStateManager.h"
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
    return lines;
}

}  // namespace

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
    return std::make_unique<OSTMyStayViewController>(state.currentReservation(), state.currentProperty(),
                                                     false);
}

void OSTMyStayViewController::viewDidLoad() {
    auto& state = OSTAppStateManager::shared();
    auto options =
        std::make_unique<OSTMyStayOptionsViewController>(state.currentReservation(), state.currentProperty());
    optionsViewController_ = options.get();
    ost_addChildViewController(std::move(options), std::string(kOptionsPlaceholderId));
}

void OSTMyStayViewController::viewWillAppear(bool /*animated*/) {
    ost_configureNavBarAppearance();
    configureLeftBarButton();
}

void OSTMyStayViewController::viewDidAppear(bool /*animated*/) {
    if (shouldPresentCheckIn_) {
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
    auto button = [&](std::string_view id, std::string title, void (OSTMyStayViewController::*action)()) {
        navigationItem().leftBarButtonItems = {
            ost_barButtonItemWithTitle(std::string(id), std::move(title), [self, action] {
                if (auto* screen = self.get()) {
                    (screen->*action)();
                }
            })};
    };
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
    panelContent.push_back(UiElement(std::string(kReservationDetailsButtonId), details));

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
    }
}

void OSTMyStayViewController::checkInTapped() {
    presentCheckInViewControllerAnimated(true);
}

void OSTMyStayViewController::checkOutTapped() {
    OSTCheckOutUtility::shared().setPresentingCheckoutViewController(*this);
    present(std::make_unique<NavigationController>(std::make_unique<OSTCheckOutTableViewController>()), true);
}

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
    ViewController& shown = *details;
    auto navigation = std::make_unique<NavigationController>(std::move(details));
    shown.ost_configureNavBarAppearance();
    present(std::move(navigation), true);
}

void OSTMyStayViewController::presentCheckInViewControllerAnimated(bool animated) {
    present(std::make_unique<NavigationController>(std::make_unique<OSTCheckInViewController>()), animated);
}

}  // namespace ost
