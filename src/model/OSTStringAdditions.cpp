#include "OSTStringAdditions.h"

#include <fmt/format.h>
#include <unicode/dcfmtsym.h>
#include <unicode/unistr.h>

#include "platform/AppContext.h"

namespace ost {

bool ost_validateNotEmpty(const std::optional<std::string>& text) {
    return text && !text->empty();
}

bool ost_validateAllNotEmpty(const std::vector<std::optional<std::string>>& texts) {
    if (texts.empty() || !texts.front()) {
        return false;
    }
    for (const auto& text : texts) {
        if (!text) {
            break;
        }
        if (!ost_validateNotEmpty(text)) {
            return false;
        }
    }
    return true;
}

std::string ost_flatPhoneNumber(std::string_view phoneNumber) {
    std::string flat;
    for (char c : phoneNumber) {
        if (c == '+' || (c >= '0' && c <= '9')) {
            flat.push_back(c);
        }
    }
    if (flat.empty() || flat.front() != '+') {
        flat.insert(flat.begin(), '+');
    }
    return flat;
}

std::string ost_displayPriceWithAmount(float amount) {
    std::string number = fmt::format("{:.2f}", static_cast<double>(amount));
    UErrorCode status = U_ZERO_ERROR;
    icu::DecimalFormatSymbols symbols(icu::Locale(AppContext::current().deviceSettings().localeId().c_str()),
                                      status);
    if (U_SUCCESS(status)) {
        std::string separator;
        symbols.getConstSymbol(icu::DecimalFormatSymbols::kDecimalSeparatorSymbol).toUTF8String(separator);
        if (auto dot = number.find('.'); dot != std::string::npos) {
            number.replace(dot, 1, separator);
        }
    }
    return "$" + number;
}

}  // namespace ost
