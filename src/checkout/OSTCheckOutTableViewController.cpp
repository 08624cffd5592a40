#include "OSTCheckOutTableViewController.h"

#include <fmt/format.h>

#include <memory>

#include "OSTCheckOutTimeViewController.h"
#include "OSTCheckOutTitleTableViewCell.h"
#include "OSTCheckOutUtility.h"
#include "core/OSTAppStateManager.h"
#include "ui/NavigationController.h"
#include "ui/OSTImageAdditions.h"

namespace ost {

OSTCheckOutTableViewController::OSTCheckOutTableViewController()
    : OSTTableViewController(TableStyle::grouped, {std::string(OSTCheckOutTitleTableViewCell::kName)},
                             {std::string(OSTSelectableTwoLabelTableViewCell::kName),
                              std::string(OSTSingleButtonTableViewCell::kName)}) {
    OSTCheckOutUtility::shared().setCheckoutOptions(OSTCheckoutOptions{});
    setTitle("Checkout");
}

void OSTCheckOutTableViewController::viewDidLoad() {
    OSTTableViewController::viewDidLoad();
    ost_displayCloseButtonWithImageNamed(std::string(kCloseButtonImage));
    tableView().setRowHeight(kAutomaticRowHeight);
    tableView().setScrollEnabled(false);
    tableView().setAllowsSelection(false);
}

void OSTCheckOutTableViewController::viewWillAppear(bool /*animated*/) {
    ost_configureNavBarAppearance();
}

int OSTCheckOutTableViewController::numberOfRowsInSection(int section) {
    return section == 0 ? kNumberOfRows : 0;
}

std::optional<TableHeaderView> OSTCheckOutTableViewController::viewForHeaderInSection(int section) {
    if (section != 0) {
        return std::nullopt;
    }
    return OSTCheckOutTitleTableViewCell{}.header();
}

double OSTCheckOutTableViewController::heightForHeaderInSection(int section) {
    return section == 0 ? kAutomaticRowHeight : kNoHeaderHeight;
}

TableRow OSTCheckOutTableViewController::cellForRowAtIndexPath(IndexPath path) {
    switch (path.row) {
        case kLuggageAssistanceRow:
            return getLuggageAssistanceCellForTableView();
        case kTransportationOptionsRow:
            return getTransportationOptionsCellForTableView();
        case kSelectTimeRow:
            return getSelectTimeCellForTableView();
        default:
            return getCancelCellForTableView();
    }
}

TableRow OSTCheckOutTableViewController::getLuggageAssistanceCellForTableView() {
    const auto& property = OSTAppStateManager::shared().currentProperty();
    int64_t minutes = property ? property->luggageResponseTimeMinutes.value_or(0) : 0;
    OSTSelectableTwoLabelTableViewCell cell;
    cell.configureWithHeaderText(
        "Luggage Assistance",
        fmt::format("We'll meet you at your room {} minutes before your checkout time.", minutes), false);
    tableView().onSelected(IndexPath{0, kLuggageAssistanceRow}, [](bool selected) {
        OSTCheckOutUtility::shared().checkoutOptions().requestedLuggageAssistance = selected;
    });
    return cell;
}

TableRow OSTCheckOutTableViewController::getTransportationOptionsCellForTableView() {
    OSTSelectableTwoLabelTableViewCell cell;
    cell.configureWithHeaderText("Transportation Options", "Includes taxi and airport shuttle.", false);
    tableView().onSelected(IndexPath{0, kTransportationOptionsRow}, [](bool selected) {
        OSTCheckOutUtility::shared().checkoutOptions().shouldPresentTransportationOptions = selected;
    });
    return cell;
}

TableRow OSTCheckOutTableViewController::getSelectTimeCellForTableView() {
    OSTSingleButtonTableViewCell cell;
    cell.buttonStyle = ButtonStyle::whiteFontAndBlueBackground;
    auto self = weakRef(this);
    cell.configureWithTitle("Select Checkout Time");
    tableView().onTapped(IndexPath{0, kSelectTimeRow}, [self] {
        if (auto* screen = self.get()) {
            screen->selectCheckoutTimeTapped();
        }
    });
    return cell;
}

TableRow OSTCheckOutTableViewController::getCancelCellForTableView() {
    OSTSingleButtonTableViewCell cell;
    auto self = weakRef(this);
    cell.configureWithTitle("Cancel");
    tableView().onTapped(IndexPath{0, kCancelRow}, [self] {
        if (auto* screen = self.get()) {
            screen->cancelTapped();
        }
    });
    return cell;
}

void OSTCheckOutTableViewController::selectCheckoutTimeTapped() {
    if (auto* stack = navigationController()) {
        stack->pushViewController(std::make_unique<OSTCheckOutTimeViewController>(), true);
    }
}

void OSTCheckOutTableViewController::cancelTapped() {
    ViewController* stack = navigationController();
    (stack != nullptr ? stack : this)->dismiss(true);
}

}  // namespace ost
