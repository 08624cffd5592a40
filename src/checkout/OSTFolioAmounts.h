#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>

namespace ost {

// Amounts of the folio in exact cents. The service writes amounts as JSON numbers or numeric texts;
// each is rounded to the cent once (half away from zero) from its decimal digits, so that a long
// folio adds up to the cent.
class OSTFolioAmounts {
  public:
    // None for anything that is not a number or a numeric text.
    static std::optional<int64_t> centsForAmount(const nlohmann::json& amount);
    // The sum of every readable "amount" of every day's "charges"; anything else adds nothing.
    static int64_t totalCentsOfFolio(const nlohmann::json& days) { return totalOfFolio(days).cents; }

    struct Total {
        int64_t cents = 0;
        // Charges left out of `cents`: a line without a readable amount, a day whose charges are not
        // a list, an amount that would carry the sum past what can be counted.
        int unreadableLines = 0;

        bool isComplete() const { return unreadableLines == 0; }
    };
    static Total totalOfFolio(const nlohmann::json& days);
};

}  // namespace ost
