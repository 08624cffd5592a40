/*
 * Converts between time points and date text, mostly in the process's local zone. Text is split by
 * readFields, range-checked, placed in a std::tm and turned into a moment by fromParts; output
 * goes the other way through localParts and format. parseWithOffset is the exception: it uses
 * timegm, so the local zone plays no part. Malformed input yields nullopt rather than an
 * exception.
 */
#include "LocalCalendar.h"

#include <charconv>
#include <ctime>
#include <vector>

namespace ost::sample {

namespace {

std::tm localParts(LocalCalendar::TimePoint moment) {
    std::time_t seconds = std::chrono::system_clock::to_time_t(moment);
    std::tm parts{};
    // localtime_r fills the caller's own struct, whereas localtime shares one buffer between
    // threads.
    localtime_r(&seconds, &parts);
    return parts;
}

// Normalises out-of-range fields (a 32nd day, a 25th hour) the way the C library does, and lets it
// decide daylight saving for that wall-clock time.
LocalCalendar::TimePoint fromParts(std::tm parts) {
    parts.tm_isdst = -1;
    return std::chrono::system_clock::from_time_t(std::mktime(&parts));
}

std::string format(const std::tm& parts, const char* pattern) {
    // The longest pattern used here gives 20 characters for a four-digit year, as in
    // "2024-05-01T07:30:00Z".
    char buffer[32];
    std::size_t length = std::strftime(buffer, sizeof buffer, pattern, &parts);
    return std::string(buffer, length);
}

// Reads fixed-width decimal fields separated by single given characters, e.g. "07:30:00".
std::optional<std::vector<int>> readFields(std::string_view text, char separator, std::size_t minimum,
                                           std::size_t maximum) {
    std::vector<int> fields;
    while (true) {
        auto end = text.find(separator);
        std::string_view field = text.substr(0, end);
        int value = 0;
        auto [stop, error] = std::from_chars(field.data(), field.data() + field.size(), value);
        // Stopping short of the field's end means stray characters: "30x" is refused, and so is
        // the empty last field of "07:30:". A leading minus is accepted by from_chars, so callers
        // must check ranges themselves.
        if (field.empty() || error != std::errc() || stop != field.data() + field.size()) {
            return std::nullopt;
        }
        fields.push_back(value);
        if (end == std::string_view::npos) {
            break;
        }
        text.remove_prefix(end + 1);
    }
    if (fields.size() < minimum || fields.size() > maximum) {
        return std::nullopt;
    }
    return fields;
}

std::optional<std::vector<int>> readTimeOfDay(std::string_view text) {
    auto fields = readFields(text, ':', 2, 3);
    if (!fields) {
        return std::nullopt;
    }
    // Seconds may be left out: "07:30" becomes {7, 30, 0}, so callers can read three fields
    // without checking.
    fields->resize(3, 0);
    const auto& f = *fields;
    if (f[0] < 0 || f[0] > 23 || f[1] < 0 || f[1] > 59 || f[2] < 0 || f[2] > 59) {
        return std::nullopt;
    }
    return fields;
}

}  // namespace

std::string LocalCalendar::dayText(TimePoint anchor, int dayOffset) {
    std::tm parts = localParts(anchor);
    // May run past the month's end: 31 January plus 1 gives day 32, which fromParts turns into 1
    // February. Negative offsets work the same way.
    parts.tm_mday += dayOffset;
    parts.tm_hour = 12;  // midday keeps a daylight-saving change from moving the day
    parts.tm_min = 0;
    parts.tm_sec = 0;
    // fromParts works on a copy, so parts still holds the unnormalised day; the moment has to be
    // split again before it is written.
    return format(localParts(fromParts(parts)), "%Y-%m-%d");
}

std::optional<LocalCalendar::TimePoint> LocalCalendar::momentOn(TimePoint anchor, int dayOffset,
                                                                std::string_view timeOfDay) {
    auto time = readTimeOfDay(timeOfDay);
    if (!time) {
        return std::nullopt;
    }
    std::tm parts = localParts(anchor);
    parts.tm_mday += dayOffset;
    parts.tm_hour = (*time)[0];
    parts.tm_min = (*time)[1];
    parts.tm_sec = (*time)[2];
    return fromParts(parts);
}

std::string LocalCalendar::momentText(TimePoint moment) {
    return format(localParts(moment), "%Y-%m-%dT%H:%M:%SZ");
}

std::optional<LocalCalendar::TimePoint> LocalCalendar::parseLocal(std::string_view text) {
    // Without a 'T', find returns npos and the whole text is the day, which leaves the time at
    // midnight.
    std::string_view dayPart = text.substr(0, text.find('T'));
    auto day = readFields(dayPart, '-', 3, 3);
    // The length of 10 enforces the padding that readFields does not check: "2024-5-1" has three
    // valid fields but is refused.
    if (!day || dayPart.size() != 10 || (*day)[1] < 1 || (*day)[1] > 12 || (*day)[2] < 1 || (*day)[2] > 31) {
        return std::nullopt;
    }
    std::vector<int> time{0, 0, 0};
    if (dayPart.size() < text.size()) {
        // The time must end the text. A trailing "Z" is refused here, because the last field would
        // then read "00Z".
        auto parsed = readTimeOfDay(text.substr(dayPart.size() + 1));
        if (!parsed) {
            return std::nullopt;
        }
        time = *parsed;
    }
    std::tm parts{};
    // std::tm counts years from 1900 and months from 0, so May 2024 is stored as 124 and 4.
    parts.tm_year = (*day)[0] - 1900;
    parts.tm_mon = (*day)[1] - 1;
    parts.tm_mday = (*day)[2];
    parts.tm_hour = time[0];
    parts.tm_min = time[1];
    parts.tm_sec = time[2];
    return fromParts(parts);
}

std::optional<LocalCalendar::OffsetMoment> LocalCalendar::parseWithOffset(std::string_view text) {
    constexpr std::size_t dateTimeLength = 19;  // yyyy-MM-ddTHH:mm:ss
    // Guarantees at least one character of zone after the seconds and keeps the fixed positions
    // read below inside the text.
    if (text.size() < dateTimeLength + 1 || text[10] != 'T') {
        return std::nullopt;
    }
    auto day = readFields(text.substr(0, 10), '-', 3, 3);
    auto time = readTimeOfDay(text.substr(11, 8));
    if (!day || !time || (*day)[1] < 1 || (*day)[1] > 12 || (*day)[2] < 1 || (*day)[2] > 31) {
        return std::nullopt;
    }
    std::string_view zone = text.substr(dateTimeLength);
    int offsetMinutes = 0;
    if (zone != "Z") {
        // A numeric offset is a sign and "HH:MM", six characters; the part after the sign is read
        // as a time of day, which also limits the minutes to 59.
        auto offset = zone.size() == 6 ? readTimeOfDay(zone.substr(1)) : std::nullopt;
        if (!offset || (zone[0] != '+' && zone[0] != '-') || (*offset)[0] > 14) {
            return std::nullopt;
        }
        // "-05:30" gives (5 * 60 + 30) * -1 = -330.
        offsetMinutes = ((*offset)[0] * 60 + (*offset)[1]) * (zone[0] == '-' ? -1 : 1);
    }
    std::tm parts{};
    parts.tm_year = (*day)[0] - 1900;
    parts.tm_mon = (*day)[1] - 1;
    parts.tm_mday = (*day)[2];
    parts.tm_hour = (*time)[0];
    parts.tm_min = (*time)[1];
    parts.tm_sec = (*time)[2];
    // The written clock time read as UTC, then moved back by the offset it was written in.
    auto asUtc = std::chrono::system_clock::from_time_t(timegm(&parts));
    // Subtracting moves towards UTC: 10:00:00 written with "+02:00" is 08:00:00 UTC, and with
    // "-05:30" it is 15:30:00 UTC.
    return OffsetMoment{asUtc - std::chrono::minutes(offsetMinutes), (*time)[1], (*time)[2]};
}

}  // namespace ost::sample
