#include "OSTReservationsTableViewController.h"

#include <fmt/format.h>

#include <memory>

#include "OSTReservationsTableViewControllerReservationCell.h"
#include "core/OSTAppConfiguration.h"
#include "core/OSTTopScreens.h"
#include "model/OSTLocalization.h"
#include "model/OSTStringAdditions.h"
#include "platform/AppContext.h"
#include "platform/UrlOpener.h"
#include "service/OSTWebService.h"
#include "store/OSTPropertyDatabaseController.h"
#include "store/OSTReservationDatabaseController.h"
#include "ui/AppDelegateInterface.h"
#include "ui/OSTAlertAdditions.h"

namespace ost {

OSTReservationsTableViewController::OSTReservationsTableViewController()
    : OSTTableViewController(
          TableStyle::plain,
          {std::string(OSTLabelAndSeparatorHeaderCell::kName), std::string(kEmptySectionFooter)},
          {std::string(OSTReservationsTableViewControllerReservationCell::kName)}) {
    setTitle(ost_tr("Reservations"));
    setOst_displaysMenuButton(true);
}

void OSTReservationsTableViewController::viewDidLoad() {
    OSTTableViewController::viewDidLoad();
    tableView().setAllowsSelection(false);
    loadReservationsAndPropertiesFromDatabase();
}

void OSTReservationsTableViewController::viewWillAppear(bool /*animated*/) {
    ost_configureNavBarAppearance();
}

void OSTReservationsTableViewController::loadReservationsAndPropertiesFromDatabase() {
    sectionNames_ = {kCurrentStaySection, kUpcomingStaysSection};
    // Rows of an earlier load must not stay behind the alert of an empty one.
    categorizedReservations_.reset();
    tesselCodeToProperties_.clear();
    std::vector<OSTReservation> reservations =
        stillOpenReservations(OSTReservationDatabaseController::shared().fetchReservations());
    if (reservations.empty()) {
        tableView().reloadData();
        // An empty list the store failed to replace says nothing about the guest's reservations.
        if (OSTReservationDatabaseController::shared().lastReplacementFailed()) {
            showStorageProblemAlert();
        } else {
            showNoReservationAlert();
        }
        return;
    }
    std::set<std::string> codes = tesselCodesFromReservations(reservations);
    categorizedReservations_ = categorizeReservationsIntoSections(reservations);
    tesselCodeToProperties_ =
        OSTPropertyDatabaseController::shared().fetchMappedTesselCodesToPropertiesForTesselCodes(
            std::vector<std::string>(codes.begin(), codes.end()));
    tableView().reloadData();
}

std::vector<OSTReservation> OSTReservationsTableViewController::stillOpenReservations(
    std::vector<OSTReservation> reservations) {
    std::erase_if(reservations, [](const OSTReservation& reservation) { return reservation.isCheckedOut(); });
    return reservations;
}

// Being a set, the result holds each code once: two stays with the same code and a third without
// any give a single code to look up. For the third, propertyFor answers with nullopt.
std::set<std::string> OSTReservationsTableViewController::tesselCodesFromReservations(
    const std::vector<OSTReservation>& reservations) {
    std::set<std::string> codes;
    for (const auto& reservation : reservations) {
        if (reservation.tesselCode) {
            codes.insert(*reservation.tesselCode);
        }
    }
    return codes;
}

// Splits the list in two and keeps the store's order within each part; whatever isCurrent() denies
// goes to the upcoming stays. Both keys are present even when a part is empty, so that section
// simply has no rows.
std::map<std::string, std::vector<OSTReservation>>
OSTReservationsTableViewController::categorizeReservationsIntoSections(
    const std::vector<OSTReservation>& reservations) const {
    std::vector<OSTReservation> current;
    std::vector<OSTReservation> upcoming;
    for (const auto& reservation : reservations) {
        (reservation.isCurrent() ? current : upcoming).push_back(reservation);
    }
    return {{kCurrentStaySection, std::move(current)}, {kUpcomingStaysSection, std::move(upcoming)}};
}

// Null means that nothing has been loaded or that there is no such section, while an empty list is
// a section without stays. The pointer leads into categorizedReservations_ and holds only until
// the next load replaces that map.
const std::vector<OSTReservation>* OSTReservationsTableViewController::reservationsInSection(
    int section) const {
    if (!categorizedReservations_ || section < 0 || section >= static_cast<int>(sectionNames_.size())) {
        return nullptr;
    }
    auto found = categorizedReservations_->find(sectionNames_[static_cast<std::size_t>(section)]);
    return found == categorizedReservations_->end() ? nullptr : &found->second;
}

// Gives a copy of the property, or nullopt both for a reservation without a code and for a code
// the database had no property for.
std::optional<OSTProperty> OSTReservationsTableViewController::propertyFor(
    const OSTReservation& reservation) const {
    if (!reservation.tesselCode) {
        return std::nullopt;
    }
    auto found = tesselCodeToProperties_.find(*reservation.tesselCode);
    if (found == tesselCodeToProperties_.end()) {
        return std::nullopt;
    }
    return found->second;
}

int OSTReservationsTableViewController::numberOfRowsInSection(int section) {
    const auto* reservations = reservationsInSection(section);
    return reservations != nullptr ? static_cast<int>(reservations->size()) : 0;
}

TableRow OSTReservationsTableViewController::cellForRowAtIndexPath(IndexPath path) {
    // The path has to be one that numberOfRowsInSection counted: the section's list is used
    // without a null test, and at() throws for a row past its end.
    const auto& reservation = reservationsInSection(path.section)->at(static_cast<std::size_t>(path.row));
    OSTReservationsTableViewControllerReservationCell cell;
    cell.configureCell(reservation, propertyFor(reservation));
    return cell.row();
}

std::optional<TableHeaderView> OSTReservationsTableViewController::viewForHeaderInSection(int section) {
    OSTLabelAndSeparatorHeaderCell header;
    header.configureWithText(ost_tr(sectionNames_.at(static_cast<std::size_t>(section))));
    return header;
}

double OSTReservationsTableViewController::heightForHeaderInSection(int /*section*/) {
    return 44;
}

bool OSTReservationsTableViewController::isEmptySectionBesideStays(int section) const {
    const auto* reservations = reservationsInSection(section);
    return reservations != nullptr && reservations->empty();
}

std::optional<TableHeaderView> OSTReservationsTableViewController::viewForFooterInSection(int section) {
    if (!isEmptySectionBesideStays(section)) {
        return std::nullopt;
    }
    const char* text = sectionNames_.at(static_cast<std::size_t>(section)) == kCurrentStaySection
                           ? kNoCurrentStayText
                           : kNoUpcomingStaysText;
    Label label{ost_tr(text)};
    label.font = Font{"HelveticaNeue", 15};
    label.color = ost_systemTextColor();
    label.numberOfLines = 0;
    return CustomHeaderView{std::string(kEmptySectionFooter),
                            {UiElement(std::string(kEmptySectionLabelId), std::move(label))}};
}

double OSTReservationsTableViewController::heightForFooterInSection(int section) {
    return isEmptySectionBesideStays(section) ? 44 : kNoHeaderHeight;
}

// The button has the same id in every row, so the row in the target tells which reservation is
// meant; a target without a row is ignored.
void OSTReservationsTableViewController::tap(const EventTarget& target) {
    if (target == OSTReservationsTableViewControllerReservationCell::kViewMyStayButtonId && target.row) {
        showStayForReservationWithIndexPath(*target.row);
    }
}

// Unlike cellForRowAtIndexPath this checks the path itself, so a tap that no longer fits the list,
// such as row 3 after a reload left two rows, is dropped.
void OSTReservationsTableViewController::showStayForReservationWithIndexPath(IndexPath path) {
    const auto* reservations = reservationsInSection(path.section);
    if (reservations == nullptr || path.row < 0 || path.row >= static_cast<int>(reservations->size())) {
        return;
    }
    const OSTReservation& reservation = (*reservations)[static_cast<std::size_t>(path.row)];
    // Turned away before the stay screen is built, so the guest stays on the list.
    if (reservation.isMultipage) {
        ost_presentOKAlert(*this, ost_tr("Reservation Error"),
                           ost_tr("Multipage reservations are not available at this time."));
        return;
    }
    auto* app = ost_appDelegate();
    auto* screens = ost_topScreens();
    if (app != nullptr && screens != nullptr) {
        // The reservation is a reference into this screen's own map, so the new screen is built
        // from it before the top screen is replaced.
        app->setTopViewController(screens->myStay(reservation, propertyFor(reservation), false));
    }
}

void OSTReservationsTableViewController::showNoReservationAlert() {
    std::vector<AlertAction> actions;
    actions.push_back(AlertAction::actionWithTitle(ost_tr("Call now"), AlertActionStyle::defaultStyle,
                                                   "alert.callNow", [self = weakRef(this)] {
                                                       if (auto* screen = self.get()) {
                                                           screen->callOstrelGlobalPhoneNumber();
                                                       }
                                                   }));
    actions.push_back(AlertAction::actionWithTitle(ost_tr("No thanks"), AlertActionStyle::defaultStyle,
                                                   "alert.noThanks", [] {
                                                       auto* app = ost_appDelegate();
                                                       auto* screens = ost_topScreens();
                                                       if (app != nullptr && screens != nullptr) {
                                                           app->setTopViewController(screens->appSettings());
                                                       }
                                                   }));
    ost_presentAlert(*this, ost_tr("We are unable to find any upcoming reservations for this Veyra account."),
                     ost_tr("If you would like to confirm a reservation with Ostrel, please contact {phone} "
                            "from within the U.S., Canada and the Caribbean.",
                            fmt::arg("phone", OSTAppConfiguration::reservationsPhoneNumber)),
                     std::move(actions));
}

void OSTReservationsTableViewController::showStorageProblemAlert() {
    ost_presentOKAlert(*this, ost_tr(storageProblemTitle), ost_tr(storageProblemMessage));
}

// The number is flattened for the address, while the alert shows it as configured. Where the
// address cannot be opened, the button does nothing more.
void OSTReservationsTableViewController::callOstrelGlobalPhoneNumber() {
    std::string address =
        fmt::format("telprompt://{}", ost_flatPhoneNumber(OSTAppConfiguration::reservationsPhoneNumber));
    auto& opener = UrlOpener::shared();
    if (opener.canOpenURL(address)) {
        opener.openURL(address);
    }
}

}  // namespace ost
