#include "OSTMyStayViewController.h"

#include "core/OSTAppStateManager.h"

namespace ost {

OSTMyStayViewController::OSTMyStayViewController(std::optional<OSTReservation> reservation,
                                                 std::optional<OSTProperty> property,
                                                 bool shouldPresentCheckIn)
    : shouldPresentCheckIn_(shouldPresentCheckIn) {
    setTitle("My Stay");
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

}  // namespace ost
