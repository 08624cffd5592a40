/*
 * Builds the addresses of a stay as text from the hotel and reservation records; opening them is
 * left to the caller. Two escapers do the groundwork. percentEscapedAddress takes a whole address
 * and keeps its separators, while percentEscapedComponent takes one piece and escapes separators
 * too, so picking the wrong one either breaks an address or lets a value spill out of its place.
 */
#include "OSTStayAddresses.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>

#include "core/OSTAppConfiguration.h"
#include "model/OSTStringAdditions.h"

namespace ost::OSTStayAddresses {

namespace {

// std::isalnum follows the process locale for bytes beyond ASCII, so both callers test for c <
// 0x80 first.
bool isUnreserved(unsigned char c) {
    return std::isalnum(c) != 0 || c == '-' || c == '.' || c == '_' || c == '~';
}

bool isReserved(unsigned char c) {
    static constexpr std::string_view reserved = ":/?#[]@!$&'()*+,;=";
    return reserved.find(static_cast<char>(c)) != std::string_view::npos;
}

// Written as at + 2 < size because size - 2 would wrap around for texts shorter than two bytes.
bool isEscapeAt(std::string_view text, std::size_t at) {
    return at + 2 < text.size() && text[at] == '%' &&
           std::isxdigit(static_cast<unsigned char>(text[at + 1])) != 0 &&
           std::isxdigit(static_cast<unsigned char>(text[at + 2])) != 0;
}

void appendEscaped(std::string& out, unsigned char c) {
    out += fmt::format("%{:02X}", c);
}

}  // namespace

std::string percentEscapedAddress(std::string_view address) {
    std::string out;
    out.reserve(address.size());
    for (std::size_t i = 0; i < address.size(); ++i) {
        auto c = static_cast<unsigned char>(address[i]);
        // Only the "%" needs the escape test; the two hex digits after it pass as unreserved on
        // the next turns. "%20" stays, "50%" becomes "50%25", and a two-byte "é" becomes "%C3%A9".
        if (c < 0x80 && (isUnreserved(c) || isReserved(c) || isEscapeAt(address, i))) {
            out += static_cast<char>(c);
        } else {
            appendEscaped(out, c);
        }
    }
    return out;
}

// A "%" is escaped like any other character unless `keep` holds it, so the input must be raw text:
// "%20" would become "%2520".
std::string percentEscapedComponent(std::string_view value, std::string_view keep) {
    std::string out;
    out.reserve(value.size());
    for (char ch : value) {
        auto c = static_cast<unsigned char>(ch);
        if (c < 0x80 && (isUnreserved(c) || keep.find(ch) != std::string_view::npos)) {
            out += ch;
        } else {
            appendEscaped(out, c);
        }
    }
    return out;
}

std::string mealOrderAddress(const OSTReservation& reservation, const OSTProperty& property) {
    // Each outside value is escaped on its own, so a name holding "&" or "#" cannot change the query.
    return fmt::format("{}/{}?RoomName={}&RoomNumber={}", OSTAppConfiguration::mealOrderingSiteAddress,
                       percentEscapedComponent(property.tesselCode.value_or("")),
                       percentEscapedComponent(reservation.guestName.value_or("")),
                       percentEscapedComponent(reservation.roomNumber.value_or("")));
}

std::string hotelInformationAddress(const OSTProperty& property) {
    return percentEscapedAddress(property.hotelWebsiteURL.value_or(""));
}

// A text without a single digit counts as no number, so callers can test the result for empty
// before offering a call.
std::string callAddress(const OSTProperty& property) {
    auto number = property.phoneNumberOrRegional();
    if (!number ||
        std::none_of(number->begin(), number->end(), [](unsigned char c) { return std::isdigit(c) != 0; })) {
        return {};
    }
    return fmt::format("telprompt://{}", ost_flatPhoneNumber(*number));
}

// For example, "+1 555" gives "sms:+1%20555".
std::string messageAddress(const OSTProperty& property) {
    // "+" and digits pass unchanged; anything else the number holds is escaped so the address stays
    // one address.
    return fmt::format("sms:{}", percentEscapedComponent(property.smsPhoneNumber.value_or(""), "+"));
}

// Uses the whole-address form because the component form would turn "@" into "%40".
std::string emailAddress(const OSTProperty& property) {
    return fmt::format("mailto:{}", percentEscapedAddress(property.email.value_or("")));
}

std::string hotelRouteAddress(const OSTProperty& property) {
    std::string address =
        fmt::format("{}, {}, {}, {}", property.address.value_or(""), property.city.value_or(""),
                    property.state.value_or(""), property.zip.value_or(""));
    // Spaces are replaced before the escaping, which would otherwise make them "%20". "1 Main St",
    // "Austin", "TX" and "78701" give "1+Main+St,+Austin,+TX,+78701". A missing part leaves its
    // commas in place.
    std::replace(address.begin(), address.end(), ' ', '+');
    // "+" stands for the spaces and "," separates the parts; anything else outside the unreserved
    // characters ("&", "#", letters beyond ASCII) is escaped so the address stays one query value.
    return percentEscapedComponent(address, "+,");
}

}  // namespace ost::OSTStayAddresses
