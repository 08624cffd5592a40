/*
 * Lists one reservation as four rows in a fixed order, each built by its own cell type. The
 * reservation and the property are handed over at construction and stay the same afterwards. The
 * address cell is configured once and kept, as it serves both the drawing of row 0 and its taps;
 * the other cells are made anew for each request.
 */
#include "OSTReservationDetailsTableViewController.h"
#include "model/OSTLocalization.h"
#include "ui/SpacingScale.h"

namespace ost {

OSTReservationDetailsTableViewController::OSTReservationDetailsTableViewController(
    std::optional<OSTReservation> reservation, std::optional<OSTProperty> property)
    : OSTTableViewController(
          TableStyle::plain, {},
          {std::string(OSTReservationDetailsAddressTableViewCell::kName),
           std::string(OSTReservationDetailsCheckInCheckOutTableViewCell::kName),
           std::string(OSTReservationDetailsOverviewTableViewCell::kName),
           std::string(OSTReservationDetailsPreferencesAndCancellationTableViewCell::kName)}),
      reservation_(std::move(reservation)),
      property_(std::move(property)) {
    // Reads the member, since the parameter has already been moved from.
    addressCell_.configureWithProperty(property_, ost_tr(kMapLinkText));
}

void OSTReservationDetailsTableViewController::viewDidLoad() {
    OSTTableViewController::viewDidLoad();
    tableView().setAllowsSelection(false);
}

double OSTReservationDetailsTableViewController::heightForHeaderInSection(int section) {
    return section == 0 ? spacing::kHeading : kNoHeaderHeight;
}

TableRow OSTReservationDetailsTableViewController::cellForRowAtIndexPath(IndexPath path) {
    // A default reservation stands in for a missing one, so the cells are built either way and
    // need no check of their own.
    const OSTReservation reservation = reservation_.value_or(OSTReservation{});
    switch (path.row) {
        case 0:
            return addressCell_.row();
        case 1: {
            OSTReservationDetailsCheckInCheckOutTableViewCell cell;
            cell.configureWithReservation(reservation, property_);
            return cell.row();
        }
        case 2: {
            OSTReservationDetailsOverviewTableViewCell cell;
            cell.configureWithReservation(reservation);
            return cell.row();
        }
        // Row 3, the last one numberOfRowsInSection allows, lands here.
        default: {
            OSTReservationDetailsPreferencesAndCancellationTableViewCell cell;
            cell.configureWithReservation(reservation);
            return cell.row();
        }
    }
}

// The row is tested before the id is passed on, so a tap on a caption button of row 2, or one
// without a row, does not reach the address cell.
void OSTReservationDetailsTableViewController::tap(const EventTarget& target) {
    if (target.row && target.row->row == 0) {
        addressCell_.handleTap(target.id);
    }
}

}  // namespace ost
