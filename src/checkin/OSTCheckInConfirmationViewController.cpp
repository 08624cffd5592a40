/*
 * Shows the outcome of a check-in as one section of five fixed rows, drawn from a reservation held
 * since construction. The row enum is the common key: cell building, heights and selection all
 * switch on it, so it has to agree with the row count of five in the header. A missing
 * reservation, room number or confirmation number still yields all five rows, with empty text or
 * an absent barcode value. Control leaves through the hotel row, which pushes a screen, or through
 * Done, which dismisses the stack.
 */
#include "OSTCheckInConfirmationViewController.h"

#include <fmt/format.h>

#include <memory>

#include "OSTCheckedInTableViewCell.h"
#include "core/OSTAppStateManager.h"
#include "hotel/OSTHotelLocationViewController.h"
#include "model/OSTLocalization.h"
#include "reservations/OSTBarcodeTableViewCell.h"
#include "ui/NavigationController.h"
#include "ui/OSTImageAdditions.h"

namespace ost {

namespace {
// The order here is the order on screen. A new row also needs a case in cellForRowAtIndexPath,
// since the default there builds the Done button.
enum Row { checkedInRow, barcodeRowIndex, kioskRow, hotelLocationRow, doneRow };
}

// Reads the app state once, at construction; a later change of the current reservation does not
// reach this screen.
OSTCheckInConfirmationViewController::OSTCheckInConfirmationViewController()
    : OSTCheckInConfirmationViewController(OSTAppStateManager::shared().currentReservation()) {}

OSTCheckInConfirmationViewController::OSTCheckInConfirmationViewController(
    std::optional<OSTReservation> reservation)
    : OSTTableViewController(
          TableStyle::plain, {},
          {std::string(OSTCheckedInTableViewCell::kName), std::string(OSTBarcodeTableViewCell::kName),
           std::string(OSTTitleAndSubtitleTableViewCell::kName),
           std::string(OSTSingleButtonTableViewCell::kName)}),
      reservation_(std::move(reservation)) {
    setTitle(ost_tr("Room Key"));
    navigationItem().hidesBackButton = true;
    ost_displayCloseButtonWithImageNamed(std::string(kCloseButtonImage));
}

void OSTCheckInConfirmationViewController::viewDidLoad() {
    OSTTableViewController::viewDidLoad();
}

void OSTCheckInConfirmationViewController::viewWillAppear(bool) {
    ost_configureNavBarAppearance();
}

TableRow OSTCheckInConfirmationViewController::cellForRowAtIndexPath(IndexPath path) {
    // Falls back to empty text both when there is no reservation and when it carries no number.
    // With number 12345 the kiosk row reads "Use Confirmation No. 12345".
    std::string confirmationNumber = reservation_ ? reservation_->confirmationNumber.value_or("") : "";
    switch (path.row) {
        case checkedInRow: {
            OSTCheckedInTableViewCell cell;
            cell.configureWithRoomNumber(reservation_ ? reservation_->roomNumber.value_or("") : "");
            return cell.cell();
        }
        case barcodeRowIndex:
            return barcodeRow();
        case kioskRow: {
            OSTTitleAndSubtitleTableViewCell cell;
            cell.configureWithTitle(
                ost_tr("Problem with kiosk?"),
                ost_tr("Use Confirmation No. {number}", fmt::arg("number", confirmationNumber)), false);
            return cell;
        }
        case hotelLocationRow: {
            OSTTitleAndSubtitleTableViewCell cell;
            cell.configureWithTitle(ost_tr("Looking for our hotel?"), ost_tr("View Address and Phone"), true);
            return cell;
        }
        default: {
            OSTSingleButtonTableViewCell cell;
            cell.configureWithTitle(ost_tr("Done"));
            // The button outlives no guarantee about this screen, so the handler holds a weak
            // reference and does nothing once the screen is gone.
            tableView().onTapped(path, [self = weakRef(this)] {
                if (auto* screen = self.get()) {
                    screen->doneButtonTapped();
                }
            });
            return cell;
        }
    }
}

// Rows 0 to 4 get automatic, none, 60, 60 and 74 in that order.
std::optional<double> OSTCheckInConfirmationViewController::heightForRowAtIndexPath(IndexPath path) {
    switch (path.row) {
        case checkedInRow:
            return kAutomaticRowHeight;
        case barcodeRowIndex:
            return std::nullopt;  // the barcode row sizes itself
        case doneRow:
            return 74;
        default:
            return 60;
    }
}

void OSTCheckInConfirmationViewController::didSelectRowAtIndexPath(IndexPath path) {
    // Done is handled by its own tap handler, so the hotel row is the only one that acts on
    // selection.
    if (path.section != 0 || path.row != hotelLocationRow) {
        return;
    }
    if (auto* navigation = navigationController()) {
        navigation->pushViewController(std::make_unique<OSTHotelLocationViewController>(), true);
    }
}

void OSTCheckInConfirmationViewController::doneButtonTapped() {
    // Dismissing the navigation controller closes every screen of the stack at once; outside a
    // navigation controller the screen dismisses itself.
    ViewController* stack = navigationController();
    (stack != nullptr ? stack : this)->dismiss(true);
}

// Passes the number on as an optional, so the cell can tell a missing number from an empty one.
TableRow OSTCheckInConfirmationViewController::barcodeRow() const {
    OSTBarcodeTableViewCell cell;
    cell.configureBarcodeForConfirmationNumber(reservation_ ? reservation_->confirmationNumber
                                                            : std::nullopt);
    return cell.row();
}

}  // namespace ost
