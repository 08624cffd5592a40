#pragma once

#include <optional>
#include <string>

namespace ost {

// The valet ticket numbers saved on the device, one per reservation (by its name identifier), kept
// as typed in the preferences map under OST_VALET_SERVICE_TICKET_NUMBER_HASHES. Every change is
// written to disk at once, so a ticket survives the app being killed in the car park.
class OSTValetTicketNumbers {
  public:
    static std::optional<std::string> ticketNumberForReservationNameId(const std::string& reservationNameId);
    // An empty number removes the reservation's entry; other reservations' numbers stay.
    static void setTicketNumber(const std::string& ticketNumber, const std::string& reservationNameId);
    // The number as the guest means it: without the spaces, tabs and line breaks around it.
    static std::string trimmed(const std::string& typed);
};

}  // namespace ost
