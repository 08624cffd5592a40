/*
 * Shows one bundled page and, on the first page, a ride header above it. The constructor sets up
 * location use, each appearance asks for a position, and the first position to arrive ends that
 * request and fetches pick-up times, which set the ride button's caption. Links in the page pass
 * through shouldStartLoadWithAddress, which either lets the page view load them or acts on them
 * itself. The presence of locationClient_ tells all location code whether this screen takes part,
 * and awaitingLocation_ marks a request still open.
 */
#include "OSTTransportationViewController.h"

#include <fmt/format.h>

#include <memory>

#include "OSTTransportationLinkRules.h"
#include "OSTUberEstimateText.h"
#include "OSTUberHandOff.h"
#include "OSTUberViewController.h"
#include "core/OSTAppStateManager.h"
#include "hotel/OSTHotelLocationViewController.h"
#include "model/OSTLocalization.h"
#include "platform/AppContext.h"
#include "platform/DebugLog.h"
#include "platform/LocationServices.h"
#include "platform/UrlOpener.h"
#include "service/OSTUberWebService.h"
#include "ui/NavigationController.h"
#include "ui/OSTImageAdditions.h"

namespace ost {

namespace {

using OSTTransportationLinkRules::LinkKind;

constexpr const char* kHeaderText = ost_catalogued("Need a ride to our hotel now?");
constexpr const char* kHeaderImage = "UberLogo-Large";

// With no current property the feature counts as off.
bool rideFeatureOn() {
    const auto& property = OSTAppStateManager::shared().currentProperty();
    return property && property->isUberEnabled;
}

std::filesystem::path pagesFolder() {
    return AppContext::current().resourcePath(std::string(OSTTransportationViewController::kPagesFolder));
}

}  // namespace

OSTTransportationViewController::OSTTransportationViewController(std::string htmlFilename)
    : OSTAbstractWebViewController(std::move(htmlFilename), std::string(kPagesFolder)) {
    setOst_displaysMenuButton(false);  // a modal of its own, closed by its close button
    setupLocationManager();
}

OSTTransportationViewController::~OSTTransportationViewController() {
    // The observer was added together with the client, so a client means there is a registration
    // to take back. It has to go before this object does, or the shared services would keep a
    // dangling pointer. Members are still alive in the destructor's body, so the client can be
    // used here.
    if (locationClient_ != nullptr) {
        locationClient_->services().removeObserver(this);
    }
}

// Only the first page shows the ride header, so only it asks where the guest is.
void OSTTransportationViewController::setupLocationManager() {
    if (!isFirstPage() || !rideFeatureOn()) {
        return;
    }
    auto& location = LocationServices::shared();
    // A permission not yet decided passes this test; viewWillAppear then asks the guest for it.
    if (!location.locationServicesEnabled() ||
        location.authorizationStatus() == LocationAuthorizationStatus::denied) {
        return;
    }
    // Leaving early above keeps this null, and the other methods take null as "no location here".
    // The client and the observer registration are made as a pair.
    locationClient_ = std::make_unique<LocationClient>(location);
    location.addObserver(this);
}

void OSTTransportationViewController::viewDidLoad() {
    if (isFirstPage()) {
        ost_displayCloseButtonWithImageNamed(std::string(kCloseButtonImage));
        configureHeaderView();
    } else {
        showsHeader_ = false;  // the page fills the screen
    }
    OSTAbstractWebViewController::viewDidLoad();
}

void OSTTransportationViewController::viewWillAppear(bool animated) {
    OSTAbstractWebViewController::viewWillAppear(animated);  // standard bar, back button without text
    if (locationClient_ == nullptr) {
        return;
    }
    if (locationClient_->services().authorizationStatus() == LocationAuthorizationStatus::notDetermined) {
        locationClient_->services().requestAlwaysAuthorization();
    }
    // Set before the start call, because locationUpdated drops positions while the flag is false;
    // a position delivered during that call would otherwise be lost. Every appearance starts
    // again, so coming back from a pushed screen refreshes position and estimates.
    awaitingLocation_ = true;
    locationClient_->startUpdatingLocation();
}

void OSTTransportationViewController::viewWillDisappear(bool /*animated*/) {
    uberButtonTitle_.clear();
    // Once a position has arrived, locationUpdated has already stopped the updates. The flag keeps
    // each start matched by a single stop.
    if (locationClient_ != nullptr && awaitingLocation_) {
        awaitingLocation_ = false;
        locationClient_->stopUpdatingLocation();
    }
}

void OSTTransportationViewController::configureHeaderView() {
    showsHeader_ = true;
    // Only the button depends on the ride feature; the label and the image belong to the header
    // either way.
    showsUberButton_ = rideFeatureOn();
}

void OSTTransportationViewController::webViewDidFinishLoad() {
    // A page without a document title gives the screen an empty title.
    setTitle(documentTitle().value_or(""));
}

UiElement OSTTransportationViewController::body() {
    std::vector<UiElement> children;
    if (showsHeader_) {
        std::vector<UiElement> header{
            UiElement("headerLabel", Label{.text = ost_tr(kHeaderText),
                                           .font = Font{"HelveticaNeue-Light", 20},
                                           .color = ost_systemTextColor(),
                                           .alignment = TextAlignment::centre,
                                           .numberOfLines = 0}),
            UiElement("headerImageView", Image{kHeaderImage}),
        };
        if (showsUberButton_) {
            header.push_back(vstack({UiElement(std::string(kUberButtonId),
                                               Button{.title = uberButtonTitle_,
                                                      .style = ButtonStyle::blueFontAndWhiteBackground})},
                                    "uberButtonView"));
        }
        children.push_back(vstack(std::move(header), "headerView"));
    }
    // The page comes last, so it lies below the header when there is one and is the only child
    // otherwise.
    children.push_back(OSTAbstractWebViewController::body());
    return vstack(std::move(children));
}

void OSTTransportationViewController::tap(const EventTarget& target) {
    if (target.id == kUberButtonId) {
        uberButtonTapped();
    }
}

// False keeps the page view from loading the address because the link has been dealt with here;
// true lets it load in place.
bool OSTTransportationViewController::shouldStartLoadWithAddress(const std::string& address) {
    auto decision = OSTTransportationLinkRules::decisionForAddress(address);
    switch (decision.kind) {
        case LinkKind::page:
            openPage(decision.pageName);
            return false;
        case LinkKind::operatingSystem: {
            auto& opener = UrlOpener::shared();
            // An address the system cannot open is dropped, and the page view does not load it
            // either.
            if (opener.canOpenURL(address)) {
                opener.openURL(address);
            }
            return false;
        }
        case LinkKind::directions:
            // Without a navigation controller nothing is pushed, yet the load is still refused.
            if (auto* stack = navigationController()) {
                stack->pushViewController(std::make_unique<OSTHotelLocationViewController>(true), true);
            }
            return false;
        case LinkKind::inPlace:
            return true;
    }
    // The switch covers every LinkKind; this return only serves a value outside the enumeration.
    return true;
}

// A link names a page only inside the pages folder; anything else opens nothing.
void OSTTransportationViewController::openPage(const std::string& pageName) {
    // The name comes from the link's text, so it is checked against the folder before a screen is
    // built from it.
    if (!OSTAbstractWebViewController::pageFileInFolder(pageName, pagesFolder())) {
        OST_LOG("Error: the link names no transportation page: \"{}\"", pageName);
        return;
    }
    if (auto* stack = navigationController()) {
        // The new page is another instance of this class. Unless its name is "transportation" it
        // gets no header, no close button and no location client.
        stack->pushViewController(std::make_unique<OSTTransportationViewController>(pageName), true);
    }
}

void OSTTransportationViewController::locationUpdated(const Coordinate& location) {
    if (!awaitingLocation_) {
        return;  // another part of the app asked for this position
    }
    OST_LOG("didUpdateToLocation: <{:+.8f},{:+.8f}>", location.latitude, location.longitude);
    // The flag is cleared so that later positions are ignored until the next appearance. It is
    // only ever set when a client exists, so the client needs no null check here.
    awaitingLocation_ = false;
    locationClient_->stopUpdatingLocation();
    // Kept as text with eight decimals, the form that the web service and the ride screen take:
    // 40.5 becomes "40.50000000".
    currentLatitude_ = fmt::format("{:.8f}", location.latitude);
    currentLongitude_ = fmt::format("{:.8f}", location.longitude);
    // The answer may come after the screen has been closed, so the callback holds a weak reference
    // and does nothing when the screen is gone.
    auto self = weakRef(this);
    OSTUberWebService::shared().fetchTimeEstimatesToLatitude(
        *currentLatitude_, *currentLongitude_,
        [self](std::optional<std::vector<OSTUberEstimate>> estimates) {
            if (auto* screen = self.get()) {
                // An answer without a list is treated as an empty list.
                screen->didReceiveTimeEstimates(estimates.value_or(std::vector<OSTUberEstimate>{}));
            }
        },
        nullptr);
}

void OSTTransportationViewController::didReceiveTimeEstimates(std::vector<OSTUberEstimate> estimates) {
    // The new list replaces the old one even when it is empty, while the caption changes only if
    // some record has a time.
    uberEstimates_ = std::move(estimates);
    if (auto title = OSTUberEstimateText::buttonTitleForEstimates(uberEstimates_)) {
        uberButtonTitle_ = *title;
    }
}

void OSTTransportationViewController::uberButtonTapped() {
    // Latitude and longitude are set together, so testing one is enough. They stay set after the
    // screen disappears, and the ride screen opens even while the estimates are still empty.
    if (currentLatitude_) {
        if (auto* stack = navigationController()) {
            stack->pushViewController(
                std::make_unique<OSTUberViewController>(currentLatitude_, currentLongitude_, uberEstimates_),
                true);
        }
        return;
    }
    const auto& property = OSTAppStateManager::shared().currentProperty();
    // Without a position the ride screen is skipped and the hand-off gets no product and no
    // coordinates.
    OSTUberHandOff::ost_openUberURLWithProperty(property.value_or(OSTProperty{}), std::nullopt, std::nullopt,
                                                std::nullopt);
}

}  // namespace ost
