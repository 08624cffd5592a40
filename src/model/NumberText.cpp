/*
 * Converts between numbers and text with std::from_chars and fmt, which ignore the process locale.
 * The readers turn failure into none or 0 and do not throw.
 */
#include "NumberText.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <limits>

namespace ost {

std::optional<double> ost_numberFromText(std::string_view text) {
    if (text.empty()) {
        return std::nullopt;
    }
    double value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // "12a" parses as 12 but stops before the "a", so the end check refuses it; "1e999" fails as
    // out of range.
    if (error != std::errc{} || end != text.data() + text.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

double ost_leadingNumberInText(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t' || text.front() == '\n' ||
                             text.front() == '\r' || text.front() == '\f' || text.front() == '\v')) {
        text.remove_prefix(1);
    }
    // std::from_chars accepts "-" but not "+". " +40.1 km" is read as 40.1.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
    }
    double value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    (void)end;
    return error == std::errc{} && std::isfinite(value) ? value : 0;
}

std::optional<int64_t> ost_integerFromDouble(double value) {
    // -2^63 and 2^63 are exact doubles; every value in [-2^63, 2^63) truncates into range.
    constexpr double limit = 9223372036854775808.0;
    // Written as a negation so that NaN, for which both comparisons are false, is refused too.
    if (!(value >= -limit && value < limit)) {
        return std::nullopt;
    }
    return static_cast<int64_t>(value);
}

std::string ost_textFromNumber(double value) {
    // Infinity also equals its truncation, but the integer conversion refuses it, as it does 1e19;
    // both fall through to fmt. -0.0 comes out as "0".
    if (std::trunc(value) == value) {
        if (auto integer = ost_integerFromDouble(value)) {
            return fmt::format("{}", *integer);
        }
    }
    return fmt::format("{}", value);
}

}  // namespace ost
