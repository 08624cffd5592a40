#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/OSTUberEstimate.h"

// How ride pick-up times read: whole minutes, halves rounded away from zero.
namespace ost::OSTUberEstimateText {

long roundedMinutes(int64_t seconds);
// "IN %ld MIN%@" for the nearest car of the list; none when no record has a time (the button keeps
// its title).
std::optional<std::string> buttonTitleForEstimates(const std::vector<OSTUberEstimate>& estimates);
// "in %ld min%@" for one product's row; empty without a time.
std::string rowTimeText(const std::optional<int64_t>& seconds);

}  // namespace ost::OSTUberEstimateText
