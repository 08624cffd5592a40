#pragma once

#include <fmt/format.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "OSTNumberAdditions.h"
#include "OSTTranslator.h"
#include "platform/AppContext.h"

// The texts the app shows, in the guest's language. Every text a person reads goes through one of
// these, so the extraction script finds it for the catalogues. Values go in as named placeholders,
// which a translation may put in any order:
//   ost_tr("Welcome, {name}", fmt::arg("name", guestName))
//   ost_trn("in {n} min", "in {n} mins", minutes)          // {n} is the count, in the locale's digits
namespace ost {

namespace localization_detail {
// The template formatted with the values; when a translation's placeholders do not fit the values
// (a translator's slip), the English source formatted instead, and the bare template as a last resort.
template <class... Args>
std::string formatted(const std::string& translated, std::string_view source, const Args&... args) {
    try {
        return fmt::format(fmt::runtime(translated), args...);
    } catch (const fmt::format_error&) {
    }
    try {
        return fmt::format(fmt::runtime(source), args...);
    } catch (const fmt::format_error&) {
    }
    return translated;
}
}  // namespace localization_detail

// Marks a source text kept in a constant, so the extraction script catalogues it; it is translated
// where it is shown, with ost_tr.
constexpr const char* ost_catalogued(const char* source) {
    return source;
}

// A count for ost_trn from a signed figure; a negative one (a faulty figure) counts as none.
constexpr uint64_t ost_count(int64_t n) {
    return n < 0 ? 0 : static_cast<uint64_t>(n);
}

// Outside an app context (a plain unit test) texts stay in English.
inline std::string ost_tr(std::string_view source) {
    return AppContext::currentOrNull() != nullptr ? OSTTranslator::shared().textFor(source)
                                                  : std::string(source);
}

template <class... Args>
std::string ost_tr(std::string_view source, const Args&... args) {
    return localization_detail::formatted(ost_tr(source), source, args...);
}

template <class... Args>
std::string ost_trn(std::string_view singular, std::string_view plural, uint64_t n, const Args&... args) {
    std::string_view english = n == 1 ? singular : plural;
    std::string translated = AppContext::currentOrNull() != nullptr
                                 ? OSTTranslator::shared().pluralTextFor(singular, plural, n)
                                 : std::string(english);
    std::string count = ost_displayCount(static_cast<int64_t>(std::min<uint64_t>(n, INT64_MAX)));
    return localization_detail::formatted(translated, english, fmt::arg("n", count), args...);
}

// The guest's language as the name of a resource folder ("fr" for fr_FR), for the local pages kept
// per language; none for English and outside an app context.
inline std::optional<std::string> ost_resourceLanguage() {
    AppContext* context = AppContext::currentOrNull();
    return context != nullptr ? OSTTranslator::resourceLanguageFor(context->deviceSettings().localeId())
                              : std::nullopt;
}

// True when the guest's language is written right to left (the layout mirrors).
inline bool ost_isRightToLeft() {
    return AppContext::currentOrNull() != nullptr && OSTTranslator::shared().isRightToLeft();
}

}  // namespace ost
