#pragma once

#include <optional>

#include "platform/Date.h"

namespace ost {

// The choices of the check-out in progress, kept by the check-out coordinator.
struct OSTCheckoutOptions {
    std::optional<Date> checkoutTime;  // unset for a check-out now
    bool requestedLuggageAssistance = false;
    bool displayedLuggageAssistance = false;
    bool cancelledLuggageAssistance = false;
    bool hasSpecialInstructionsForLuggageAssistance = false;
    bool shouldPresentTransportationOptions = false;
    bool displayedTaxiPickup = false;
    std::optional<Date> taxiPickupTime;  // set once the hotel took a taxi request
};

}  // namespace ost
