/*
 * Copies prices from the service's JSON answer into the time records by comparing product ids. The
 * records are changed in place and keep their number and order.
 */
#include "OSTUberPriceMerge.h"

#include <optional>
#include <string>

namespace ost::OSTUberPriceMerge {

namespace {

std::optional<std::string> textMember(const nlohmann::json& entry, const char* key) {
    if (!entry.is_object()) {
        return std::nullopt;
    }
    auto found = entry.find(key);
    return found != entry.end() && found->is_string() ? std::optional(found->get<std::string>())
                                                      : std::nullopt;
}

}  // namespace

void mergePriceEstimates(std::vector<OSTUberEstimate>& estimates, const nlohmann::json& prices) {
    if (!prices.is_array()) {
        return;
    }
    for (auto& estimate : estimates) {
        // Needed for the comparison below: two empty optionals are equal, so a record without an
        // id would match an entry without one.
        if (!estimate.productId) {
            continue;
        }
        for (const auto& entry : prices) {
            if (textMember(entry, "product_id") == estimate.productId) {
                // The first matching entry decides even if it has no text estimate; the record's
                // price is then cleared.
                estimate.priceEstimate = textMember(entry, "estimate");
                break;
            }
        }
    }
}

}  // namespace ost::OSTUberPriceMerge
