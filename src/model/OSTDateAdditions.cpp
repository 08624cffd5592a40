#include "OSTDateAdditions.h"

#include <unicode/dtitvfmt.h>
#include <unicode/dtptngen.h>
#include <unicode/gregocal.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <charconv>
#include <climits>
#include <memory>

#include "LocaleFormats.h"
#include "OSTStringAdditions.h"
#include "OSTTimeOfDay.h"
#include "platform/AppContext.h"

namespace ost {

namespace {

constexpr double millisecondsPerSecond = 1000.0;

// ICU counts milliseconds since 1970 and Date counts seconds; fromUDate is the inverse.
UDate toUDate(Date date) {
    return date.secondsSince1970 * millisecondsPerSecond;
}
Date fromUDate(UDate udate) {
    return Date::fromSeconds(udate / millisecondsPerSecond);
}

// The caller owns the zone. For an id it does not know, ICU returns a zone that behaves like GMT
// rather than null.
std::unique_ptr<icu::TimeZone> deviceTimeZone() {
    std::string id = AppContext::current().deviceSettings().timeZoneId();
    return std::unique_ptr<icu::TimeZone>(icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(id)));
}

icu::Locale deviceLocale() {
    return ost_deviceLocale();
}

// A Gregorian calendar in the device's time zone, lenient so that out-of-range components (a minute
// of 60) roll over into the next unit.
std::unique_ptr<icu::GregorianCalendar> deviceCalendar() {
    UErrorCode status = U_ZERO_ERROR;
    auto calendar = std::make_unique<icu::GregorianCalendar>(*deviceTimeZone(), deviceLocale(), status);
    if (U_FAILURE(status)) {  // a locale without calendar data: the week rules do not matter here
        // Cleared because ICU's constructor would do nothing with a failed status.
        status = U_ZERO_ERROR;
        calendar =
            std::make_unique<icu::GregorianCalendar>(*deviceTimeZone(), icu::Locale::getRoot(), status);
    }
    return calendar;
}

std::unique_ptr<icu::GregorianCalendar> deviceCalendarAt(Date date) {
    auto calendar = deviceCalendar();
    UErrorCode status = U_ZERO_ERROR;
    calendar->setTime(toUDate(date), status);
    return calendar;
}

// Builds a new calendar for each field, so code that needs several fields at once is cheaper with
// deviceCalendarAt.
int field(Date date, UCalendarDateFields which) {
    UErrorCode status = U_ZERO_ERROR;
    return deviceCalendarAt(date)->get(which, status);
}

// The instant of the given local components; out-of-range values are normalised by the calendar, and
// a clock time skipped by a daylight-saving change moves forward by the change.
Date fromComponents(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
    auto calendar = deviceCalendar();
    // A new calendar holds the current time; without clearing it, the present milliseconds would
    // leak into the result.
    calendar->clear();
    calendar->set(UCAL_EXTENDED_YEAR, year);
    // ICU counts months from 0, so March (3) is set as 2. A month of 13 becomes January of the
    // next year.
    calendar->set(UCAL_MONTH, month - 1);
    calendar->set(UCAL_DATE, day);
    calendar->set(UCAL_HOUR_OF_DAY, hour);
    calendar->set(UCAL_MINUTE, minute);
    calendar->set(UCAL_SECOND, second);
    UErrorCode status = U_ZERO_ERROR;
    return fromUDate(calendar->getTime(status));
}

// The leading integer of a text, 0 when it has none: optional spaces, an optional sign, digits.
int leadingInteger(std::string_view text) {
    size_t start = text.find_first_not_of(" \t\n");
    if (start == std::string_view::npos) {
        return 0;
    }
    text.remove_prefix(start);
    // std::from_chars takes a "-" itself but rejects a "+".
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
    }
    long long value = 0;
    auto error = std::from_chars(text.data(), text.data() + text.size(), value).ec;
    // Too many digits even for long long: the sign picks the end of the int range. Values that fit
    // long long but not int, such as 3000000000, are clamped at the end instead.
    if (error == std::errc::result_out_of_range) {
        return text.front() == '-' ? INT_MIN : INT_MAX;
    }
    if (error != std::errc()) {
        return 0;
    }
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

std::string utf8(const icu::UnicodeString& text) {
    std::string result;
    text.toUTF8String(result);
    return result;
}

std::string format(Date date, const icu::UnicodeString& pattern, const icu::Locale& locale = deviceLocale()) {
    UErrorCode status = U_ZERO_ERROR;
    icu::SimpleDateFormat formatter(pattern, locale, status);
    if (U_FAILURE(status)) {
        return {};
    }
    formatter.adoptTimeZone(deviceTimeZone().release());
    icu::UnicodeString text;
    formatter.format(toUDate(date), text);
    return utf8(text);
}

std::string changingCase(const std::string& formatted, bool upper) {
    icu::UnicodeString text = icu::UnicodeString::fromUTF8(formatted);
    upper ? text.toUpper(deviceLocale()) : text.toLower(deviceLocale());
    return utf8(text);
}

// The locale's own pattern for the fields of a skeleton ("yMMMEd": year, short month, day, short
// weekday), in its order and with its separators.
icu::UnicodeString bestPattern(const char* skeleton) {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::DateTimePatternGenerator> generator(
        icu::DateTimePatternGenerator::createInstance(deviceLocale(), status));
    if (U_FAILURE(status)) {
        return icu::UnicodeString(skeleton);
    }
    icu::UnicodeString pattern = generator->getBestPattern(icu::UnicodeString(skeleton), status);
    return U_SUCCESS(status) ? pattern : icu::UnicodeString(skeleton);
}

// A date the guest reads: English with the screen's own pattern, every other language with its
// readers' pattern for the same fields.
std::string display(Date date, const char* englishPattern, const char* skeleton) {
    return ost_usesEnglishPatterns() ? format(date, icu::UnicodeString(englishPattern))
                                     : format(date, bestPattern(skeleton));
}

}  // namespace

