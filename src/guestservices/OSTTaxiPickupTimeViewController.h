#pragma once

#include <optional>
#include <string>
#include <vector>

#include "OSTTaxiCheckoutStep.h"
#include "platform/Date.h"
#include "ui/OSTTimePickerViewController.h"

namespace ost {

// The taxi step of a check-out: pick-up times for the rest of the day, every quarter hour from the
// check-out time, in the time picker. A chosen time is confirmed and sent to the hotel; the close
// button goes on without a taxi. The check-out is done by then, so there is no way back.
class OSTTaxiPickupTimeViewController : public OSTTimePickerViewController {
  public:
    explicit OSTTaxiPickupTimeViewController(OSTTaxiCheckoutStep checkoutStep);

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void selectTimeButtonTapped() override;

    // From the next quarter hour after now to today's 23:45, every 15 minutes.
    static std::vector<Date> availableTaxiRequestTimes();
    // The same from a check-out time: that time rounded up to a quarter hour, never before the next
    // quarter hour after now.
    static std::vector<Date> availableTaxiRequestTimesFrom(std::optional<Date> checkoutTime);
    static Date lastAvailablePickupTime();
    // "Request a taxi for 10:45 am?"
    static std::string titleForTaxiConfirmationAtPickupTime(Date pickupTime);

  private:
    void confirmTaxiRequest(Date pickupTime);
    void sendTaxiRequest(Date pickupTime);
    void showTaxiRequestFailure(bool offline);
    void skipTaxi();

    OSTTaxiCheckoutStep checkoutStep_;
};

}  // namespace ost
