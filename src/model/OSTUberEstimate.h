#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "FieldTable.h"

namespace ost {

// One ride product's pick-up time estimate, later completed with its price estimate. Never stored.
struct OSTUberEstimate {
    std::optional<std::string> productId;
    std::optional<std::string> displayName;
    std::optional<int64_t> timeEstimate;  // seconds
    // Filled from the separate price answer; never taken from the time answer, so not in the table.
    std::optional<std::string> priceEstimate;

    static FieldTable<OSTUberEstimate> fieldTable();
};

}  // namespace ost
