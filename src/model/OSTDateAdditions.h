#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Date.h"

// Date operations of the app. Calendar work uses the Gregorian calendar in the device's time zone
// and formatting uses the device's locale, both read from the current context's device settings;
// every call builds its own formatter or calendar and keeps no state. English prints with the
// patterns given below; every other language prints the same fields with the locale's own pattern
// for the skeleton in brackets (German "Do., 5. März 2015", Japanese "2015年3月5日(木)").
namespace ost {

// Parsing.
// "yyyy-MM-dd": split at "-", the first three pieces read as year, month and day; midnight of that
// day. None when the text has fewer than three pieces.
std::optional<Date> ost_fromStringToDateTransformer(std::string_view text);
// "yyyy-MM-dd'T'HH:mm:ss'Z'" with literal T and Z: the clock time is local time. None for other forms.
std::optional<Date> ost_fromStringToDateTimeTransformer(std::string_view text);
std::optional<Date> ost_dateFromStringInLocalTime(std::string_view text);

// Printing.
std::string ost_dayString(Date date);                    // "EEEE" [EEEE]: Thursday
std::string ost_monthDayYearString(Date date);           // "MMM dd, yyyy" [yMMMd], upper-cased: MAR 05, 2015
std::string ost_dayOfWeekMonthDayYearString(Date date);  // "EEE, MMM dd, yyyy" [yMMMEd]: Thu, Mar 05, 2015
std::string ost_fullDayOfWeekMonthDayYearString(Date date);  // "EEEE, MMM dd, yyyy" [yMMMMEEEEd]
std::string ost_shortTimeDescription(Date date);             // "h:mm a", lower-cased [jmm]: 3:05 pm
// The same for texts the guest reads: the time and its day period joined by a no-break space, so a
// wrapped line never breaks between them. Texts sent to the hotel keep ost_shortTimeDescription.
std::string ost_shortTimeDisplayString(Date date);
// The nights of a stay: the two dates as ost_dayOfWeekMonthDayYearString joined by " – " in English,
// the locale's own form of the range [yMMMEd] otherwise.
std::string ost_stayDatesString(Date checkIn, Date checkOut);
// A time of day as the service writes it ("03:00 PM"), as the guest's language writes it ("15:00");
// none in English, which shows the service's text, and for a text that names no time.
std::optional<std::string> ost_timeOfDayDisplayString(std::string_view serviceText);
// Local date and time with the device time zone's offset: 2026-12-14T10:45:00-05:00.
std::string ost_localDateTimeWithOffsetString(Date date);

// Construction and arithmetic.
Date ost_todayInLocalTime();
Date ost_dateBySettingHour(int hour, int minutes, Date forDate);
Date ost_dateWithHour(int hour, int minutes);
Date ost_dateByAddingMinutes(int64_t minutes, Date toDate);
int64_t ost_minuteDifferenceToDate(Date from, Date to);  // whole minutes, truncated toward zero
int ost_getYear(Date date);
int ost_getMonth(Date date);
int ost_getDay(Date date);
int ost_getHour(Date date);
int ost_getMinutes(Date date);

// Comparison.
bool ost_isLessThanOrEqualToDate(Date date, Date other);
bool ost_isGreaterThanOrEqualToDate(Date date, Date other);
bool ost_isInRangeOfBeginDate(Date date, Date begin, Date end);
// 0 <= (laterDate - date) <= 86 400 seconds.
bool ost_isDate(Date date, Date withinOneDayBeforeDate);

// Time lists.
std::vector<Date> ost_timesBetweenStartTime(Date start, Date end, int incrementMinutes);
Date ost_nextAvailableTimeForDate(Date date, int incrementMinutes);
// The date itself when it lies on a step of the increment, else the next step (seconds dropped).
Date ost_roundedUpToIncrement(Date date, int incrementMinutes);

}  // namespace ost
