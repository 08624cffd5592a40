#pragma once

#include <nlohmann/json.hpp>

#include <vector>

#include "model/OSTUberEstimate.h"

namespace ost::OSTUberPriceMerge {

// Gives each time record the "estimate" of the first price entry with its "product_id"; records
// without one keep no price, and price entries of products without a time record are ignored.
// Entries that are not objects, or whose fields are not texts, count as absent.
void mergePriceEstimates(std::vector<OSTUberEstimate>& estimates, const nlohmann::json& prices);

}  // namespace ost::OSTUberPriceMerge
