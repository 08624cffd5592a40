/*
 * Finds the text to show for an English source in the catalogue of the device's current language.
 * Each public lookup takes the mutex and then calls loadCurrentLocale, so a changed device locale
 * takes effect at the next call and no thread sees a half-loaded one. The pseudo-locale is
 * answered before the catalogue is asked.
 */
#include "OSTTranslator.h"

#include <unicode/locid.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "PseudoLocalization.h"
#include "platform/AppContext.h"

namespace ost {

OSTTranslator& OSTTranslator::shared() {
    return AppContext::current().shared<OSTTranslator>();
}

std::optional<std::string> OSTTranslator::resourceLanguageFor(const std::string& localeId) {
    std::string language = icu::Locale(localeId.c_str()).getLanguage();
    bool plain = language.size() >= 2 && language.size() <= 3 &&
                 std::all_of(language.begin(), language.end(), [](char c) { return c >= 'a' && c <= 'z'; });
    if (!plain || language == "en") {
        return std::nullopt;
    }
    return language;
}

std::optional<std::string> OSTTranslator::catalogueResourceFor(const std::string& localeId) {
    auto language = resourceLanguageFor(localeId);
    if (!language) {
        return std::nullopt;
    }
    return "locale/" + *language + ".po";
}

void OSTTranslator::loadCurrentLocale() {
    std::string localeId = AppContext::current().deviceSettings().localeId();
    if (loadedLocaleId_ == localeId) {
        return;
    }
    // Noted before the file is read, so a missing or unreadable catalogue is tried and logged once
    // per locale change, not for each text.
    loadedLocaleId_ = localeId;
    // Dropped before the early returns below, or the previous language's texts would stay in use.
    catalogue_.reset();
    pseudo_ = localeId == pseudoLocaleId;
    // Taken from the locale, not the catalogue: an Arabic device counts as right to left even
    // while its texts fall back to English.
    rightToLeft_ = icu::Locale(localeId.c_str()).isRightToLeft();
    auto resource = catalogueResourceFor(localeId);
    if (!resource) {
        return;
    }
    auto path = AppContext::current().resourcePath(*resource);
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        OST_LOG("No catalogue for the locale {} at {}: texts stay in English", localeId, path.string());
        return;
    }
    std::stringstream text;
    text << file.rdbuf();
    std::string error;
    catalogue_ = TranslationCatalogue::fromPoText(text.str(), error);
    if (!catalogue_) {
        OST_LOG("Error: The catalogue {} does not read: {}", path.string(), error);
    }
}

std::string OSTTranslator::textFor(std::string_view source) {
    std::lock_guard lock(mutex_);
    loadCurrentLocale();
    if (pseudo_) {
        return ost_pseudoLocalized(source);
    }
    const std::string* translated = catalogue_ ? catalogue_->find(source) : nullptr;
    // The caller gets a copy, since a later reload may destroy the catalogue's own string once the
    // lock is released.
    return translated != nullptr ? *translated : std::string(source);
}

std::string OSTTranslator::pluralTextFor(std::string_view singular, std::string_view plural, uint64_t n) {
    std::lock_guard lock(mutex_);
    loadCurrentLocale();
    // Only the fallback and the pseudo-locale use this choice, where 0 takes the plural; a
    // catalogue applies its own rule to n.
    std::string_view english = n == 1 ? singular : plural;
    if (pseudo_) {
        return ost_pseudoLocalized(english);
    }
    const std::string* translated = catalogue_ ? catalogue_->findPlural(singular, n) : nullptr;
    return translated != nullptr ? *translated : std::string(english);
}

bool OSTTranslator::isRightToLeft() {
    std::lock_guard lock(mutex_);
    loadCurrentLocale();
    return rightToLeft_;
}

}  // namespace ost
