#include "OSTReservationsTableViewController.h"

namespace ost {

OSTReservationsTableViewController::OSTReservationsTableViewController()
    : OSTTableViewController(TableStyle::plain, {}, {}) {
    setTitle("Reservations");
}

}  // namespace ost
