#include "OSTStringAdditions.h"

#include <fmt/format.h>
#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <algorithm>

#include "OSTNumberAdditions.h"

namespace ost {

bool ost_validateNotEmpty(const std::optional<std::string>& text) {
    return text && !text->empty();
}

// The missing value ends the check, so {"a", none, ""} passes: the loop stops before it reaches
// the empty text.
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
    // Input without digits or "+" gives "+" alone, and "(555) 01-23" gives "+5550123".
    if (flat.empty() || flat.front() != '+') {
        flat.insert(flat.begin(), '+');
    }
    return flat;
}

namespace {

constexpr std::string_view kNoBreakSpace = "\u00A0";

}  // namespace

std::string ost_displayPriceWithAmount(float amount) {
    return ost_displayMoneyWithDecimalText(fmt::format("{:.2f}", static_cast<double>(amount)));
}

std::string ost_displayPriceWithCents(int64_t cents) {
    return ost_displayMoneyWithCents(cents);
}

std::string ost_foldedForSearch(std::string_view text) {
    // Catalogue names are mostly ASCII, and search folds every one at each keystroke.
    bool ascii = true;
    for (unsigned char c : text) {
        ascii = ascii && c < 0x80;
    }
    if (ascii) {
        std::string folded(text);
        for (char& c : folded) {
            if (c >= 'A' && c <= 'Z') {
                c = static_cast<char>(c - 'A' + 'a');
            }
        }
        return folded;
    }
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* decompose = icu::Normalizer2::getNFDInstance(status);
    const icu::Normalizer2* caseFold = icu::Normalizer2::getNFKCCasefoldInstance(status);
    if (U_FAILURE(status)) {
        return std::string(text);
    }
    // Decomposing first splits "è" into "e" and a combining accent, so that the loop below can
    // drop the accent by itself.
    icu::UnicodeString decomposed = decompose->normalize(
        icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size()))),
        status);
    icu::UnicodeString bare;
    for (int32_t at = 0; at < decomposed.length();) {
        UChar32 c = decomposed.char32At(at);
        if (u_charType(c) != U_NON_SPACING_MARK) {
            bare.append(c);
        }
        // A character outside the basic plane takes two UTF-16 units, so a step of one would land
        // in its middle.
        at += U16_LENGTH(c);
    }
    // This step also composes again what the decomposition split but the loop kept, such as Korean
    // syllables.
    icu::UnicodeString folded = caseFold->normalize(bare, status);
    if (U_FAILURE(status)) {
        return std::string(text);
    }
    std::string result;
    folded.toUTF8String(result);
    return result;
}

bool ost_isReturnKeyEdit(std::string_view before, std::string_view text) {
    if (text.size() != before.size() + 1) {
        return false;
    }
    // The size check above keeps this walk and text[at] in bounds. For "ab" and "a\nb" the texts
    // part at 1, where the line break stands, and the rest "b" agrees.
    auto differ = std::mismatch(before.begin(), before.end(), text.begin());
    std::size_t at = static_cast<std::size_t>(differ.first - before.begin());
    return text[at] == '\n' && text.substr(at + 1) == before.substr(at);
}

std::string ost_keptOnOneLine(std::string_view text) {
    std::string kept;
    kept.reserve(text.size());
    for (char c : text) {
        if (c == ' ') {
            kept += kNoBreakSpace;
        } else {
            kept += c;
        }
    }
    return kept;
}

std::string ost_withPlainSpaces(std::string_view text) {
    std::string spaced;
    spaced.reserve(text.size());
    for (std::size_t at = text.find(kNoBreakSpace); at != std::string_view::npos;
         at = text.find(kNoBreakSpace)) {
        spaced.append(text.substr(0, at));
        spaced += ' ';
        text.remove_prefix(at + kNoBreakSpace.size());
    }
    spaced.append(text);
    return spaced;
}

}  // namespace ost
