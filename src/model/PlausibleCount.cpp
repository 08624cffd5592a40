/*
 * Passes on a count from 0 to `largest`, both included, and otherwise gives none.
 */
#include "PlausibleCount.h"

namespace ost {

std::optional<int64_t> ost_plausibleCount(const std::optional<int64_t>& count, int64_t largest) {
    if (!count || *count < 0 || *count > largest) {
        return std::nullopt;
    }
    return count;
}

}  // namespace ost
