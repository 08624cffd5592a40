#include "OSTNumberAdditions.h"

#include <fmt/format.h>
#include <unicode/dcfmtsym.h>
#include <unicode/formattedvalue.h>
#include <unicode/numberformatter.h>

#include "LocaleFormats.h"

namespace ost {

namespace {

std::string utf8(const icu::UnicodeString& text) {
    std::string result;
    text.toUTF8String(result);
    return result;
}

// Whole cents written out digit by digit, so no amount is rounded on its way to the screen.
std::string decimalText(int64_t cents) {
    uint64_t magnitude = cents < 0 ? 0 - static_cast<uint64_t>(cents) : static_cast<uint64_t>(cents);
    return fmt::format("{}{}.{:02}", cents < 0 ? "-" : "", magnitude / 100, magnitude % 100);
}

// "$" and the number, its "." replaced by the locale's decimal separator.
std::string englishPrice(std::string number) {
    UErrorCode status = U_ZERO_ERROR;
    icu::DecimalFormatSymbols symbols(ost_deviceLocale(), status);
    if (U_SUCCESS(status)) {
        std::string separator =
            utf8(symbols.getConstSymbol(icu::DecimalFormatSymbols::kDecimalSeparatorSymbol));
        if (auto dot = number.find('.'); dot != std::string::npos) {
            number.replace(dot, 1, separator);
        }
    }
    return "$" + number;
}

}  // namespace

std::string ost_displayCount(int64_t value) {
    if (ost_usesEnglishPatterns()) {
        return fmt::format("{}", value);
    }
    UErrorCode status = U_ZERO_ERROR;
    auto formatted = icu::number::NumberFormatter::withLocale(ost_deviceLocale()).formatInt(value, status);
    icu::UnicodeString text = formatted.toString(status);
    return U_SUCCESS(status) ? utf8(text) : fmt::format("{}", value);
}

std::string ost_displayDecimal(double value, int fractionDigits) {
    if (ost_usesEnglishPatterns()) {
        return fmt::format("{:.{}f}", value, fractionDigits);
    }
    UErrorCode status = U_ZERO_ERROR;
    auto formatted = icu::number::NumberFormatter::withLocale(ost_deviceLocale())
                         .grouping(UNUM_GROUPING_OFF)
                         .precision(icu::number::Precision::fixedFraction(fractionDigits))
                         .formatDouble(value, status);
    icu::UnicodeString text = formatted.toString(status);
    return U_SUCCESS(status) ? utf8(text) : fmt::format("{:.{}f}", value, fractionDigits);
}

std::string ost_displayMoneyWithCents(int64_t cents) {
    return ost_displayMoneyWithDecimalText(decimalText(cents));
}

std::string ost_displayMoneyWithDecimalText(const std::string& decimal) {
    if (ost_usesEnglishPatterns()) {
        return englishPrice(decimal);
    }
    UErrorCode status = U_ZERO_ERROR;
    icu::UnicodeString code = icu::UnicodeString::fromUTF8(kServiceCurrencyCode);
    icu::CurrencyUnit currency(code.getTerminatedBuffer(), status);
    auto formatter = icu::number::NumberFormatter::withLocale(ost_deviceLocale())
                         .unit(currency)
                         .precision(icu::number::Precision::fixedFraction(2));
    auto formatted = formatter.formatDecimal(icu::StringPiece(decimal), status);
    icu::UnicodeString text = formatted.toString(status);
    if (U_FAILURE(status)) {
        return englishPrice(decimal);
    }
    // In a language written right to left a symbol of letters and a sign ("US$") would be pulled
    // apart on screen ("$US"): a left-to-right mark after it keeps the sign with its letters.
    icu::Locale locale = ost_deviceLocale();
    icu::ConstrainedFieldPosition symbol;
    symbol.constrainField(UFIELD_CATEGORY_NUMBER, UNUM_CURRENCY_FIELD);
    if (locale.isRightToLeft() && formatted.nextPosition(symbol, status) && U_SUCCESS(status)) {
        text.insert(symbol.getLimit(), static_cast<char16_t>(0x200E));
    }
    return utf8(text);
}

}  // namespace ost