// Needs at least two dashes but does not check the parts. Values out of range roll over, so
// "2024-02-30" gives 1 March 2024.
std::optional<Date> ost_fromStringToDateTransformer(std::string_view text) {
    int parts[3] = {0, 0, 0};
    for (int index = 0; index < 3; ++index) {
        size_t dash = text.find('-');
        // Without a further dash, substr takes the whole rest. In "2024-03-05T10:00" the third
        // part is "05T10:00", whose leading integer is 5, so a time after the day is ignored.
        parts[index] = leadingInteger(text.substr(0, dash));
        if (dash == std::string_view::npos) {
            if (index < 2) {
                return std::nullopt;
            }
        } else {
            text.remove_prefix(dash + 1);
        }
    }
    return fromComponents(parts[0], parts[1], parts[2]);
}

std::optional<Date> ost_fromStringToDateTimeTransformer(std::string_view text) {
    // The text is a fixed machine format, so it is read strictly with the POSIX locale (a device
    // locale could expect other digits) on a UTC calendar, which has no clock times that do not
    // exist. The clock time it names is then taken as local time.
    UErrorCode status = U_ZERO_ERROR;
    icu::SimpleDateFormat formatter(icu::UnicodeString("yyyy-MM-dd'T'HH:mm:ss'Z'"),
                                    icu::Locale("en_US_POSIX"), status);
    auto utc = std::make_unique<icu::GregorianCalendar>(*icu::TimeZone::getGMT(), icu::Locale("en_US_POSIX"),
                                                        status);
    if (U_FAILURE(status)) {
        return std::nullopt;
    }
    formatter.setLenient(false);
    utc->setLenient(false);
    icu::UnicodeString input =
        icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
    // The index shows how far the parse got; text after the "Z" leaves it short of the input's
    // length and is refused.
    icu::ParsePosition position(0);
    formatter.parse(input, *utc, position);
    // ICU lets the input end before a closing literal, so the final "Z" is checked here.
    if (position.getErrorIndex() >= 0 || position.getIndex() != input.length() || !text.ends_with('Z')) {
        return std::nullopt;
    }
    // parse only sets the fields. The strict calendar checks them when they are first read, so
    // status is tested after the reads.
    int year = utc->get(UCAL_EXTENDED_YEAR, status);
    int month = utc->get(UCAL_MONTH, status) + 1;
    int day = utc->get(UCAL_DATE, status);
    int hour = utc->get(UCAL_HOUR_OF_DAY, status);
    int minute = utc->get(UCAL_MINUTE, status);
    int second = utc->get(UCAL_SECOND, status);
    if (U_FAILURE(status)) {  // a day or time that does not exist, such as 30 February
        return std::nullopt;
    }
    // In a zone five hours behind UTC, a text naming 15:00:00 gives the instant 20:00 UTC.
    return fromComponents(year, month, day, hour, minute, second);
}

