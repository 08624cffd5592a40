#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace ost::sample {

// Calendar arithmetic in the process's local time zone, which is how the app reads the service's
// dates: "yyyy-MM-dd" days and "yyyy-MM-dd'T'HH:mm:ss'Z'" moments whose Z is only a letter.
class LocalCalendar {
  public:
    using TimePoint = std::chrono::system_clock::time_point;

    // The day that lies dayOffset calendar days after the local day of anchor, as "yyyy-MM-dd".
    static std::string dayText(TimePoint anchor, int dayOffset);

    // That day at a local time of day "HH:mm" or "HH:mm:ss"; none if the time text is malformed.
    static std::optional<TimePoint> momentOn(TimePoint anchor, int dayOffset, std::string_view timeOfDay);

    // A moment as the service writes it: local wall-clock time followed by a literal "Z".
    static std::string momentText(TimePoint moment);

    // "yyyy-MM-dd" (midnight) or "yyyy-MM-ddTHH:mm:ss", read as local time.
    static std::optional<TimePoint> parseLocal(std::string_view text);

    // "yyyy-MM-ddTHH:mm:ss" followed by "Z" or an offset "+HH:MM" / "-HH:MM": a moment whatever the
    // process's time zone. `minuteOfHour` receives the minutes as written, before the offset applies.
    struct OffsetMoment {
        TimePoint moment;
        int minuteOfHour = 0;
        int second = 0;
    };
    static std::optional<OffsetMoment> parseWithOffset(std::string_view text);
};

}  // namespace ost::sample
