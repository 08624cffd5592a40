#include "OSTMyStayOptionsViewController.h"

#include "checkout/OSTRoomChargesTableViewController.h"
#include "core/OSTAppStateManager.h"
#include "guestservices/OSTLuggageAssistanceTableViewController.h"
#include "guestservices/OSTTransportationViewController.h"
#include "guestservices/OSTValetServiceTableViewController.h"
#include "hotel/OSTStayAddresses.h"
#include "model/OSTLocalization.h"
#include "model/OSTStringAdditions.h"
#include "platform/UrlOpener.h"
#include "requests/OSTRequestItemViewController.h"
#include "ui/AlertController.h"
#include "ui/NavigationController.h"
#include "ui/OSTAlertAdditions.h"

namespace ost {

namespace {

UrlOpener& urlOpener() {
    return UrlOpener::shared();
}

// An empty address or one the platform cannot open is dropped without a message. The empty test
// comes first, so canOpenURL is never asked about an empty string.
void openIfPossible(const std::string& address) {
    if (!address.empty() && urlOpener().canOpenURL(address)) {
        urlOpener().openURL(address);
    }
}

}  // namespace

// Both lookups need an entry for each key from 0 up to kNumberOfCells, because body() reads them
// with at(), which throws on a missing key. The titles are passed through ost_tr only when body()
// draws them.
OSTMyStayOptionsViewController::OSTMyStayOptionsViewController(std::optional<OSTReservation> reservation,
                                                               std::optional<OSTProperty> property)
    : reservation_(std::move(reservation)),
      property_(std::move(property)),
      cellDescriptionLookup_{
          {kRequestAnItemCell, ost_catalogued("Request an Item")},
          {kOrderMealCell, ost_catalogued("Order a Meal")},
          {kTransportationCell, ost_catalogued("Transportation")},
          {kValetServiceCell, ost_catalogued("Valet Service")},
          {kHotelInformationCell, ost_catalogued("Hotel Information")},
          {kContactHotelCell, ost_catalogued("Contact Hotel")},
          {kRoomChargesCell, ost_catalogued("Room Charges")},
          {kLuggageAssistanceCell, ost_catalogued("Luggage Assistance")},
      },
      cellImageNameLookup_{
          {kRequestAnItemCell, "RequestItem"},         {kOrderMealCell, "OrderMeal"},
          {kTransportationCell, "Transportation"},     {kValetServiceCell, "ValetService"},
          {kHotelInformationCell, "HotelInformation"}, {kContactHotelCell, "ContactHotel"},
          {kRoomChargesCell, "RoomCharges"},           {kLuggageAssistanceCell, "LuggageAssistance"},
      } {}

// Recomputed at each appearance, so a check-in or a change of hotel made on another screen shows
// when the guest comes back.
void OSTMyStayOptionsViewController::viewWillAppear(bool /*animated*/) {
    auto& state = OSTAppStateManager::shared();
    featureEnabledLookup_ =
        getFeatureEnabledLookupForProperty(state.currentProperty(), state.currentReservation());
}

UiElement OSTMyStayOptionsViewController::body() {
    // Its columns and tile size follow the window's width (KitWidths.h).
    Grid grid;
    for (int key = 0; key < kNumberOfCells; ++key) {
        auto enabled = featureEnabledLookup_.find(key);
        grid.tiles.push_back(Tile{cellImageNameLookup_.at(key), ost_tr(cellDescriptionLookup_.at(key)),
                                  enabled != featureEnabledLookup_.end() && enabled->second});
    }
    return UiElement(std::string(kCollectionViewId), std::move(grid));
}

void OSTMyStayOptionsViewController::rowSelected(const EventTarget& target, IndexPath path) {
    // Past this test the row is a valid cell key, so no further range check follows.
    if (target.id != kCollectionViewId || path.section != 0 || path.row < 0 || path.row >= kNumberOfCells) {
        return;
    }
    int key = path.row;
    auto enabled = featureEnabledLookup_.find(key);
    if (enabled != featureEnabledLookup_.end() && enabled->second) {
        runActionForCellKey(key);
        return;
    }
    // A disabled tile still answers the tap, with the reason it cannot be used.
    ost_presentOKAlert(*this, ost_tr("Not available"), getFeatureDisabledMessageForCellKey(key));
}

// Does not look at the enabled lookup itself; rowSelected() has done so before calling.
void OSTMyStayOptionsViewController::runActionForCellKey(int key) {
    switch (key) {
        case kRequestAnItemCell:
            displayRequestAnItemScreenWithAnimation(true);
            break;
        case kOrderMealCell:
            navigateToOrderFoodViaBrowser();
            break;
        case kTransportationCell:
            presentTransportation();
            break;
        case kValetServiceCell:
            presentValetService();
            break;
        case kHotelInformationCell:
            navigateToHotelInformationViaBrowser();
            break;
        case kContactHotelCell:
            contactHotel();
            break;
        case kRoomChargesCell:
            presentRoomCharges();
            break;
        case kLuggageAssistanceCell:
            displayLuggageAssitanceScreenWithAnimation(true);
            break;
        default:
            break;
    }
}

std::map<int, bool> OSTMyStayOptionsViewController::getFeatureEnabledLookupForProperty(
    const std::optional<OSTProperty>& property, const std::optional<OSTReservation>& reservation) {
    OSTProperty hotel = property.value_or(OSTProperty{});  // no hotel: every switch off
    // A missing reservation counts as not checked in.
    bool checkedIn = reservation && reservation->isCheckedIn;
    // Room charges depend on the check-in alone, with no hotel switch. Luggage assistance needs
    // both: a hotel that offers it and a guest not yet checked in give false.
    return {
        {kRequestAnItemCell, hotel.isRequestAnItemEnabled},
        {kOrderMealCell, hotel.isOrderMealEnabled},
        {kTransportationCell, hotel.isTransportationEnabled},
        {kValetServiceCell, hotel.isValetServiceEnabled},
        {kHotelInformationCell, hotel.isHotelInformationEnabled},
        {kContactHotelCell, hotel.isContactHotelEnabled},
        {kRoomChargesCell, checkedIn},
        {kLuggageAssistanceCell, hotel.isLuggageAssistanceEnabled && checkedIn},
    };
}

std::string OSTMyStayOptionsViewController::getFeatureDisabledMessageForCellKey(int key) const {
    return featureBecomesAvailableAfterCheckingInForCellKey(key)
               ? ost_tr("This feature will become available after checking in")
               : ost_tr("This feature is not available for this property");
}

// Tells "not yet" from "not here" for a disabled tile. Room charges lack only the check-in, so the
// answer is always true. For luggage assistance, a hotel that offers it leaves check-in as the
// missing condition; otherwise the guest is told the property does not have it.
bool OSTMyStayOptionsViewController::featureBecomesAvailableAfterCheckingInForCellKey(int key) const {
    const auto& property = OSTAppStateManager::shared().currentProperty();
    switch (key) {
        case kRoomChargesCell:
            return true;
        case kLuggageAssistanceCell:
            return property && property->isLuggageAssistanceEnabled;
        case kValetServiceCell:
            return property && property->isValetServiceEnabled;
        default:
            return false;
    }
}

// Goes onto the existing navigation stack, unlike the other in-app screens, which are presented in
// a navigation controller of their own. Without a stack the tap does nothing.
void OSTMyStayOptionsViewController::displayRequestAnItemScreenWithAnimation(bool animated) {
    auto* navigation = navigationController();
    if (navigation == nullptr) {
        return;
    }
    auto screen = std::make_unique<OSTRequestItemViewController>();
    // Taken before the move, which leaves the unique_ptr null. It is used after the push, so the
    // navigation controller must keep the screen alive.
    ViewController& pushed = *screen;
    navigation->pushViewController(std::move(screen), animated);
    pushed.ost_configureNavBarAppearance();
}

void OSTMyStayOptionsViewController::presentTransportation() {
    present(std::make_unique<NavigationController>(std::make_unique<OSTTransportationViewController>(
                std::string(OSTTransportationViewController::kFirstPageName))),
            true);
}

void OSTMyStayOptionsViewController::presentValetService() {
    present(std::make_unique<NavigationController>(std::make_unique<OSTValetServiceTableViewController>()),
            true);
}

void OSTMyStayOptionsViewController::presentRoomCharges() {
    present(std::make_unique<NavigationController>(std::make_unique<OSTRoomChargesTableViewController>()),
            true);
}

void OSTMyStayOptionsViewController::displayLuggageAssitanceScreenWithAnimation(bool animated) {
    auto luggage = std::make_unique<OSTLuggageAssistanceTableViewController>();
    // The same pattern as in the request screen: the reference outlives the move into the
    // navigation controller, and the bar is configured only once the screen is inside it, here
    // before presenting.
    ViewController& shown = *luggage;
    auto navigation = std::make_unique<NavigationController>(std::move(luggage));
    shown.ost_configureNavBarAppearance();
    present(std::move(navigation), animated);
}

void OSTMyStayOptionsViewController::navigateToOrderFoodViaBrowser() {
    // The guest leaves for the browser; no check is made first.
    urlOpener().openURL(OSTStayAddresses::mealOrderAddress(reservation_.value_or(OSTReservation{}),
                                                           property_.value_or(OSTProperty{})));
}

// Uses the hotel that is current at the moment of the tap, not the constructor's copy; with none,
// nothing opens.
void OSTMyStayOptionsViewController::navigateToHotelInformationViaBrowser() {
    const auto& property = OSTAppStateManager::shared().currentProperty();
    if (property) {
        openIfPossible(OSTStayAddresses::hotelInformationAddress(*property));
    }
}

void OSTMyStayOptionsViewController::contactHotel() {
    auto sheet = AlertController::alertControllerWithTitle(ost_tr("Contact Hotel"), "",
                                                           AlertControllerStyle::actionSheet);
    auto self = weakRef(this);
    sheet->addAction(
        AlertAction::actionWithTitle(ost_tr("Call"), AlertActionStyle::defaultStyle, "alert.call", [self] {
            if (auto* screen = self.get()) {
                screen->callTapped();
            }
        }));
    if (property_ && ost_validateNotEmpty(property_->smsPhoneNumber)) {
        sheet->addAction(AlertAction::actionWithTitle(ost_tr("Message"), AlertActionStyle::defaultStyle,
                                                      "alert.message", [self] {
                                                          if (auto* screen = self.get()) {
                                                              screen->messageTapped();
                                                          }
                                                      }));
    }
    if (property_ && ost_validateNotEmpty(property_->email)) {
        sheet->addAction(AlertAction::actionWithTitle(ost_tr("Email"), AlertActionStyle::defaultStyle,
                                                      "alert.email", [self] {
                                                          if (auto* screen = self.get()) {
                                                              screen->emailTapped();
                                                          }
                                                      }));
    }
    sheet->addAction(
        AlertAction::actionWithTitle(ost_tr("Cancel"), AlertActionStyle::cancel, "alert.cancel"));
    present(std::move(sheet), true);
}

// Call is listed even without a hotel, so the check here is what turns that tap into no action.
void OSTMyStayOptionsViewController::callTapped() {
    if (property_) {
        openIfPossible(OSTStayAddresses::callAddress(*property_));
    }
}

void OSTMyStayOptionsViewController::messageTapped() {
    if (property_) {
        urlOpener().openURL(OSTStayAddresses::messageAddress(*property_));
    }
}

void OSTMyStayOptionsViewController::emailTapped() {
    if (property_) {
        urlOpener().openURL(OSTStayAddresses::emailAddress(*property_));
    }
}

}  // namespace ost