std::optional<Date> ost_dateFromStringInLocalTime(std::string_view text) {
    return ost_fromStringToDateTransformer(text);
}

std::string ost_dayString(Date date) {
    return display(date, "EEEE", "EEEE");
}

std::string ost_monthDayYearString(Date date) {
    // The capitals are the label's style, kept in every language.
    return changingCase(display(date, "MMM dd, yyyy", "yMMMd"), true);
}

std::string ost_dayOfWeekMonthDayYearString(Date date) {
    return display(date, "EEE, MMM dd, yyyy", "yMMMEd");
}

std::string ost_fullDayOfWeekMonthDayYearString(Date date) {
    return display(date, "EEEE, MMM dd, yyyy", "yMMMMEEEEd");
}

std::string ost_shortTimeDescription(Date date) {
    // English writes its day period in lower case; other languages keep theirs as ICU writes it.
    return ost_usesEnglishPatterns() ? changingCase(display(date, "h:mm a", "jmm"), false)
                                     : display(date, "h:mm a", "jmm");
}

std::string ost_shortTimeDisplayString(Date date) {
    return ost_keptOnOneLine(ost_shortTimeDescription(date));
}

std::string ost_stayDatesString(Date checkIn, Date checkOut) {
    if (ost_usesEnglishPatterns()) {
        return ost_dayOfWeekMonthDayYearString(checkIn) + " \u2013 " +
               ost_dayOfWeekMonthDayYearString(checkOut);
    }
    // The locale's own form of a range: what the two dates share is written once ("Do., 5. – Sa.,
    // 7. März 2015").
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::DateIntervalFormat> formatter(
        icu::DateIntervalFormat::createInstance(icu::UnicodeString("yMMMEd"), deviceLocale(), status));
    if (U_FAILURE(status)) {
        return ost_dayOfWeekMonthDayYearString(checkIn) + " \u2013 " +
               ost_dayOfWeekMonthDayYearString(checkOut);
    }
    formatter->adoptTimeZone(deviceTimeZone().release());
    icu::DateInterval interval(toUDate(checkIn), toUDate(checkOut));
    icu::UnicodeString text;
    icu::FieldPosition position;
    formatter->format(&interval, text, position, status);
    return utf8(text);
}

std::optional<std::string> ost_timeOfDayDisplayString(std::string_view serviceText) {
    if (ost_usesEnglishPatterns()) {
        return std::nullopt;
    }
    auto time = OSTTimeOfDay::fromText(serviceText);
    if (!time) {
        return std::nullopt;
    }
    // Any day without a change of clocks carries the clock time to the formatter.
    return ost_shortTimeDisplayString(fromComponents(2001, 1, 15, time->hour, time->minutes));
}

std::string ost_localDateTimeWithOffsetString(Date date) {
    // A machine format: POSIX digits whatever the device's locale.
    return format(date, icu::UnicodeString("yyyy-MM-dd'T'HH:mm:ssxxx"), icu::Locale("en_US_POSIX"));
}

Date ost_todayInLocalTime() {
    // The clock is read once, so year, month and day cannot come from two sides of midnight.
    Date now = AppContext::current().clock().now();
    return fromComponents(ost_getYear(now), ost_getMonth(now), ost_getDay(now));
}

// Seconds become 0. Minutes may exceed 59: 23 and 60 give midnight of the following day.
Date ost_dateBySettingHour(int hour, int minutes, Date forDate) {
    return fromComponents(ost_getYear(forDate), ost_getMonth(forDate), ost_getDay(forDate), hour, minutes);
}

Date ost_dateWithHour(int hour, int minutes) {
    return ost_dateBySettingHour(hour, minutes, AppContext::current().clock().now());
}

Date ost_dateByAddingMinutes(int64_t minutes, Date toDate) {
    auto calendar = deviceCalendarAt(toDate);
    UErrorCode status = U_ZERO_ERROR;
    // ICU adds an int32_t at a time, so larger amounts go in steps: 3000000000 minutes are added
    // as 2147483647 and then 852516353. Minutes are elapsed time, so crossing a daylight-saving
    // change shifts the clock time.
    while (minutes != 0 && U_SUCCESS(status)) {
        auto step = static_cast<int32_t>(std::clamp<int64_t>(minutes, INT32_MIN, INT32_MAX));
        calendar->add(UCAL_MINUTE, step, status);
        minutes -= step;
    }
    return fromUDate(calendar->getTime(status));
}

