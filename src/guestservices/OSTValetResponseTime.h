#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace ost {

// The current hotel's valet waiting time in minutes, as the valet texts show it.
std::optional<int64_t> ost_currentValetResponseTimeMinutes();
// The number as text; a hotel that sent none shows "a few" instead of a made-up figure.
std::string ost_minutesText(const std::optional<int64_t>& minutes);

}  // namespace ost
