/*
 * Runs the first step of a check-out as a fixed list of four rows under a title header. The two
 * option rows write the guest's choices straight into the shared check-out options, where later
 * screens read them, so nothing is handed over when the time screen is pushed. The two button rows
 * lead on to that screen or dismiss the flow.
 */
#include "OSTCheckOutTableViewController.h"

#include <fmt/format.h>

#include <memory>

#include "OSTCheckOutTimeViewController.h"
#include "OSTCheckOutTitleTableViewCell.h"
#include "OSTCheckOutUtility.h"
#include "core/OSTAppStateManager.h"
#include "model/OSTLocalization.h"
#include "ui/NavigationController.h"
#include "ui/OSTImageAdditions.h"

namespace ost {

OSTCheckOutTableViewController::OSTCheckOutTableViewController()
    : OSTTableViewController(TableStyle::grouped, {std::string(OSTCheckOutTitleTableViewCell::kName)},
                             {std::string(OSTSelectableTwoLabelTableViewCell::kName),
                              std::string(OSTSingleButtonTableViewCell::kName)}) {
    // The options live in a shared object, so choices from an earlier check-out would otherwise
    // carry over. Creating another instance while a check-out is under way would wipe the choices
    // made so far.
    OSTCheckOutUtility::shared().setCheckoutOptions(OSTCheckoutOptions{});
    setTitle(ost_tr("Checkout"));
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
    // kNumberOfRows is the last enumerator and so equals 4 here; a row added before it raises the
    // count by itself, but also needs a case in cellForRowAtIndexPath().
    return section == 0 ? kNumberOfRows : 0;
}

std::optional<TableHeaderView> OSTCheckOutTableViewController::viewForHeaderInSection(int section) {
    if (section != 0) {
        return std::nullopt;
    }
    return OSTCheckOutTitleTableViewCell{}.header();
}

double OSTCheckOutTableViewController::heightForHeaderInSection(int section) {
    // Must match viewForHeaderInSection(): only section 0 has a header, so other sections reserve
    // no height for one.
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
        // Covers kCancelRow, the one row without its own case. A new row left out of the switch
        // would show up as a second Cancel.
        default:
            return getCancelCellForTableView();
    }
}

TableRow OSTCheckOutTableViewController::getLuggageAssistanceCellForTableView() {
    const auto& property = OSTAppStateManager::shared().currentProperty();
    // Both the property and its response time may be absent; either way the count becomes 0.
    int64_t minutes = property ? property->luggageResponseTimeMinutes.value_or(0) : 0;
    OSTSelectableTwoLabelTableViewCell cell;
    cell.configureWithHeaderText(
        ost_tr("Luggage Assistance"),
        ost_trn("We'll meet you at your room {n} minute before your checkout time.",
                "We'll meet you at your room {n} minutes before your checkout time.", ost_count(minutes)),
        false);
    // The handler is tied to an index path, not to the cell, so the path must name the row this
    // cell is returned for. It writes the new state both ways, so deselecting withdraws the
    // request.
    tableView().onSelected(IndexPath{0, kLuggageAssistanceRow}, [](bool selected) {
        OSTCheckOutUtility::shared().checkoutOptions().requestedLuggageAssistance = selected;
    });
    return cell;
}

TableRow OSTCheckOutTableViewController::getTransportationOptionsCellForTableView() {
    OSTSelectableTwoLabelTableViewCell cell;
    cell.configureWithHeaderText(ost_tr("Transportation Options"),
                                 ost_tr("Includes taxi and airport shuttle."), false);
    // Stores only whether the guest wants to see transport options; no taxi or shuttle is booked
    // at this point.
    tableView().onSelected(IndexPath{0, kTransportationOptionsRow}, [](bool selected) {
        OSTCheckOutUtility::shared().checkoutOptions().shouldPresentTransportationOptions = selected;
    });
    return cell;
}

TableRow OSTCheckOutTableViewController::getSelectTimeCellForTableView() {
    OSTSingleButtonTableViewCell cell;
    cell.buttonStyle = ButtonStyle::whiteFontAndBlueBackground;
    // The table keeps the tap handler, so it holds the screen weakly and checks it before use.
    auto self = weakRef(this);
    cell.configureWithTitle(ost_tr("Select Checkout Time"));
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
    cell.configureWithTitle(ost_tr("Cancel"));
    // Registered for kCancelRow, so this button and the one above keep separate handlers although
    // both use the same cell type.
    tableView().onTapped(IndexPath{0, kCancelRow}, [self] {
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

void OSTCheckOutTableViewController::cancelTapped() {
    // Cancel closes the whole stack when there is one, otherwise just this screen. The shared
    // options are left as they are; the next instance resets them.
    ViewController* stack = navigationController();
    (stack != nullptr ? stack : this)->dismiss(true);
}

}  // namespace ost
