#pragma once

#include <functional>
#include <optional>

#include "platform/Date.h"

namespace ost {

// What the check-out flow hands the taxi pick-up screen: the chosen check-out time (none for now),
// from which the pick-up times start, and where the flow goes on from.
struct OSTTaxiCheckoutStep {
    std::optional<Date> checkoutTime{};
    // After the service took the request for that pick-up time.
    std::function<void(Date pickupTime)> onRequested{};
    // Without a taxi: the guest closed the screen, or the request failed and the guest was told.
    std::function<void()> onSkipped{};
};

}  // namespace ost
