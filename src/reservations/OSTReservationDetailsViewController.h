#pragma once

#include <optional>

#include "model/OSTProperty.h"
#include "model/OSTReservation.h"
#include "ui/ViewController.h"

namespace ost {

// The details of one reservation with the member tier line and the hotel's address card.
class OSTReservationDetailsViewController : public ViewController {
  public:
    explicit OSTReservationDetailsViewController(std::optional<OSTReservation> reservation,
                                                 std::optional<OSTProperty> property);
};

}  // namespace ost
