/*
 * Builds the confirmation rows from the shared check-out options, which it reads but does not
 * change. The row count, the choice of cell and the texts all go back to the same two display
 * checks, so they agree as long as the options stay put between calls. Reloading on appearance
 * brings the rows in line with the current options.
 */
#include "OSTCheckOutConfirmationTableViewController.h"

#include <fmt/format.h>

#include "OSTCheckOutConfirmationTableViewCell.h"
#include "OSTCheckOutUtility.h"
#include "core/OSTAppStateManager.h"
#include "model/OSTDateAdditions.h"
#include "model/OSTLocalization.h"

namespace ost {

OSTCheckOutConfirmationTableViewController::OSTCheckOutConfirmationTableViewController()
    : OSTTableViewController(TableStyle::grouped, {},
                             {std::string(OSTCheckOutConfirmationTableViewCell::kName),
                              std::string(OSTSelectableTwoLabelTableViewCell::kName)}) {}

void OSTCheckOutConfirmationTableViewController::viewDidLoad() {
    OSTTableViewController::viewDidLoad();
    tableView().setRowHeight(kAutomaticRowHeight);
}

void OSTCheckOutConfirmationTableViewController::viewWillAppear(bool /*animated*/) {
    tableView().reloadData();
}

int OSTCheckOutConfirmationTableViewController::numberOfRowsInSection(int section) {
    return section == 0 ? determineNumberOfRows() : 0;
}

// The confirmation row is counted unconditionally. With luggage help requested and a taxi booked
// the result is 1 + 1 + 1 = 3; with only the taxi it is 2.
int OSTCheckOutConfirmationTableViewController::determineNumberOfRows() const {
    return 1 + (shouldDisplayLuggageAssistanceCell() ? 1 : 0) + (shouldDisplayTaxiCell() ? 1 : 0);
}

bool OSTCheckOutConfirmationTableViewController::shouldDisplayTaxiCell() const {
    // A stored pickup time is the only sign used here that a taxi was arranged.
    return OSTCheckOutUtility::shared().checkoutOptions().taxiPickupTime.has_value();
}

bool OSTCheckOutConfirmationTableViewController::shouldDisplayLuggageAssistanceCell() const {
    const auto& options = OSTCheckOutUtility::shared().checkoutOptions();
    // Request and cancellation are separate flags, so a cancelled request still has the first one
    // set and both must be tested.
    return options.requestedLuggageAssistance && !options.cancelledLuggageAssistance;
}

TableRow OSTCheckOutConfirmationTableViewController::cellForRowAtIndexPath(IndexPath path) {
    if (path.row == 0) {
        return getCheckoutConfirmationCellForTableView();
    }
    // The optional rows close up: with both shown, luggage is row 1 and taxi row 2, but without
    // luggage the taxi moves up to row 1. A new optional row has to be added both here and in
    // determineNumberOfRows().
    if (path.row == 1 && shouldDisplayLuggageAssistanceCell()) {
        return getLuggageAssistanceCellForTableView();
    }
    return getTaxiCellForTableView();
}

TableRow OSTCheckOutConfirmationTableViewController::getCheckoutConfirmationCellForTableView() const {
    OSTCheckOutConfirmationTableViewCell cell;
    cell.configureWithPreferredCheckoutTime(OSTCheckOutUtility::shared().checkoutOptions().checkoutTime);
    // A lone row has nothing below it to be separated from.
    if (determineNumberOfRows() == 1) {
        cell.hideSeparatorView();
    }
    return cell.cell();
}

TableRow OSTCheckOutConfirmationTableViewController::getLuggageAssistanceCellForTableView() const {
    OSTSelectableTwoLabelTableViewCell cell;
    cell.configureWithHeaderText(ost_tr("Luggage Assistance"), getLuggageAssistanceDetailText(), true);
    // It reports the request already made; the choice itself was made on the luggage screen.
    cell.userInteractionEnabled = false;
    TableRow row(std::move(cell));
    return row;
}

TableRow OSTCheckOutConfirmationTableViewController::getTaxiCellForTableView() const {
    OSTSelectableTwoLabelTableViewCell cell;
    cell.configureWithHeaderText(ost_tr("Taxi"), getTaxiDetailText(), true);
    // Like the luggage row, this one only reports, so it must not react to touch.
    cell.userInteractionEnabled = false;
    return TableRow(std::move(cell));
}

std::string OSTCheckOutConfirmationTableViewController::getTaxiDetailText() const {
    const auto& pickup = OSTCheckOutUtility::shared().checkoutOptions().taxiPickupTime;
    // The empty text covers a direct call without a pickup time; the row itself is counted only
    // when there is one.
    return pickup ? ost_tr("Your taxi will pick you up at {time}.",
                           fmt::arg("time", ost_shortTimeDisplayString(*pickup)))
                  : std::string();
}

std::string OSTCheckOutConfirmationTableViewController::getLuggageAssistanceDetailText() const {
    const auto& options = OSTCheckOutUtility::shared().checkoutOptions();
    // Special instructions win over the timed message, even when a checkout time is set.
    if (options.hasSpecialInstructionsForLuggageAssistance) {
        return ost_tr("We have your special instructions");
    }
    if (options.checkoutTime) {
        const auto& property = OSTAppStateManager::shared().currentProperty();
        // The count falls back to 0 when there is no current property or it gives no response
        // time.
        int64_t minutes = property ? property->luggageResponseTimeMinutes.value_or(0) : 0;
        // Both wordings are passed so that the count selects the form: 1 uses "minute", 10 uses
        // "minutes".
        return ost_trn("We'll meet you at your room {n} minute before your {time} checkout.",
                       "We'll meet you at your room {n} minutes before your {time} checkout.",
                       ost_count(minutes),
                       fmt::arg("time", ost_shortTimeDisplayString(*options.checkoutTime)));
    }
    // Reached when there is no checkout time, so there is no clock time to name.
    return ost_tr("We'll meet you at your room shortly.");
}

}  // namespace ost
