#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Numbers and amounts of money as the guest reads them.
namespace ost {

// The currency the chain's service states its amounts in.
inline constexpr std::string_view kServiceCurrencyCode = "USD";

// A count or a figure such as points: plain decimal digits in English ("48250"); otherwise the
// locale's digits and grouping ("48.250" in German).
std::string ost_displayCount(int64_t value);
// A measure with `fractionDigits` decimals, ungrouped: "40.7128" in English; otherwise with the
// locale's digits and decimal separator ("40,7128" in German).
std::string ost_displayDecimal(double value, int fractionDigits);
// An exact amount in cents: "$-15.00" in English (with the locale's decimal separator); otherwise the
// service's currency with the locale's sign, symbol placement and separators ("-15,00 $" in German).
std::string ost_displayMoneyWithCents(int64_t cents);
// The same for an amount already written as a decimal text with a dot ("-15.00", "12.50").
std::string ost_displayMoneyWithDecimalText(const std::string& decimal);

}  // namespace ost
