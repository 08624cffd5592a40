#pragma once

#include <optional>
#include <string_view>

namespace ost {

// A time of day as the service writes a hotel's standard check-in or check-out time. The
// service has sent "11:00 AM", "11:00", "9:30", "1100", "11.00" and "11h00" over the years; each is
// read as the clock time it names, and a text that names none gives nothing rather than a guessed time.
struct OSTTimeOfDay {
    int hour = 0;     // 0 to 23
    int minutes = 0;  // 0 to 59

    // Accepts "H:mm" and "HH:mm" (seconds allowed and ignored), the same with "." or "h" for ":" ("h"
    // also alone after the hour), "HHmm", a bare hour "H" or "HH", each either on the 24-hour clock or
    // followed by AM or PM (any case, with or without a space).
    static std::optional<OSTTimeOfDay> fromText(std::string_view text);

    bool operator==(const OSTTimeOfDay&) const = default;
};

}  // namespace ost
