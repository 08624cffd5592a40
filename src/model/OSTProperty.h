#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "FieldTable.h"
#include "ResultSet.h"

namespace ost {

// One hotel of the chain: address, contact channels, standard times, service response times and the
// eight feature switches that decide which services the stay hub offers.
struct OSTProperty {
    std::optional<std::string> tesselCode;
    std::optional<std::string> name;
    std::optional<std::string> address;
    std::optional<std::string> city;
    std::optional<std::string> state;
    std::optional<std::string> zip;
    std::optional<std::string> brandName;
    std::optional<std::string> hotelWebsiteURL;
    std::optional<std::string> defaultCheckInTime;
    std::optional<std::string> defaultCheckOutTime;
    bool isRequestAnItemEnabled = false;
    bool isOrderMealEnabled = false;
    bool isTransportationEnabled = false;
    bool isValetServiceEnabled = false;
    bool isHotelInformationEnabled = false;
    bool isContactHotelEnabled = false;
    bool isLuggageAssistanceEnabled = false;
    bool isUberEnabled = false;
    std::optional<std::string> email;
    std::optional<std::string> smsPhoneNumber;
    std::optional<std::string> phoneNumber;  // as sent; read it through phoneNumberOrRegional()
    std::optional<std::string> regionalPhoneNumber;
    std::optional<std::string> latitude;
    std::optional<std::string> longitude;
    std::optional<int64_t> valetResponseTimeMinutes;
    std::optional<int64_t> luggageResponseTimeMinutes;
    int32_t checkOutTimeIncrementMinutes = 0;
    // The hotel's IANA time zone ("America/Los_Angeles"), when the service knows it. Without it the
    // stay's times are the device's local times, as everywhere else in the app.
    std::optional<std::string> timeZone;

    static FieldTable<OSTProperty> fieldTable();
    static OSTProperty fromResultSet(const ResultSet& row);

    // The hotel's telephone number. When `phoneNumber` is unset it is first filled with
    // `regionalPhoneNumber`, so later reads keep that number even if the regional one changes.
    const std::optional<std::string>& phoneNumberOrRegional();
    // The same number for a record that cannot change, where keeping the fallback makes no difference.
    std::optional<std::string> phoneNumberOrRegional() const;

    // "city, state zip"; a missing part prints as empty text.
    std::string cityStateAndZipFormat() const;

    // A time text such as `defaultCheckInTime` lower-cased, with one leading "0" removed: "03:00 PM"
    // gives "3:00 pm", its space a no-break one (ost_keptOnOneLine): it is shown, never sent.
    static std::string formattedStringForTime(std::string_view time);
};

}  // namespace ost
