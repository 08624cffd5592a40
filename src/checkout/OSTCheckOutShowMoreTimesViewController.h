#pragma once

#include <vector>

#include "platform/Date.h"
#include "ui/OSTTimePickerViewController.h"

namespace ost {

// Every offered check-out time in the time picker, the first three included; the select button
// checks out at the picked time (the first while the guest has not moved the picker).
class OSTCheckOutShowMoreTimesViewController : public OSTTimePickerViewController {
  public:
    explicit OSTCheckOutShowMoreTimesViewController(std::vector<Date> availableTimes);

    void selectTimeButtonTapped() override;
};

}  // namespace ost
