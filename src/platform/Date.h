#pragma once

#include <compare>

namespace ost {

// An absolute instant, counted in seconds since 1970-01-01 00:00 UTC, like the phone platform's date.
// Calendar work (days, hours, time zones) goes through the date utilities, never through this type.
struct Date {
    double secondsSince1970 = 0;

    static constexpr Date fromSeconds(double seconds) { return Date{seconds}; }

    constexpr double operator-(const Date& other) const { return secondsSince1970 - other.secondsSince1970; }
    constexpr Date operator+(double seconds) const { return Date{secondsSince1970 + seconds}; }
    constexpr auto operator<=>(const Date&) const = default;
};

}  // namespace ost
