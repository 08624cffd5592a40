#include "OSTCheckOutConfirmationTableViewController.h"

#include <fmt/format.h>

#include "OSTCheckOutConfirmationTableViewCell.h"
#include "OSTCheckOutUtility.h"
#include "core/OSTAppStateManager.h"
#include "model/OSTDateAdditions.h"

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

int OSTCheckOutConfirmationTableViewController::determineNumberOfRows() const {
    return shouldDisplayLuggageAssistanceCell() ? 2 : 1;
}

bool OSTCheckOutConfirmationTableViewController::shouldDisplayLuggageAssistanceCell() const {
    const auto& options = OSTCheckOutUtility::shared().checkoutOptions();
    return options.requestedLuggageAssistance && !options.cancelledLuggageAssistance;
}

TableRow OSTCheckOutConfirmationTableViewController::cellForRowAtIndexPath(IndexPath path) {
    return path.row == 0 ? getCheckoutConfirmationCellForTableView() : getLuggageAssistanceCellForTableView();
}

TableRow OSTCheckOutConfirmationTableViewController::getCheckoutConfirmationCellForTableView() const {
    OSTCheckOutConfirmationTableViewCell cell;
    cell.configureWithPreferredCheckoutTime(OSTCheckOutUtility::shared().checkoutOptions().checkoutTime);
    if (determineNumberOfRows() == 1) {
        cell.hideSeparatorView();
    }
    return cell.cell();
}

TableRow OSTCheckOutConfirmationTableViewController::getLuggageAssistanceCellForTableView() const {
    OSTSelectableTwoLabelTableViewCell cell;
    cell.configureWithHeaderText("Luggage Assistance", getLuggageAssistanceDetailText(), true);
    // It reports the request already made; the choice itself was made on the luggage screen.
    cell.userInteractionEnabled = false;
    TableRow row(std::move(cell));
    return row;
}

std::string OSTCheckOutConfirmationTableViewController::getLuggageAssistanceDetailText() const {
    const auto& options = OSTCheckOutUtility::shared().checkoutOptions();
    if (options.hasSpecialInstructionsForLuggageAssistance) {
        return "We have your special instructions";
    }
    if (options.checkoutTime) {
        const auto& property = OSTAppStateManager::shared().currentProperty();
        int64_t minutes = property ? property->luggageResponseTimeMinutes.value_or(0) : 0;
        return fmt::format("We'll meet you at your room {} minutes before your {} checkout.", minutes,
                           ost_shortTimeDescription(*options.checkoutTime));
    }
    return "We'll meet you at your room shortly.";
}

}  // namespace ost
