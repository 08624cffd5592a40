#include "WireFormat.h"

#include "LocalCalendar.h"

namespace ost::sample {

nlohmann::json WireFormat::reservation(const DemoData::Stay& stay, TimePoint now) {
    bool checkedOut = stay.checkedOutBy(now);
    nlohmann::json json{
        {"tessel_code", stay.tesselCode},
        {"reservation_id", stay.reservationId},
        {"reservation_name_id", stay.nameId},
        {"checkin_date", stay.arrivalDay},
        {"checkout_date", stay.departureDay},
        {"cancellation_policy", stay.cancellationPolicy},
        {"confirmation_number", stay.confirmationNumber},
        {"num_nights", stay.nights},
        {"num_guests", stay.guests},
        {"num_rooms", stay.rooms},
        {"guest_name", stay.guestName},
        {"room_preferences", stay.roomPreferences},
        {"property_image_url", stay.propertyImageUrl},
        {"status", checkedOut ? std::string("CHECKED_OUT") : stay.status},
        {"is_checked_in", stay.checkedIn && !checkedOut},
        {"is_multipage", stay.multipage},
        {"do_not_move", stay.doNotMove},
    };
    // Absent rather than null: the app leaves a missing key unset.
    if (stay.roomNumber) {
        json["room_number"] = *stay.roomNumber;
    }
    if (stay.checkinEligible) {
        json["checkin_eligible"] = LocalCalendar::momentText(*stay.checkinEligible);
    }
    if (stay.checkoutEligible) {
        json["checkout_eligible"] = LocalCalendar::momentText(*stay.checkoutEligible);
    }
    // A check-out booked for later, and the taxi booked for the departure, until the guest has left:
    // a second check-out of the stay is refused, so the app must know of the first.
    if (stay.checkoutAt && !checkedOut) {
        json["booked_checkout_time"] = LocalCalendar::momentText(*stay.checkoutAt);
        if (stay.taxiPickupAt) {
            json["booked_taxi_pickup_time"] = LocalCalendar::momentText(*stay.taxiPickupAt);
        }
    }
    return json;
}

nlohmann::json WireFormat::property(const DemoData::Hotel& hotel) {
    // A copy, so the two lists added below do not end up in the hotel's own property object.
    nlohmann::json json = hotel.property;
    json["room_attributes"] = hotel.roomAttributes;
    json["points_of_interest"] = hotel.pointsOfInterest;
    return json;
}

nlohmann::json WireFormat::itemRequest(const DemoData::ItemRequest& request, int displayOrder,
                                       const std::string& status) {
    return {{"item_code", request.itemCode},
            {"status", status},
            {"quantity", request.quantity},
            {"display_order", displayOrder}};
}

}  // namespace ost::sample
