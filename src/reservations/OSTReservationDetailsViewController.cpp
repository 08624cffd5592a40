#include "OSTReservationDetailsViewController.h"

namespace ost {

OSTReservationDetailsViewController::OSTReservationDetailsViewController(std::optional<OSTReservation>,
                                                                         std::optional<OSTProperty>) {
    setTitle("Reservation Details");
}

}  // namespace ost
