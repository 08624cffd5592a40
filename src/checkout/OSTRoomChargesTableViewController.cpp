/*
 * Shows the folio as a table with one section for each day and a last one for the total, a note
 * and the buttons. viewDidLoad starts fetchRoomCharges, which ends in setFolio or showFailure.
 * These two set the total, the count of unreadable charges and the failure flag, then hand the
 * days to the data source. The table methods lay everything out from that state, so row counts and
 * row contents have to be decided from the same flags.
 */
#include "OSTRoomChargesTableViewController.h"

#include "OSTFolioAmounts.h"
#include "OSTRoomChargesTableViewCell.h"
#include "core/OSTAppStateManager.h"
#include "model/OSTDateAdditions.h"
#include "model/OSTLocalization.h"
#include "model/OSTStringAdditions.h"
#include "platform/DebugLog.h"
#include "service/OSTWebService.h"
#include "ui/NavigationController.h"
#include "ui/OSTImageAdditions.h"
#include "ui/OSTServiceCall.h"

namespace ost {

namespace {

constexpr std::string_view kUnavailableText = ost_catalogued("Your charges could not be loaded.");
constexpr std::string_view kIncompleteText =
    ost_catalogued("Incomplete: some charges could not be read and are not in this total.");

// Gives an empty text for a missing key, a value that is not text or a parent that is not an
// object, so an odd line still gets its row instead of an exception.
std::string textOf(const nlohmann::json& object, const char* key) {
    if (object.is_object() && object.contains(key) && object[key].is_string()) {
        return object[key].get<std::string>();
    }
    return {};
}

// Returns a reference into the day, which must outlive its use. The fallback is static so that the
// reference stays valid after the return; a day without a list of charges thus has no rows.
const nlohmann::json& chargesOf(const nlohmann::json& day) {
    static const nlohmann::json none = nlohmann::json::array();
    if (day.is_object() && day.contains("charges") && day["charges"].is_array()) {
        return day["charges"];
    }
    return none;
}

}  // namespace

OSTRoomChargesTableViewController::OSTRoomChargesTableViewController()
    : OSTTableViewController(
          TableStyle::plain,
          {std::string(OSTLabelAndSeparatorHeaderCell::kName),
           std::string(OSTTwoLabelAndSeparatorHeaderCell::kName)},
          {std::string(OSTTwoLabelAndSeparatorTableViewCell::kName),
           std::string(OSTRoomChargesTableViewCell::kName), std::string(OSTSingleButtonTableViewCell::kName),
           std::string(OSTLabelAndSeparatorTableViewCell::kName)}) {
    setTitle(ost_tr("Room Charges"));
}

void OSTRoomChargesTableViewController::viewDidLoad() {
    OSTTableViewController::viewDidLoad();
    tableView().setAllowsSelection(false);
    ost_displayCloseButtonWithImageNamed(std::string(kCloseButtonImage));
    fetchRoomCharges();
}

void OSTRoomChargesTableViewController::viewWillAppear(bool /*animated*/) {
    ost_configureNavBarAppearance();
}

void OSTRoomChargesTableViewController::fetchRoomCharges() {
    const auto& reservation = OSTAppStateManager::shared().currentReservation();
    failedToLoad_ = false;
    // Without a stay there is nothing to ask for, and the guest sees the same rows as after a
    // failed request.
    if (!reservation) {
        OST_LOG("Error: Could not fetch room charges. Details: no current reservation");
        showFailure();
        return;
    }
    OSTServiceCall call(*this);
    OSTWebService::shared().fetchRoomChargesForReservation(
        *reservation,
        call.onSuccess([call](OSTRoomChargesTableViewController& screen, nlohmann::json answer) {
            // Checked before setFolio, because totalOfFolio would report a complete total of 0 for
            // anything but a list, and the conversion to a vector would throw.
            if (!answer.is_array()) {
                call.log("Error: Could not fetch room charges. Details: the folio is not a list");
                screen.showFailure();
                return;
            }
            screen.setFolio(std::move(answer));
        }),
        call.onFailure([call](OSTRoomChargesTableViewController& screen, const OSTServiceError& error, bool) {
            call.log(fmt::format("Error: Could not fetch room charges. Details: {}", error));
            screen.showFailure();
        }));
}

// Charges of "12.50", 7.5 and one without an amount give a total of 2000 cents and one unreadable
// charge, so the last section grows to three rows.
void OSTRoomChargesTableViewController::setFolio(nlohmann::json days) {
    OSTFolioAmounts::Total total = OSTFolioAmounts::totalOfFolio(days);
    totalCost_ = total.cents;
    unreadableCharges_ = total.unreadableLines;
    if (!total.isComplete()) {
        OST_LOG("Error: {} charges of the folio could not be read", total.unreadableLines);
    }
    failedToLoad_ = false;
    // Comes last, so that a table laid out from the new days finds the total and the flags already
    // set.
    setDataSourceItems(days.get<std::vector<nlohmann::json>>());
}

void OSTRoomChargesTableViewController::showFailure() {
    // None rather than zero, so that the header leaves the amount blank. With the list emptied
    // below, the total section is the only one left.
    totalCost_.reset();
    unreadableCharges_ = 0;
    failedToLoad_ = true;
    setDataSourceItems({});
}

void OSTRoomChargesTableViewController::doneButtonTapped() {
    // Inside a navigation stack the whole stack is dismissed; without one the screen dismisses
    // itself.
    ViewController* stack = navigationController();
    (stack != nullptr ? stack : this)->dismiss(true);
}

int OSTRoomChargesTableViewController::numberOfDays() const {
    return static_cast<int>(dataSourceItems().size());
}

// With three days, sections 0 to 2 are the days and section 3 is the total; with no days the total
// is section 0.
int OSTRoomChargesTableViewController::numberOfSections() {
    return numberOfDays() + 1;
}

int OSTRoomChargesTableViewController::numberOfRowsInSection(int section) {
    // Ruled out first, because the index of the total section is one past the last day and must
    // not be used to read the items.
    if (isTotalSection(section)) {
        // After a failure: what happened and a way to try again, then Done. A total that leaves
        // charges out says so under it.
        return failedToLoad_ || unreadableCharges_ > 0 ? 3 : 2;
    }
    return static_cast<int>(chargesOf(dataSourceItems()[static_cast<std::size_t>(section)]).size());
}

std::optional<TableHeaderView> OSTRoomChargesTableViewController::viewForHeaderInSection(int section) {
    return isTotalSection(section) ? totalCostHeaderCell() : dateHeaderCellForSection(section);
}

double OSTRoomChargesTableViewController::heightForHeaderInSection(int /*section*/) {
    return kHeaderHeight;
}

TableRow OSTRoomChargesTableViewController::cellForRowAtIndexPath(IndexPath path) {
    return isTotalSection(path.section) ? totalCostCellForRowAtIndexPath(path)
                                        : lineItemCellForRowAtIndexPath(path);
}

TableHeaderView OSTRoomChargesTableViewController::dateHeaderCellForSection(int section) const {
    // A missing date comes back empty, fails the length test below and leaves the header blank.
    std::string date = textOf(dataSourceItems()[static_cast<std::size_t>(section)], "date");
    OSTLabelAndSeparatorHeaderCell header;
    // A day the service writes in another form is shown as it came rather than as a wrong day.
    auto day = date.size() == 10 ? ost_dateFromStringInLocalTime(date) : std::nullopt;
    header.configureWithText(day ? ost_fullDayOfWeekMonthDayYearString(*day) : date);
    return header;
}

TableHeaderView OSTRoomChargesTableViewController::totalCostHeaderCell() const {
    OSTTwoLabelAndSeparatorHeaderCell header;
    // A total that leaves charges out is still shown here; the first row under it carries the
    // warning.
    header.configureWithLeftLabelText(ost_tr("Current Charges"),
                                      totalCost_ ? ost_displayPriceWithCents(*totalCost_) : "", false, false);
    header.emphasized = true;
    return header;
}

TableRow OSTRoomChargesTableViewController::lineItemCellForRowAtIndexPath(IndexPath path) const {
    const auto& charge = chargesOf(
        dataSourceItems()[static_cast<std::size_t>(path.section)])[static_cast<std::size_t>(path.row)];
    // Converted by the same function as the total, so a row and the sum round alike. An unreadable
    // amount leaves the price blank but keeps the description.
    std::optional<int64_t> cents;
    if (charge.is_object() && charge.contains("amount")) {
        cents = OSTFolioAmounts::centsForAmount(charge["amount"]);
    }
    OSTTwoLabelAndSeparatorTableViewCell cell;
    cell.configureWithLeftText(textOf(charge, "description"), cents ? ost_displayPriceWithCents(*cents) : "",
                               false);
    return cell;
}

// The rows are the note and Done for a complete folio; the warning, the note and Done when charges
// are unreadable; the failure text, Try Again and Done after a failure. Any change here must keep
// to the 3 or 2 of numberOfRowsInSection.
TableRow OSTRoomChargesTableViewController::totalCostCellForRowAtIndexPath(IndexPath path) {
    int row = path.row;
    if (failedToLoad_) {
        if (row == 0) {
            OSTLabelAndSeparatorTableViewCell unavailable;
            unavailable.configureWithText(ost_tr(kUnavailableText), false);
            return unavailable;
        }
        if (row == 1) {
            OSTSingleButtonTableViewCell retry;
            // The handler holds the screen weakly, so a tap that arrives after the screen has gone
            // does nothing.
            auto self = weakRef(this);
            retry.configureWithTitle(ost_tr("Try Again"));
            tableView().onTapped(path, [self] {
                if (auto* screen = self.get()) {
                    screen->fetchRoomCharges();
                }
            });
            return retry;
        }
    } else if (unreadableCharges_ > 0 && row == 0) {
        // Right under the total it qualifies.
        OSTLabelAndSeparatorTableViewCell incomplete;
        incomplete.configureWithText(ost_tr(kIncompleteText), false);
        return incomplete;
    } else if (row == (unreadableCharges_ > 0 ? 1 : 0)) {
        return OSTRoomChargesTableViewCell{}.cell();
    }
    // Whatever row is left over becomes Done: row 2 after a failure or with unreadable charges,
    // row 1 otherwise.
    OSTSingleButtonTableViewCell done;
    auto self = weakRef(this);
    done.configureWithTitle(ost_tr("Done"));
    tableView().onTapped(path, [self] {
        if (auto* screen = self.get()) {
            screen->doneButtonTapped();
        }
    });
    return done;
}

}  // namespace ost
