#include "OSTCheckOutTableViewController.h"

#include <fmt/format.h>

#include <algorithm>
#include <memory>

#include "OSTCheckOutTimeViewController.h"
#include "OSTCheckOutTitleTableViewCell.h"
#include "OSTCheckOutUtility.h"
#include "core/OSTAppStateManager.h"
#include "model/OSTDateAdditions.h"
#include "model/OSTLocalization.h"
#include "ui/NavigationController.h"
#include "ui/OSTImageAdditions.h"

namespace ost {

OSTCheckOutTableViewController::OSTCheckOutTableViewController()
    : OSTTableViewController(TableStyle::grouped, {std::string(OSTCheckOutTitleTableViewCell::kName)},
                             {std::string(OSTSelectableTwoLabelTableViewCell::kName),
                              std::string(OSTSingleButtonTableViewCell::kName)}) {
    OSTCheckoutOptions options;
    if (const auto& reservation = OSTAppStateManager::shared().currentReservation();
        reservation && reservation->hasBookedCheckOut()) {
        bookedCheckOutTime_ = reservation->bookedCheckOutTime;
        bookedTaxiPickupTime_ = reservation->bookedTaxiPickupTime;
        // The confirmation names the taxi booked before as well as one booked now.
        options.taxiPickupTime = bookedTaxiPickupTime_;
    }
    OSTCheckOutUtility::shared().setCheckoutOptions(options);
    setTitle(ost_tr("Checkout"));
    rows_.push_back(kLuggageAssistanceRow);
    if (!bookedTaxiPickupTime_) {
        rows_.push_back(kTransportationOptionsRow);
    }
    rows_.push_back(bookedCheckOutTime_ ? kContinueRow : kSelectTimeRow);
    rows_.push_back(kCancelRow);
}

std::string OSTCheckOutTableViewController::headerText() const {
    if (!bookedCheckOutTime_) {
        return ost_tr("Before you go");
    }
    std::string text = ost_tr("Your checkout is booked for {time}.",
                              fmt::arg("time", ost_shortTimeDisplayString(*bookedCheckOutTime_)));
    if (bookedTaxiPickupTime_) {
        text += " " + ost_tr("Your taxi will pick you up at {time}.",
                             fmt::arg("time", ost_shortTimeDisplayString(*bookedTaxiPickupTime_)));
    }
    return text;
}

IndexPath OSTCheckOutTableViewController::pathOf(Row row) const {
    auto found = std::find(rows_.begin(), rows_.end(), row);
    return IndexPath{0, static_cast<int>(found - rows_.begin())};
}

void OSTCheckOutTableViewController::viewDidLoad() {
    OSTTableViewController::viewDidLoad();
    ost_displayCloseButtonWithImageNamed(std::string(kCloseButtonImage));
    tableView().setRowHeight(kAutomaticRowHeight);
    // The list is short and fixed, so it is kept still.
    tableView().setScrollEnabled(false);
    tableView().setAllowsSelection(false);
}

void OSTCheckOutTableViewController::viewWillAppear(bool /*animated*/) {
    ost_configureNavBarAppearance();
}

int OSTCheckOutTableViewController::numberOfRowsInSection(int section) {
    return section == 0 ? static_cast<int>(rows_.size()) : 0;
}

std::optional<TableHeaderView> OSTCheckOutTableViewController::viewForHeaderInSection(int section) {
    if (section != 0) {
        return std::nullopt;
    }
    OSTCheckOutTitleTableViewCell title;
    title.headerText = headerText();
    return title.header();
}

double OSTCheckOutTableViewController::heightForHeaderInSection(int section) {
    // Must match viewForHeaderInSection(): only section 0 has a header, so other sections reserve
    // no height for one.
    return section == 0 ? kAutomaticRowHeight : kNoHeaderHeight;
}

TableRow OSTCheckOutTableViewController::cellForRowAtIndexPath(IndexPath path) {
    switch (rows_.at(static_cast<std::size_t>(path.row))) {
        case kLuggageAssistanceRow:
            return getLuggageAssistanceCellForTableView();
        case kTransportationOptionsRow:
            return getTransportationOptionsCellForTableView();
        case kSelectTimeRow:
            return getSelectTimeCellForTableView();
        case kContinueRow:
            return getContinueCellForTableView();
        case kCancelRow:
            return getCancelCellForTableView();
    }
    return getCancelCellForTableView();
}

TableRow OSTCheckOutTableViewController::getLuggageAssistanceCellForTableView() {
    const auto& property = OSTAppStateManager::shared().currentProperty();
    int64_t minutes = property ? property->luggageResponseTimeMinutes.value_or(0) : 0;
    OSTSelectableTwoLabelTableViewCell cell;
    cell.configureWithHeaderText(
        ost_tr("Luggage Assistance"),
        ost_trn("We'll meet you at your room {n} minute before your checkout time.",
                "We'll meet you at your room {n} minutes before your checkout time.", ost_count(minutes)),
        false);
    tableView().onSelected(pathOf(kLuggageAssistanceRow), [](bool selected) {
        OSTCheckOutUtility::shared().checkoutOptions().requestedLuggageAssistance = selected;
    });
    return cell;
}

TableRow OSTCheckOutTableViewController::getTransportationOptionsCellForTableView() {
    OSTSelectableTwoLabelTableViewCell cell;
    cell.configureWithHeaderText(ost_tr("Transportation Options"),
                                 ost_tr("Includes taxi and airport shuttle."), false);
    tableView().onSelected(pathOf(kTransportationOptionsRow), [](bool selected) {
        OSTCheckOutUtility::shared().checkoutOptions().shouldPresentTransportationOptions = selected;
    });
    return cell;
}

TableRow OSTCheckOutTableViewController::getSelectTimeCellForTableView() {
    OSTSingleButtonTableViewCell cell;
    cell.buttonStyle = ButtonStyle::whiteFontAndBlueBackground;
    auto self = weakRef(this);
    cell.configureWithTitle(ost_tr("Select Checkout Time"));
    tableView().onTapped(pathOf(kSelectTimeRow), [self] {
        if (auto* screen = self.get()) {
            screen->selectCheckoutTimeTapped();
        }
    });
    return cell;
}

TableRow OSTCheckOutTableViewController::getContinueCellForTableView() {
    OSTSingleButtonTableViewCell cell;
    cell.buttonStyle = ButtonStyle::whiteFontAndBlueBackground;
    auto self = weakRef(this);
    cell.configureWithTitle(ost_tr("Continue"));
    tableView().onTapped(pathOf(kContinueRow), [self] {
        if (auto* screen = self.get()) {
            screen->continueTapped();
        }
    });
    return cell;
}

TableRow OSTCheckOutTableViewController::getCancelCellForTableView() {
    OSTSingleButtonTableViewCell cell;
    auto self = weakRef(this);
    cell.configureWithTitle(ost_tr("Cancel"));
    tableView().onTapped(pathOf(kCancelRow), [self] {
        if (auto* screen = self.get()) {
            screen->cancelTapped();
        }
    });
    return cell;
}

void OSTCheckOutTableViewController::selectCheckoutTimeTapped() {
    // Without a navigation controller there is nowhere to push, and the tap has no effect.
    if (auto* stack = navigationController()) {
        stack->pushViewController(std::make_unique<OSTCheckOutTimeViewController>(), true);
    }
}

void OSTCheckOutTableViewController::continueTapped() {
    if (bookedCheckOutTime_) {
        OSTCheckOutUtility::shared().continueBookedCheckOut(*bookedCheckOutTime_, *this);
    }
}

void OSTCheckOutTableViewController::cancelTapped() {
    // Cancel closes the whole stack when there is one, otherwise just this screen. The shared
    // options are left as they are; the next instance resets them.
    ViewController* stack = navigationController();
    (stack != nullptr ? stack : this)->dismiss(true);
}

}  // namespace ost
