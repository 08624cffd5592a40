#pragma once

#include <string>

#include "model/OSTProperty.h"
#include "model/OSTReservation.h"

namespace ost::test {

// A two-night stay at a hotel on the Pacific coast, in the shape the service sends it.
inline OSTReservation exportedReservation() {
    OSTReservation stay;
    stay.tesselCode = "OSTHBR";
    stay.reservationId = "HBR-44172810";
    stay.reservationNameId = "5512001";
    stay.confirmationNumber = "44172810";
    stay.guestName = "Liora Castellan";
    stay.checkInDateRaw = "2027-01-04";
    stay.checkOutDateRaw = "2027-01-06";
    stay.status = "DUE_IN";
    return stay;
}

inline OSTProperty exportedProperty() {
    OSTProperty hotel;
    hotel.tesselCode = "OSTHBR";
    hotel.name = "Ostrel Harbourline Grand";
    hotel.address = "200 Lanternquay Walk";
    hotel.city = "Port Calder";
    hotel.state = "CA";
    hotel.zip = "95061";
    hotel.phoneNumber = "(831) 555-0142";
    hotel.latitude = "36.96210000";
    hotel.longitude = "-122.02310000";
    hotel.defaultCheckInTime = "03:00 PM";
    hotel.defaultCheckOutTime = "11:00 AM";
    hotel.timeZone = "America/Los_Angeles";
    return hotel;
}

}  // namespace ost::test
