#pragma once

#include <memory>
#include <optional>

#include "model/OSTProperty.h"
#include "model/OSTReservation.h"
#include "ui/ViewController.h"

namespace ost {

// The hub of the stay in progress. Building one makes its reservation and property the current stay.
class OSTMyStayViewController : public ViewController {
  public:
    OSTMyStayViewController(std::optional<OSTReservation> reservation, std::optional<OSTProperty> property,
                            bool shouldPresentCheckIn);

    // A new screen for the current reservation and property, without the check-in prompt.
    static std::unique_ptr<OSTMyStayViewController> stayForCurrentReservationAndProperty();

    bool shouldPresentCheckIn() const { return shouldPresentCheckIn_; }

  private:
    bool shouldPresentCheckIn_;
};

}  // namespace ost
