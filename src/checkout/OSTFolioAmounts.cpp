#include "OSTFolioAmounts.h"

#include <cctype>
#include <cmath>
#include <string>
#include <string_view>

namespace ost {

namespace {

constexpr std::size_t kMostIntegerDigits = 15;                  // keeps every amount far inside int64_t
constexpr int64_t kLargestWholeAmount = 1'000'000'000'000'000;  // whole units, so cents fit too

bool isDigit(char c) {
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

// "-12.345" and the like: sign, digits, optionally a point and more digits. Rounds at the third
// decimal, half away from zero.
std::optional<int64_t> centsForDecimalText(std::string_view text) {
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    auto point = text.find('.');
    std::string_view whole = text.substr(0, point);
    std::string_view fraction = point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
    if ((whole.empty() && fraction.empty()) || whole.size() > kMostIntegerDigits) {
        return std::nullopt;
    }
    int64_t cents = 0;
    for (char c : whole) {
        if (!isDigit(c)) {
            return std::nullopt;
        }
        cents = cents * 10 + (c - '0');
    }
    for (char c : fraction) {
        if (!isDigit(c)) {
            return std::nullopt;
        }
    }
    auto digit = [&](std::size_t at) { return at < fraction.size() ? fraction[at] - '0' : 0; };
    cents = cents * 100 + digit(0) * 10 + digit(1);
    if (digit(2) >= 5) {
        cents += 1;
    }
    return negative ? -cents : cents;
}

}  // namespace

std::optional<int64_t> OSTFolioAmounts::centsForAmount(const nlohmann::json& amount) {
    if (amount.is_number_unsigned()) {
        // Read as unsigned: above INT64_MAX a signed read would wrap to a credit.
        auto value = amount.get<uint64_t>();
        return value < static_cast<uint64_t>(kLargestWholeAmount)
                   ? std::optional<int64_t>(static_cast<int64_t>(value) * 100)
                   : std::nullopt;
    }
    if (amount.is_number_integer()) {
        // Compared both ways rather than through std::abs, which INT64_MIN would overflow.
        auto value = amount.get<int64_t>();
        return value > -kLargestWholeAmount && value < kLargestWholeAmount
                   ? std::optional<int64_t>(value * 100)
                   : std::nullopt;
    }
    if (amount.is_number_float()) {
        // The shortest text that reads back as the same number is the amount as the service wrote it.
        std::string text = amount.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        if (text.find_first_of("eE") != std::string::npos) {
            double value = amount.get<double>();
            return std::isfinite(value) && std::abs(value) < 1e15
                       ? std::optional<int64_t>(std::llround(value * 100))
                       : std::nullopt;
        }
        return centsForDecimalText(text);
    }
    if (amount.is_string()) {
        std::string_view text = amount.get_ref<const std::string&>();
        while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())) != 0) {
            text.remove_prefix(1);
        }
        while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())) != 0) {
            text.remove_suffix(1);
        }
        return centsForDecimalText(text);
    }
    return std::nullopt;
}

OSTFolioAmounts::Total OSTFolioAmounts::totalOfFolio(const nlohmann::json& days) {
    Total total;
    if (!days.is_array()) {
        return total;
    }
    for (const auto& day : days) {
        if (!day.is_object() || !day.contains("charges") || !day["charges"].is_array()) {
            ++total.unreadableLines;
            continue;
        }
        for (const auto& charge : day["charges"]) {
            std::optional<int64_t> cents;
            if (charge.is_object() && charge.contains("amount")) {
                cents = centsForAmount(charge["amount"]);
            }
            int64_t sum = 0;
            if (!cents || __builtin_add_overflow(total.cents, *cents, &sum)) {
                ++total.unreadableLines;
                continue;
            }
            total.cents = sum;
        }
    }
    return total;
}

}  // namespace ost
