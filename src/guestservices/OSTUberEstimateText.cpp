/*
 * Turns pick-up times in seconds into the captions of the ride button and the product rows. Both
 * go through roundedMinutes, so the same time reads alike in both places.
 */
#include "OSTUberEstimateText.h"

#include "model/OSTLocalization.h"

#include <fmt/format.h>

#include <cmath>

namespace ost::OSTUberEstimateText {

namespace {
// Larger than any pick-up time the ride service gives.
constexpr int64_t kNoEstimateSeconds = 99999;
}  // namespace

// 89 seconds give 1 minute, 90 give 2, and anything below 30 gives 0.
long roundedMinutes(int64_t seconds) {
    return std::lround(static_cast<double>(seconds) / 60.0);
}

std::optional<std::string> buttonTitleForEstimates(const std::vector<OSTUberEstimate>& estimates) {
    // Records without a time are passed over: with 240, none and 150 the shortest is 150, which is
    // 2.5 minutes and reads as 3.
    int64_t shortest = kNoEstimateSeconds;
    bool anyTime = false;
    for (const auto& estimate : estimates) {
        if (estimate.timeEstimate) {
            anyTime = true;
            if (*estimate.timeEstimate < shortest) {
                shortest = *estimate.timeEstimate;
            }
        }
    }
    if (!anyTime) {
        return std::nullopt;
    }
    long minutes = roundedMinutes(shortest);
    return ost_trn("IN {n} MIN", "IN {n} MINS", ost_count(minutes));
}

std::string rowTimeText(const std::optional<int64_t>& seconds) {
    if (!seconds) {
        return {};
    }
    long minutes = roundedMinutes(*seconds);
    return ost_trn("in {n} min", "in {n} mins", ost_count(minutes));
}

}  // namespace ost::OSTUberEstimateText
