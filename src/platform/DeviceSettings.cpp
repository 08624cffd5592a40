/*
 * Reads the host's time zone and locale once at construction, then serves them from two
 * mutex-guarded strings that the setters can replace. The getters return copies, so a caller's
 * value is unaffected by a later override.
 */
#include "DeviceSettings.h"

#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include <cstdlib>
#include <memory>

namespace ost {

DeviceSettings::DeviceSettings() : timeZoneId_(systemTimeZoneId()), localeId_(systemLocaleId()) {}

std::string DeviceSettings::timeZoneId() const {
    std::lock_guard lock(mutex_);
    return timeZoneId_;
}

std::string DeviceSettings::localeId() const {
    std::lock_guard lock(mutex_);
    return localeId_;
}

void DeviceSettings::setTimeZoneId(std::string timeZoneId) {
    std::lock_guard lock(mutex_);
    timeZoneId_ = std::move(timeZoneId);
}

void DeviceSettings::setLocaleId(std::string localeId) {
    std::lock_guard lock(mutex_);
    localeId_ = std::move(localeId);
}

std::string DeviceSettings::systemTimeZoneId() {
    // detectHostTimeZone hands over a new object, which the unique_ptr frees.
    std::unique_ptr<icu::TimeZone> zone(icu::TimeZone::detectHostTimeZone());
    icu::UnicodeString id;
    zone->getID(id);
    std::string result;
    id.toUTF8String(result);
    // ICU names a zone it cannot identify "Etc/Unknown".
    return result.empty() || result == "Etc/Unknown" ? "UTC" : result;
}

std::string DeviceSettings::systemLocaleId() {
    // LC_ALL overrides LC_TIME overrides LANG, as the C library reads them; "en_US.UTF-8" gives "en_US".
    for (const char* name : {"LC_ALL", "LC_TIME", "LANG"}) {
        const char* value = std::getenv(name);
        // A variable set to nothing counts as unset, and the next one is tried.
        if (value == nullptr || *value == '\0') {
            continue;
        }
        std::string locale(value);
        locale = locale.substr(0, locale.find_first_of(".@"));
        // These end the search: LC_ALL=C gives "en_US" even when LANG is "fr_FR".
        if (locale == "C" || locale == "POSIX") {
            return "en_US";
        }
        return locale;
    }
    return "en_US";
}

}  // namespace ost
