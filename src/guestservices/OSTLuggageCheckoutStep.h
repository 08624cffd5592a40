#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/Date.h"

namespace ost {

// What the check-out flow hands the luggage screen when the luggage help is one step of a
// check-out: the chosen check-out time (none for now) and where the flow goes on from.
struct OSTLuggageCheckoutStep {
    std::optional<Date> checkoutTime{};
    // After the request succeeded, with the instructions as the guest typed them.
    std::function<void(const std::string& specialInstructions)> onCompleted{};
    // After the guest confirmed cancelling the luggage help.
    std::function<void()> onCancelled{};
};

}  // namespace ost