int64_t ost_minuteDifferenceToDate(Date from, Date to) {
    auto calendar = deviceCalendarAt(from);
    UErrorCode status = U_ZERO_ERROR;
    // Counts whole minutes, dropping the rest: 10:00:00 to 10:01:59 is 1. The result is negative
    // when `to` is earlier. ICU fails when the count does not fit an int32_t, and the plain
    // division of seconds then takes over.
    int32_t minutes = calendar->fieldDifference(toUDate(to), UCAL_MINUTE, status);
    return U_SUCCESS(status) ? minutes : static_cast<int64_t>((to - from) / 60);
}

int ost_getYear(Date date) {
    return field(date, UCAL_EXTENDED_YEAR);
}
int ost_getMonth(Date date) {
    // Back to 1 for January, matching what fromComponents expects.
    return field(date, UCAL_MONTH) + 1;
}
int ost_getDay(Date date) {
    return field(date, UCAL_DATE);
}
int ost_getHour(Date date) {
    return field(date, UCAL_HOUR_OF_DAY);
}
int ost_getMinutes(Date date) {
    return field(date, UCAL_MINUTE);
}

bool ost_isLessThanOrEqualToDate(Date date, Date other) {
    return date <= other;
}

bool ost_isGreaterThanOrEqualToDate(Date date, Date other) {
    return date >= other;
}

// Both ends belong to the range.
bool ost_isInRangeOfBeginDate(Date date, Date begin, Date end) {
    return ost_isGreaterThanOrEqualToDate(date, begin) && ost_isLessThanOrEqualToDate(date, end);
}

// True when `date` equals the other date or lies at most 86400 seconds before it. That is a fixed
// 24 hours, even where a local day is shorter or longer; a later `date` gives a negative
// difference and false.
bool ost_isDate(Date date, Date withinOneDayBeforeDate) {
    double difference = withinOneDayBeforeDate - date;
    return difference >= 0 && difference <= 86400;
}

std::vector<Date> ost_timesBetweenStartTime(Date start, Date end, int incrementMinutes) {
    std::vector<Date> times;
    // A step that does not move forward would never reach the end.
    if (incrementMinutes <= 0) {
        return times;
    }
    // The end is included when a step lands on it: 9:00 to 10:00 by 30 gives 9:00, 9:30 and 10:00.
    // A start after the end gives an empty list.
    for (Date time = start; time <= end; time = ost_dateByAddingMinutes(incrementMinutes, time)) {
        times.push_back(time);
    }
    return times;
}

Date ost_nextAvailableTimeForDate(Date date, int incrementMinutes) {
    auto calendar = deviceCalendarAt(date);
    UErrorCode status = U_ZERO_ERROR;
    int year = calendar->get(UCAL_EXTENDED_YEAR, status);
    int month = calendar->get(UCAL_MONTH, status) + 1;
    int day = calendar->get(UCAL_DATE, status);
    int hour = calendar->get(UCAL_HOUR_OF_DAY, status);
    int minute = calendar->get(UCAL_MINUTE, status);
    if (incrementMinutes > 0) {
        // Moves forward even from an exact step: with 15, both 10:15 and 10:20 give 10:30. At
        // 10:52 the minute becomes 60, which fromComponents rolls over to 11:00. Steps are counted
        // from the full hour.
        minute += incrementMinutes - minute % incrementMinutes;
    }
    // Seconds are not passed on, so the result falls on a full minute; with a step of 0 or less
    // that is the only change.
    return fromComponents(year, month, day, hour, minute);
}

Date ost_roundedUpToIncrement(Date date, int incrementMinutes) {
    Date next = ost_nextAvailableTimeForDate(date, incrementMinutes);
    // Undoes the forced step to see whether it was needed. For 10:15:00 by 15, next is 10:30 and
    // previous 10:15:00, so the date stays; for 10:15:20 previous differs and the result is 10:30.
    Date previous = ost_dateByAddingMinutes(-incrementMinutes, next);
    // Already on a step (to the second): it stays.
    return previous == date ? previous : next;
}

}  // namespace ost
