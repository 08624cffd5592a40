#pragma once

#include <nlohmann/json.hpp>

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ost::sample {

// Everything the service knows: hotels with their rooms and catalogues, guests, their stays and the
// ride products. Loaded once from the data file with every relative date resolved; the store then
// changes the stays in memory.
struct DemoData {
    using TimePoint = std::chrono::system_clock::time_point;

    struct Room {
        std::string number;
        nlohmann::json wire;  // exactly the room record's keys
    };

    struct Hotel {
        std::string code;
        nlohmann::json property;          // exactly the property record's keys, "qln" included
        nlohmann::json roomAttributes;    // the property's "room_attributes" list
        nlohmann::json pointsOfInterest;  // the property's "points_of_interest" list
        std::vector<Room> rooms;
        nlohmann::json categories;  // each with "name", "display_order" and "item_codes"
        nlohmann::json items;       // exactly the item record's keys
        std::string imageUrl;

        bool offers(std::string_view feature) const;
        const nlohmann::json* item(std::string_view code) const;
        const Room* room(std::string_view number) const;
    };

    struct Guest {
        std::string id;
        std::string firstName;
        std::string lastName;
        std::optional<std::string> userName;
        std::optional<std::string> passwordHash;
        std::optional<nlohmann::json> account;       // the Veyra summary; its "vy_number" also signs in
        bool notificationPreferencesLocked = false;  // the hotel manages them: changes are refused
    };

    struct ItemRequest {
        std::string itemCode;
        int quantity = 1;
        std::string comments;
        TimePoint placedAt;
    };

    struct Stay {
        std::string guestId;
        std::string tesselCode;
        std::string reservationId;
        std::string nameId;
        std::string confirmationNumber;
        std::string guestName;
        std::string arrivalDay;    // yyyy-MM-dd
        std::string departureDay;  // yyyy-MM-dd
        int nights = 0;
        int guests = 1;
        int rooms = 1;
        std::string cancellationPolicy;
        std::string roomPreferences;
        std::string propertyImageUrl;
        std::string status;
        bool checkedIn = false;
        std::optional<std::string> roomNumber;
        bool multipage = false;
        bool doNotMove = false;
        std::optional<TimePoint> checkinEligible;
        std::optional<TimePoint> checkoutEligible;
        nlohmann::json folio = nlohmann::json::array();
        std::vector<ItemRequest> itemRequests;
        std::optional<TimePoint> checkoutAt;  // set by a check-out; the stay ends at that moment
        int checkoutDelayMinutes = 0;
        std::optional<TimePoint> taxiPickupAt;  // set by a taxi request for the stay's departure

        bool checkedOutBy(TimePoint now) const { return checkoutAt && *checkoutAt <= now; }
        bool inHouseAt(TimePoint now) const { return checkedIn && !checkedOutBy(now); }
    };

    struct StatusStep {
        int afterMinutes = 0;
        std::string status;
    };

    struct RideProduct {
        std::string productId;
        std::string displayName;
        std::optional<int> pickupSeconds;  // none: priced, but no car near enough to give a time
        bool priced = true;                // false: no fares, so the price answer leaves it out
        double baseFare = 0;
        double perKilometre = 0;
        double perMinute = 0;
        double minimumFare = 0;
    };

    std::vector<Hotel> hotels;
    std::vector<Guest> guests;
    std::vector<Stay> stays;
    std::vector<StatusStep> requestStatuses;  // ascending by afterMinutes, the first at 0
    std::string rideServerToken;
    std::vector<RideProduct> rideProducts;

    const Hotel* hotel(std::string_view code) const;
    const Guest* guest(std::string_view id) const;
    // The status an item request shows after it has waited this long.
    std::string requestStatusAfter(std::chrono::seconds waited) const;
};

}  // namespace ost::sample
