#include "OSTTimeOfDay.h"

#include <cctype>
#include <string>

namespace ost {

namespace {

bool isDigit(char c) {
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())) != 0) {
        text.remove_prefix(1);
    }
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())) != 0) {
        text.remove_suffix(1);
    }
    return text;
}

// Takes a trailing "AM" or "PM" (any case) off the text; none when the text has neither.
std::optional<bool> takeMeridiem(std::string_view& text) {
    if (text.size() < 2) {
        return std::nullopt;
    }
    char first = static_cast<char>(std::toupper(static_cast<unsigned char>(text[text.size() - 2])));
    char second = static_cast<char>(std::toupper(static_cast<unsigned char>(text.back())));
    if (second != 'M' || (first != 'A' && first != 'P')) {
        return std::nullopt;
    }
    text.remove_suffix(2);
    text = trimmed(text);
    return first == 'P';
}

// Reads exactly the digits of the text as a number; none when it has anything else or is empty.
std::optional<int> number(std::string_view digits) {
    if (digits.empty() || digits.size() > 2) {
        return std::nullopt;
    }
    int value = 0;
    for (char c : digits) {
        if (!isDigit(c)) {
            return std::nullopt;
        }
        value = value * 10 + (c - '0');
    }
    return value;
}

// The clock time of an hour and minutes read from the text, on the 12-hour clock when AM or PM was
// given; none when either is missing or out of range.
std::optional<OSTTimeOfDay> validated(std::optional<int> hour, std::optional<int> minutes,
                                      std::optional<bool> afternoon) {
    if (!hour || !minutes || *minutes > 59) {
        return std::nullopt;
    }
    if (afternoon) {
        if (*hour < 1 || *hour > 12) {
            return std::nullopt;
        }
        *hour %= 12;
        if (*afternoon) {
            *hour += 12;
        }
    } else if (*hour > 23) {
        return std::nullopt;
    }
    return OSTTimeOfDay{*hour, *minutes};
}

}  // namespace

std::optional<OSTTimeOfDay> OSTTimeOfDay::fromText(std::string_view text) {
    text = trimmed(text);
    std::optional<bool> afternoon = takeMeridiem(text);

    std::optional<int> hour;
    std::optional<int> minutes = 0;
    // "11:00" as written in most places, "11.00" and "11h00" (or "11h") as written in others.
    if (auto separator = text.find_first_of(":.hH"); separator != std::string_view::npos) {
        hour = number(text.substr(0, separator));
        std::string_view rest = text.substr(separator + 1);
        bool hourMark = text[separator] == 'h' || text[separator] == 'H';
        if (hourMark && rest.empty()) {
            return validated(hour, 0, afternoon);
        }
        // Seconds may follow with the same separator; they do not move the offered times.
        auto secondsSeparator = hourMark ? std::string_view::npos : rest.find(text[separator]);
        if (secondsSeparator != std::string_view::npos) {
            std::string_view seconds = rest.substr(secondsSeparator + 1);
            if (seconds.size() != 2 || !number(seconds)) {
                return std::nullopt;
            }
            rest = rest.substr(0, secondsSeparator);
        }
        minutes = rest.size() == 2 ? number(rest) : std::nullopt;
    } else if (text.size() == 4) {
        hour = number(text.substr(0, 2));
        minutes = number(text.substr(2));
    } else {
        hour = number(text);
    }
    return validated(hour, minutes, afternoon);
}

}  // namespace ost
