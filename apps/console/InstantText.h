#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/Date.h"

namespace ost::console {

// Reads "yyyy-MM-dd", "yyyy-MM-ddTHH:mm" or "yyyy-MM-ddTHH:mm:ss", optionally followed by "Z" or an
// offset "+hh:mm" / "-hh:mm". Without a zone the wall-clock time is read in `timeZoneId`. None when
// the text is not of these forms or names an impossible date.
std::optional<Date> parseInstant(std::string_view text, const std::string& timeZoneId);

// "yyyy-MM-ddTHH:mm:ss±hh:mm" in that time zone.
std::string formatInstant(Date date, const std::string& timeZoneId);

// "90", "90s", "15m", "2h", "1d" (a plain number counts seconds); none for anything else.
std::optional<double> parseDuration(std::string_view text);

// Whether ICU knows the time zone.
bool isKnownTimeZone(const std::string& timeZoneId);

}  // namespace ost::console
