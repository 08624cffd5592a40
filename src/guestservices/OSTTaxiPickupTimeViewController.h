#pragma once

#include <vector>

#include "platform/Date.h"
#include "ui/OSTTimePickerViewController.h"

namespace ost {

// Pick-up times for a taxi for the rest of the day, every quarter hour, in the time picker.
// Choosing one is only logged: no taxi is ordered from here yet.
class OSTTaxiPickupTimeViewController : public OSTTimePickerViewController {
  public:
    OSTTaxiPickupTimeViewController();

    void viewDidLoad() override;
    void selectTimeButtonTapped() override;

    // From the next quarter hour after now to today's 23:45, every 15 minutes.
    static std::vector<Date> availableTaxiRequestTimes();
    static Date lastAvailablePickupTime();
};

}  // namespace ost
