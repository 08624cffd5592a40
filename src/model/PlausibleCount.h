#pragma once

#include <cstdint>
#include <optional>

namespace ost {

// A count as shown to the guest: none when it is negative or past `largest`. Such a number can only
// be the sender's fault, and shown as given it would read as fact (-5 nights, 9223372036854775807 guests).
std::optional<int64_t> ost_plausibleCount(const std::optional<int64_t>& count, int64_t largest);

}  // namespace ost
