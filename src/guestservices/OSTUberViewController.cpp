/*
 * Shows the trip from the guest's position to the hotel, with the hotel's phone button, above an
 * embedded list of ride products. The position and estimates given to the constructor are kept
 * only to be passed to that list when the view loads. The hotel's details are not stored but read
 * from the app state whenever the body is built or the phone button is tapped.
 */
#include "OSTUberViewController.h"

#include <fmt/format.h>

#include <memory>

#include "OSTUberTableViewController.h"
#include "core/OSTAppStateManager.h"
#include "hotel/OSTStayAddresses.h"
#include "model/OSTLocalization.h"
#include "platform/UrlOpener.h"

namespace ost {

namespace {

// Shared look of the two small captions. The text is expected already translated, as both callers
// pass the result of ost_tr.
UiElement captionLabel(const char* id, std::string text) {
    return UiElement(id, Label{.text = std::move(text),
                               .font = Font{"HelveticaNeue-Medium", 12},
                               .color = ost_systemTextColor()});
}

}  // namespace

OSTUberViewController::OSTUberViewController(std::optional<std::string> currentLatitude,
                                             std::optional<std::string> currentLongitude,
                                             std::vector<OSTUberEstimate> uberEstimates)
    : currentLatitude_(std::move(currentLatitude)),
      currentLongitude_(std::move(currentLongitude)),
      uberEstimates_(std::move(uberEstimates)) {
    setTitle(ost_tr("UBER"));
}

void OSTUberViewController::viewDidLoad() {
    ost_hideBackBarButtonText();
    setBackgroundColor(ost_systemBackgroundColor());
    // The list is attached by the id of the placeholder that body() creates, so both must use
    // kPlaceHolderViewId. It receives copies, so prices merged into its records do not show up in
    // this screen's uberEstimates_.
    ost_addChildViewController(
        std::make_unique<OSTUberTableViewController>(currentLatitude_, currentLongitude_, uberEstimates_),
        std::string(kPlaceHolderViewId));
}

void OSTUberViewController::viewWillAppear(bool /*animated*/) {
    ost_configureNavBarAppearance();
}

UiElement OSTUberViewController::body() {
    // Without a current property a default one stands in, so the screen can still be built.
    OSTProperty property = OSTAppStateManager::shared().currentProperty().value_or(OSTProperty{});
    // The line breaks are fixed: a missing name or street address leaves its line blank instead of
    // moving the others up. The label's line limit of 0 lets the whole text show.
    std::string address = fmt::format("{}\n{}\n{}", property.name.value_or(""), property.address.value_or(""),
                                      property.cityStateAndZipFormat());
    std::vector<UiElement> trip{
        captionLabel("pickupLabel", ost_tr("PICKUP")),
        UiElement("currentLocationLabel",
                  Label{.text = ost_tr("Current Location"), .color = ost_systemTextColor()}),
        captionLabel("dropoffLabel", ost_tr("DROPOFF")),
        UiElement("addressLabel", Label{.text = address, .color = ost_systemTextColor(), .numberOfLines = 0}),
        UiElement(std::string(kPhoneButtonId),
                  Button{.title = property.phoneNumberOrRegional().value_or("")}),
    };
    return vstack({vstack(std::move(trip)), placeholder(std::string(kPlaceHolderViewId))});
}

void OSTUberViewController::tap(const EventTarget& target) {
    if (target.id != kPhoneButtonId) {
        return;
    }
    const auto& property = OSTAppStateManager::shared().currentProperty();
    // No property leaves the address empty, and the test below then ends the tap without a call.
    std::string call = property ? OSTStayAddresses::callAddress(*property) : std::string();
    auto& opener = UrlOpener::shared();
    // The emptiness test comes first, so the system is never asked about an empty address.
    if (!call.empty() && opener.canOpenURL(call)) {
        opener.openURL(call);
    }
}

}  // namespace ost
