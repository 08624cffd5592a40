/*
 * Makes My Stay and the settings behind the OSTTopScreens interface, so callers need not know the
 * concrete screen classes; the caller owns the returned screen.
 */
#include "OSTAppTopScreens.h"

#include "OSTAppSettingsTableViewController.h"
#include "stay/OSTMyStayViewController.h"

namespace ost {

std::unique_ptr<ViewController> OSTAppTopScreens::myStay(std::optional<OSTReservation> reservation,
                                                         std::optional<OSTProperty> property,
                                                         bool shouldPresentCheckIn) {
    return std::make_unique<OSTMyStayViewController>(std::move(reservation), std::move(property),
                                                     shouldPresentCheckIn);
}

// Uses the same factory as the side menu's myStaySelected, so both routes open My Stay the same
// way.
std::unique_ptr<ViewController> OSTAppTopScreens::myStayForCurrentReservationAndProperty() {
    return OSTMyStayViewController::stayForCurrentReservationAndProperty();
}

std::unique_ptr<ViewController> OSTAppTopScreens::appSettings() {
    return std::make_unique<OSTAppSettingsTableViewController>();
}

}  // namespace ost
