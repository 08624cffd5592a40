#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Numbers in text as the chain's service writes them: a dot for the decimal point, whatever the
// process locale says (a locale with a decimal comma must not read "40.1" as 40).
namespace ost {

// The number the whole text spells ("12", "-74.0055", "1e3"); none for anything else, including
// surrounding spaces, a leading "+", "inf" and "nan".
std::optional<double> ost_numberFromText(std::string_view text);
// The number at the start of the text after spaces and an optional "+", ignoring whatever follows;
// 0 when the text does not start with one.
double ost_leadingNumberInText(std::string_view text);
// The integer part of a value, or none when it lies outside the 64-bit range (or is not finite).
std::optional<int64_t> ost_integerFromDouble(double value);
// An integer in decimal digits ("305"); a value with a fraction in its shortest exact form ("40.1").
std::string ost_textFromNumber(double value);

}  // namespace ost
