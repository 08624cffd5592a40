#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "export/OSTStayExportDetails.h"
#include "model/OSTCheckoutOptions.h"
#include "platform/Date.h"
#include "ui/WeakRef.h"

namespace ost {

class ViewController;

// Carries one check-out through: keeps the guest's choices, asks the guest to confirm the chosen
// time, sends the check-out, and then shows the luggage step and the taxi step (each once, if asked
// for) and the confirmation on the stack where the time was chosen.
class OSTCheckOutUtility {
  public:
    static OSTCheckOutUtility& shared();

    OSTCheckoutOptions& checkoutOptions() { return checkoutOptions_; }
    void setCheckoutOptions(OSTCheckoutOptions options) { checkoutOptions_ = options; }
    ViewController* checkoutViewController() const { return checkoutViewController_.get(); }
    ViewController* presentingCheckoutViewController() const {
        return presentingCheckoutViewController_.get();
    }
    void setPresentingCheckoutViewController(ViewController& screen);

    // Remembers the screen, then asks "Change Time" / "Confirm" there; a confirmed time goes to the
    // service with its delay taken at that moment. No time means now.
    void handleCheckoutWithCheckoutTime(std::optional<Date> checkoutTime, ViewController& fromViewController);
    // A check-out the service has already taken: nothing is sent again; the steps asked for on the
    // check-out screen (luggage, taxi) and the confirmation follow on its stack, for the booked time.
    void continueBookedCheckOut(Date bookedCheckOutTime, ViewController& fromViewController);
    static std::string titleForCheckoutConfirmationAtCheckoutTime(std::optional<Date> checkoutTime);
    // Whole minutes from now to the time (negative once it has passed); 0 for now.
    static int64_t delayMinutesForCheckoutTime(std::optional<Date> checkoutTime);

    void displayNextViewController();
    std::unique_ptr<ViewController> getNextViewController();
    std::unique_ptr<ViewController> getCheckoutConfirmationViewController();
    std::unique_ptr<ViewController> getLuggageAssistanceViewController();
    std::unique_ptr<ViewController> getTaxiPickupTimeViewController();

    // The luggage step's two endings in the check-out flow; both move on to the confirmation.
    void luggageAssistanceCompletedWithSpecialInstructions(const std::string& specialInstructions);
    void luggageAssistanceCancelled();
    // The taxi step's ending with a taxi; without one the flow simply moves on.
    void taxiRequestedForPickupTime(Date pickupTime);
    // The confirmation's way out: a stay checked out just now stops being the current stay.
    void checkOutFlowEnded();

  private:
    void sendCheckOut(std::optional<Date> checkoutTime);
    // A booked check-out time or taxi goes into the stay's calendar entry.
    void noteBookings(const OSTStayBookings& bookings);
    void stayEnded(const std::string& reservationNameId);

    OSTCheckoutOptions checkoutOptions_;
    WeakRef<ViewController> checkoutViewController_;
    WeakRef<ViewController> presentingCheckoutViewController_;
    std::optional<std::string> endedReservationNameId_;  // checked out now, flow not yet left
};

}  // namespace ost
