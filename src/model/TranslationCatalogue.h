#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "PluralFormula.h"

namespace ost {

// One language's texts, read from a GNU gettext catalogue (.po): each source text with its
// translation, or with its plural translations and the header's rule choosing among them. Entries
// marked fuzzy and entries with an empty translation are left out, so the caller falls back on the
// source text. Message contexts (msgctxt) keep entries of the same source text apart.
class TranslationCatalogue {
  public:
    // The catalogue of a .po text, or none with the reason (and line) in `error`.
    static std::optional<TranslationCatalogue> fromPoText(std::string_view text, std::string& error);

    // The translation of `source`, or none when the catalogue has none.
    const std::string* find(std::string_view source, std::string_view context = {}) const;
    // The translation of the plural pair for a count of `n`, or none.
    const std::string* findPlural(std::string_view singular, uint64_t n, std::string_view context = {}) const;

    // Every entry: the source text (after its context and "\x04" when it has one) and its
    // translations, one per plural form for a plural entry.
    const std::unordered_map<std::string, std::vector<std::string>>& entries() const { return entries_; }

  private:
    TranslationCatalogue() : plural_(PluralFormula::englishRule()) {}

    static std::string keyOf(std::string_view context, std::string_view source);

    std::unordered_map<std::string, std::vector<std::string>> entries_;
    PluralFormula plural_;
    uint64_t pluralCount_ = 2;
};

}  // namespace ost
