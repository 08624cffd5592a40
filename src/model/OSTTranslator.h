#pragma once

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "TranslationCatalogue.h"

namespace ost {

// The guest's language: the catalogue of the device locale's language ("locale/fr.po" among the
// resources for fr_FR or fr_CA), read on first use and again when the device's locale changes.
// English is the source language; a language without a catalogue, or a text without an entry, shows
// the English source. The pseudo-locale en_XA shows every catalogued text accented, padded and in
// brackets, generated from the source, so a text that bypasses the catalogue or clips stands out.
class OSTTranslator {
  public:
    static constexpr std::string_view pseudoLocaleId = "en_XA";

    static OSTTranslator& shared();

    // The template to format for `source` in the current language.
    std::string textFor(std::string_view source);
    // The template for a count of `n`: the language's plural form, or English's singular or plural.
    std::string pluralTextFor(std::string_view singular, std::string_view plural, uint64_t n);
    // True when the current language is written right to left.
    bool isRightToLeft();

    // The catalogue's file name among the resources for a locale id, or none for English and the
    // pseudo-locale ("de_DE" -> "locale/de.po").
    static std::optional<std::string> catalogueResourceFor(const std::string& localeId);
    // The language of a locale id as it names resource folders and catalogues ("fr" for fr_FR): two
    // or three lower-case letters, nothing else, so no locale string can reach outside a folder.
    // None for English, the pseudo-locale and a locale without such a language.
    static std::optional<std::string> resourceLanguageFor(const std::string& localeId);

  private:
    // Reads the catalogue of the device's current locale when it is not the one loaded. Called with
    // mutex_ held.
    void loadCurrentLocale();

    std::mutex mutex_;
    std::optional<std::string> loadedLocaleId_;
    std::optional<TranslationCatalogue> catalogue_;
    bool pseudo_ = false;
    bool rightToLeft_ = false;
};

}  // namespace ost
