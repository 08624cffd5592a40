/*
 * Converts between text and points in time for the console, and reads durations as seconds.
 * Regular expressions settle the form of the input, and ICU calendars do the date arithmetic in
 * either a fixed offset or a named time zone. Input that does not fit gives an empty optional, not
 * an exception.
 */
#include "InstantText.h"

#include <fmt/format.h>
#include <unicode/calendar.h>
#include <unicode/gregocal.h>
#include <unicode/simpletz.h>
#include <unicode/timezone.h>

#include <charconv>
#include <cmath>
#include <memory>
#include <regex>

namespace ost::console {

namespace {

// Stays 0 when nothing can be read; callers pass groups that the pattern has limited to digits.
int number(const std::string& text) {
    int value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

std::unique_ptr<icu::TimeZone> timeZone(const std::string& timeZoneId) {
    return std::unique_ptr<icu::TimeZone>(
        icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(timeZoneId)));
}

}  // namespace

// ICU answers an unrecognized id with its "unknown" zone instead of failing, hence the comparison.
bool isKnownTimeZone(const std::string& timeZoneId) {
    auto zone = timeZone(timeZoneId);
    return zone && *zone != icu::TimeZone::getUnknown();
}

std::optional<Date> parseInstant(std::string_view text, const std::string& timeZoneId) {
    // Groups 1 to 3 are the date, 4 to 6 the time, 7 the whole zone, and 8 to 10 the sign, hours
    // and minutes of an offset.
    static const std::regex form(
        R"((\d{4})-(\d{2})-(\d{2})(?:[T ](\d{2}):(\d{2})(?::(\d{2}))?)?(Z|([+-])(\d{2}):?(\d{2}))?)");
    std::match_results<std::string_view::const_iterator> match;
    if (!std::regex_match(text.begin(), text.end(), match, form)) {
        return std::nullopt;
    }
    int year = number(match[1]);
    int month = number(match[2]);
    int day = number(match[3]);
    int hour = match[4].matched ? number(match[4]) : 0;
    int minute = match[5].matched ? number(match[5]) : 0;
    int second = match[6].matched ? number(match[6]) : 0;
    // Days are only checked against 31 here; the length of the month is left to the calendar
    // below.
    if (month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 || second > 59) {
        return std::nullopt;
    }

    std::unique_ptr<icu::TimeZone> zone;
    if (match[7].matched) {
        int offsetMinutes = 0;
        // "Z" matches group 7 without a sign and keeps offset 0; "-03:30" gives 3 * 60 + 30 = 210,
        // then -210 minutes.
        if (match[8].matched) {
            offsetMinutes = number(match[9]) * 60 + number(match[10]);
            if (match[8] == "-") {
                offsetMinutes = -offsetMinutes;
            }
        }
        zone = std::make_unique<icu::SimpleTimeZone>(offsetMinutes * 60 * 1000, "offset");
    } else {
        if (!isKnownTimeZone(timeZoneId)) {
            return std::nullopt;
        }
        zone = timeZone(timeZoneId);
    }
    UErrorCode status = U_ZERO_ERROR;
    // The calendar takes ownership of the zone, so the pointer is released to it.
    icu::GregorianCalendar calendar(zone.release(), status);
    if (U_FAILURE(status)) {
        return std::nullopt;
    }
    // Strict mode makes getTime() fail for a date such as 2023-02-30 instead of rolling over into
    // March.
    calendar.setLenient(false);
    // A new calendar holds the current time; without clearing, its milliseconds would leak into
    // the result.
    calendar.clear();
    // ICU counts months from 0.
    calendar.set(year, month - 1, day, hour, minute, second);
    UDate millis = calendar.getTime(status);
    if (U_FAILURE(status)) {
        return std::nullopt;
    }
    return Date::fromSeconds(millis / 1000.0);
}

std::string formatInstant(Date date, const std::string& timeZoneId) {
    UErrorCode status = U_ZERO_ERROR;
    icu::GregorianCalendar calendar(timeZone(timeZoneId).release(), status);
    calendar.setTime(date.secondsSince1970 * 1000.0, status);
    // The offset in force at that instant is the zone's standard offset plus any daylight saving,
    // both in milliseconds.
    int offsetMillis = calendar.get(UCAL_ZONE_OFFSET, status) + calendar.get(UCAL_DST_OFFSET, status);
    if (U_FAILURE(status)) {
        return fmt::format("@{}", date.secondsSince1970);
    }
    // The sign is printed separately, so the parts come from the absolute value: -12600000 ms
    // gives 210 minutes and "-03:30".
    int offsetMinutes = std::abs(offsetMillis) / 60000;
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}{}{:02}:{:02}", calendar.get(UCAL_YEAR, status),
                       calendar.get(UCAL_MONTH, status) + 1, calendar.get(UCAL_DATE, status),
                       calendar.get(UCAL_HOUR_OF_DAY, status), calendar.get(UCAL_MINUTE, status),
                       calendar.get(UCAL_SECOND, status), offsetMillis < 0 ? '-' : '+', offsetMinutes / 60,
                       offsetMinutes % 60);
}

std::optional<double> parseDuration(std::string_view text) {
    static const std::regex form(R"((\d+(?:\.\d+)?)([smhd]?))");
    std::match_results<std::string_view::const_iterator> match;
    if (!std::regex_match(text.begin(), text.end(), match, form)) {
        return std::nullopt;
    }
    double amount = 0;
    std::from_chars(match[1].first, match[1].second, amount);
    // A missing unit counts as seconds; "1.5h" gives 1.5 * 3600 = 5400.
    switch (match[2].length() == 0 ? 's' : *match[2].first) {
        case 'm':
            return amount * 60;
        case 'h':
            return amount * 3600;
        case 'd':
            return amount * 86400;
        default:
            return amount;
    }
}

}  // namespace ost::console
