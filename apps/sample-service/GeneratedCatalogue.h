#pragma once

#include <nlohmann/json.hpp>

namespace ost::sample {

// A large catalogue made the same way at every start, for speed work on long lists: `itemCount`
// items spread over `categoryCount` categories, named from word lists (a few with apostrophes and
// accents), codes "GEN-0001" on, purchase types, order limits and popularity ranks in turn.
// Categories are numbered on from `firstDisplayOrder`.
struct GeneratedCatalogue {
    nlohmann::json categories = nlohmann::json::array();
    nlohmann::json items = nlohmann::json::array();

    static GeneratedCatalogue make(int itemCount, int categoryCount, int firstDisplayOrder);
};

}  // namespace ost::sample
