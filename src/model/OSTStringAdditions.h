#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Text operations of the app.
namespace ost {

// True when the text exists and has at least one character (spaces count).
bool ost_validateNotEmpty(const std::optional<std::string>& text);
// True when the list has at least one text before its end marker (a missing value, or the end of
// the list) and every one of those passes ost_validateNotEmpty.
bool ost_validateAllNotEmpty(const std::vector<std::optional<std::string>>& texts);
// Keeps "+" and the digits; puts "+" in front when the result does not start with one.
std::string ost_flatPhoneNumber(std::string_view phoneNumber);
// "$%.2f" with the device locale's decimal separator in English; the locale's own form of the
// service's currency otherwise (ost_displayMoneyWithCents).
std::string ost_displayPriceWithAmount(float amount);
// The same for an exact amount in cents: -1500 is $-15.00 in English, -15,00 $ in German.
std::string ost_displayPriceWithCents(int64_t cents);
// The text as search compares it: case folded, accents and other combining marks dropped, and
// compatibility forms (full-width letters, ligatures) replaced by their plain letters, so that
// "creme" is found in "Crème" and "TOWEL" in "towel". UTF-8 in and out; invalid bytes stay as they are
// in ASCII-only text and become U+FFFD otherwise.
std::string ost_foldedForSearch(std::string_view text);
// True when `text` is `before` with one line break inserted somewhere: the return key pressed in a
// text view. A pasted text with line breaks in it is not.
bool ost_isReturnKeyEdit(std::string_view before, std::string_view text);
// The text with its spaces made no-break spaces (U+00A0), so a line that wraps keeps it whole:
// "7:00 am" never leaves "am" alone at the start of the next line.
std::string ost_keptOnOneLine(std::string_view text);
// The text with its no-break spaces read as plain ones, for output that never wraps.
std::string ost_withPlainSpaces(std::string_view text);

}  // namespace ost
