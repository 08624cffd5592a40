#pragma once

#include <optional>
#include <string>

#include "model/OSTReservation.h"
#include "model/OSTRoom.h"

namespace ost {

class ViewController;

// The last step of every check-in: confirm the chosen room with the guest, send the check-in and
// show the confirmation that fits the answer, or explain that it failed.
class OSTCheckInUtility {
  public:
    static OSTCheckInUtility& shared();

    // Without a room the check-in goes out without a room number and the service assigns one.
    void handleCheckInConfirmationForRoom(const std::optional<OSTRoom>& room,
                                          ViewController& presentingViewController);
    // Pushes the room key when the returned stay is in house, else the confirmation without room.
    void handleSuccessfulCheckInWithReservation(const std::optional<OSTReservation>& reservation,
                                                ViewController& presentingViewController);
    void handleCheckInFailureWithPresentingViewController(ViewController& presentingViewController);

    // "You have selected a %@ room.", followed by " Room #%@" when the room has a number.
    static std::string confirmationTitleForRoom(const std::optional<OSTRoom>& room);
    // The property code of the current stay, by which the stored rooms get their attributes.
    static std::string currentTesselCode();

  private:
    void sendCheckIn(const std::optional<OSTReservation>& reservation,
                     const std::optional<std::string>& roomNumber, ViewController& presentingViewController);
};

}  // namespace ost
