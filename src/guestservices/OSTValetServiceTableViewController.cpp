#include "OSTValetServiceTableViewController.h"

#include <fmt/format.h>

#include <memory>
#include <vector>

#include "OSTValetServiceSuccessViewController.h"
#include "OSTValetTicketNumbers.h"
#include "core/OSTAppStateManager.h"
#include "model/OSTLocalization.h"
#include "service/OSTWebService.h"
#include "ui/AlertController.h"
#include "ui/NavigationController.h"
#include "ui/OSTAlertAdditions.h"
#include "ui/OSTImageAdditions.h"
#include "ui/OSTServiceCall.h"
#include "ui/SpacingScale.h"

namespace ost {

namespace {

// The values are the row indexes within section 0, so they must agree with the two rows that
// numberOfRowsInSection reports.
enum Row { ticketInfoRow, inputAndButtonsRow };

// The map key of the current stay; the valet screen opens only from My Stay, which has one.
std::string currentReservationNameId() {
    const auto& reservation = OSTAppStateManager::shared().currentReservation();
    return reservation ? reservation->reservationNameId.value_or("") : std::string();
}

}  // namespace

OSTValetServiceTableViewController::OSTValetServiceTableViewController()
    : OSTTableViewController(TableStyle::plain, {},
                             {std::string(OSTValetServiceTicketInfoTableViewCell::kName),
                              std::string(OSTValetServiceInputAndButtonsTableViewCell::kName)}) {
    // The view is not loaded yet, so this only sets the fields and reloads nothing.
    setTicketNumber(retrieveStoredValetServiceTicketNumber());
    // With nothing stored, setTicketNumber has just turned editing on. It is cleared here, yet the
    // number field still shows, because both cells treat a missing number as entry by themselves.
    editingTicketNumber_ = false;
    setTitle(ost_tr("Valet Parking"));
}

void OSTValetServiceTableViewController::viewDidLoad() {
    OSTTableViewController::viewDidLoad();
    ost_displayCloseButtonWithImageNamed(std::string(kCloseButtonImage));
    tableView().setRowHeight(kAutomaticRowHeight);
}

void OSTValetServiceTableViewController::viewWillAppear(bool /*animated*/) {
    ost_configureNavBarAppearance();
}

double OSTValetServiceTableViewController::heightForHeaderInSection(int section) {
    return section == 0 ? spacing::kHeading : kNoHeaderHeight;
}

// Each cell is configured right before it is built, and both get the same two values, so the rows
// agree on whether a number is being entered. The cells are members because tap() later needs them
// in the state that was shown.
TableRow OSTValetServiceTableViewController::cellForRowAtIndexPath(IndexPath path) {
    if (path.row == ticketInfoRow) {
        ticketInfoCell_.configureWithTicketNumber(ticketNumber_, editingTicketNumber_);
        return ticketInfoCell_.cell();
    }
    inputCell_.configureWithTicketNumber(ticketNumber_, editingTicketNumber_);
    return inputCell_.cell();
}

void OSTValetServiceTableViewController::tap(const EventTarget& target) {
    if (target.id == OSTValetServiceTicketInfoTableViewCell::kEditTicketNumberButtonId) {
        ticketInfoCell_.editTicketNumberButtonTapped(*this);
    } else if (target.id == OSTValetServiceInputAndButtonsTableViewCell::kTopButtonId) {
        // typedTicketNumber returns a copy, which stays valid while saving reloads the table that
        // held the field.
        inputCell_.topButtonTapped(typedTicketNumber(), *this);
    } else if (target.id == OSTValetServiceInputAndButtonsTableViewCell::kCancelButtonId) {
        inputCell_.cancelTapped(*this);
    }
}

// What the number field of the kept row holds now (the guest's typing lands there).
std::string OSTValetServiceTableViewController::typedTicketNumber() {
    // The text is read from the row the table keeps, since inputCell_ knows only the number it was
    // configured with. The result is empty when there is no such row or when the row has no field;
    // in the latter case the button requests the car and ignores the text.
    auto* row = tableView().cellAt<CustomTableViewCell>({0, inputAndButtonsRow});
    if (row == nullptr) {
        return {};
    }
    for (const auto& element : row->content) {
        if (const auto* found =
                findElement(element, OSTValetServiceInputAndButtonsTableViewCell::kTicketNumberTextFieldId)) {
            if (const auto* field = found->as<TextField>()) {
                return field->text;
            }
        }
    }
    return {};
}

// Changes both fields together: a number ends editing, while none or an empty one starts it.
// Saving "123" therefore leads to the ticket view, and saving "" brings the field back.
void OSTValetServiceTableViewController::setTicketNumber(std::optional<std::string> ticketNumber) {
    ticketNumber_ = std::move(ticketNumber);
    editingTicketNumber_ = !ticketNumber_ || ticketNumber_->empty();
    if (isViewLoaded()) {  // before that, the table loads when first shown
        tableView().reloadData();
    }
}

std::optional<std::string> OSTValetServiceTableViewController::retrieveStoredValetServiceTicketNumber()
    const {
    return OSTValetTicketNumbers::ticketNumberForReservationNameId(currentReservationNameId());
}

void OSTValetServiceTableViewController::persistValetServiceTicketNumber(const std::string& ticketNumber) {
    OSTValetTicketNumbers::setTicketNumber(ticketNumber, currentReservationNameId());
}

// ticketNumber_ is left alone, so the field opens with the old number, and the stored one stays
// until the guest saves. "Cancel" closes the screen without touching it.
void OSTValetServiceTableViewController::editTicketNumber() {
    editingTicketNumber_ = true;
    tableView().reloadData();
}

// The screen is updated first and the number stored after. An empty number goes the same way: the
// screen returns to entry and the stay's stored number is removed.
void OSTValetServiceTableViewController::saveValetServiceTicketNumber(const std::string& ticketNumber) {
    setTicketNumber(ticketNumber);
    persistValetServiceTicketNumber(ticketNumber);
}

void OSTValetServiceTableViewController::requestMyCar() {
    auto alert = AlertController::alertControllerWithTitle(
        ost_tr("Please confirm your request for car pickup."), "", AlertControllerStyle::alert);
    alert->addAction(
        AlertAction::actionWithTitle(ost_tr("Cancel"), AlertActionStyle::cancel, "alert.cancel"));
    alert->addAction(AlertAction::actionWithTitle(ost_tr("Confirm"), AlertActionStyle::defaultStyle,
                                                  "alert.confirm", [self = weakRef(this)] {
                                                      if (auto* screen = self.get()) {
                                                          screen->sendValetRequest();
                                                      }
                                                  }));
    present(std::move(alert), true);
}

// Sends the number last set, or an empty text if there is none, with the current reservation or a
// default-built one. The handlers receive the screen as a parameter instead of capturing it, and
// the failure handler copies call so that it can still log when the answer arrives.
void OSTValetServiceTableViewController::sendValetRequest() {
    const auto& reservation = OSTAppStateManager::shared().currentReservation();
    OSTServiceCall call(*this);
    OSTWebService::shared().requestValetServiceWithTicketNumber(
        ticketNumber_.value_or(""), reservation.value_or(OSTReservation{}),
        call.onSuccess([](OSTValetServiceTableViewController& screen) { screen.showRequestSent(); }),
        call.onFailure(
            [call](OSTValetServiceTableViewController& screen, const OSTServiceError& error, bool offline) {
                call.log(fmt::format("Error: Unable to request your car. Details: {}", error));
                // Offline, the stand never heard of the request; refused, it did and said no.
                ost_presentOKAlert(
                    screen, ost_tr("Unable to request your car"),
                    offline ? ost_tr("You're not connected to the internet, so the valet stand did not get "
                                     "your request. "
                                     "Please look for the valet out front to help retrieve your vehicle.")
                            : ost_tr("Please look for the valet out front to help retrieve your vehicle."));
            }));
}

void OSTValetServiceTableViewController::showRequestSent() {
    NavigationController* stack = navigationController();
    if (stack == nullptr) {
        return;
    }
    // The success screen replaces the whole stack: the request cannot be taken back.
    std::vector<std::unique_ptr<ViewController>> screens;
    // The number is copied into the new screen before the stack is replaced, so the success screen
    // does not depend on this one.
    screens.push_back(std::make_unique<OSTValetServiceSuccessViewController>(ticketNumber_.value_or("")));
    stack->setViewControllers(std::move(screens), true);
}

void OSTValetServiceTableViewController::dismissValetServiceViewController() {
    // This screen normally sits in a modal stack, and dismissing the stack closes it all; the
    // screen itself is the fallback when there is no stack.
    ViewController* stack = navigationController();
    (stack != nullptr ? stack : static_cast<ViewController*>(this))->dismiss(true);
}

}  // namespace ost
