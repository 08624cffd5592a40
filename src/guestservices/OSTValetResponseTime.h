#pragma once

#include <cstdint>
#include <optional>

namespace ost {

// The current hotel's valet waiting time in minutes, as the valet texts show it.
std::optional<int64_t> ost_currentValetResponseTimeMinutes();

}  // namespace ost
