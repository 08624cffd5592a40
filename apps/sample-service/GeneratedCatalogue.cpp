/*
 * Builds a catalogue from its arguments and three fixed word lists by index arithmetic alone, so
 * equal arguments give equal results. Categories are made first with empty code lists, and the
 * items are then dealt out among them.
 */
#include "GeneratedCatalogue.h"

#include <fmt/format.h>

#include <array>
#include <string_view>

namespace ost::sample {

namespace {

constexpr std::array<std::string_view, 20> kQualities = {
    "Bath",  "Hand",    "Travel", "Deluxe", "Linen", "Cotton", "Guest's", "Velvet", "Crème", "Family",
    "Spare", "Compact", "Silk",   "Bamboo", "Kid's", "Café",   "Warm",    "Large",  "Soft",  "Mini"};
constexpr std::array<std::string_view, 25> kThings = {
    "Towel", "Robe", "Pillow",  "Blanket",  "Slippers", "Adapter", "Charger", "Kettle", "Mug",
    "Iron",  "Fan",  "Lamp",    "Umbrella", "Hanger",   "Sheet",   "Comb",    "Mirror", "Sewing Kit",
    "Razor", "Soap", "Shampoo", "Tea Set",  "Cushion",  "Throw",   "Bottle"};
constexpr std::array<std::string_view, 3> kPurchaseTypes = {"complimentary", "borrow/buy", "on request"};

}  // namespace

GeneratedCatalogue GeneratedCatalogue::make(int itemCount, int categoryCount, int firstDisplayOrder) {
    GeneratedCatalogue catalogue;
    // With no categories, i % categoryCount below would divide by zero. A size of 0 or less on
    // either side yields two empty lists.
    if (itemCount <= 0 || categoryCount <= 0) {
        return catalogue;
    }
    for (int c = 0; c < categoryCount; ++c) {
        catalogue.categories.push_back({{"name", fmt::format("Collection {:02}", c + 1)},
                                        {"display_order", firstDisplayOrder + c},
                                        {"item_codes", nlohmann::json::array()}});
    }
    for (int i = 0; i < itemCount; ++i) {
        std::string code = fmt::format("GEN-{:04}", i + 1);
        // The pair of words repeats every 100 items (20 and 25 share a factor of 5), the number does not.
        auto quality = kQualities[static_cast<std::size_t>(i) % kQualities.size()];
        // Stepping by 7, which shares no factor with 25, reaches all the things while neighbours
        // differ: item 0 is a Bath Towel, item 1 a Hand Kettle.
        auto thing = kThings[static_cast<std::size_t>(i * 7) % kThings.size()];
        catalogue.items.push_back({
            {"code", code},
            {"name", fmt::format("{} {} No. {}", quality, thing, i / 100 + 1)},
            {"description", fmt::format("<p>{} {}, item {} of the collection.</p>", quality, thing, i + 1)},
            {"purchase_type", kPurchaseTypes[static_cast<std::size_t>(i) % kPurchaseTypes.size()]},
            {"max_order", i % 5 + 1},
            {"popularity_rank", 100 + i},
        });
        // Items go to the categories in turn, so category sizes differ by at most one: with 3
        // categories, items 0, 3 and 6 land in the first.
        catalogue.categories[static_cast<std::size_t>(i % categoryCount)]["item_codes"].push_back(code);
    }
    return catalogue;
}

}  // namespace ost::sample
