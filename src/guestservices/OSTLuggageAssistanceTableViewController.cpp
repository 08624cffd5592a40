#include "OSTLuggageAssistanceTableViewController.h"

#include <fmt/format.h>

#include <memory>

#include "OSTConfirmationTitleMessageDoneViewController.h"
#include "OSTLuggageHeaderTableViewCell.h"
#include "core/OSTAppStateManager.h"
#include "model/OSTDateAdditions.h"
#include "model/OSTLocalization.h"
#include "model/OSTStringAdditions.h"
#include "platform/AppContext.h"
#include "platform/DebugLog.h"
#include "service/OSTWebService.h"
#include "ui/AlertController.h"
#include "ui/NavigationController.h"
#include "ui/OSTAlertAdditions.h"
#include "ui/OSTImageAdditions.h"
#include "ui/OSTServiceCall.h"

namespace ost {

namespace {

// Gives 0 both when no property is current and when the property states no response time, so
// callers can format the result without a check.
int64_t luggageResponseTimeMinutes() {
    const auto& property = OSTAppStateManager::shared().currentProperty();
    return property ? property->luggageResponseTimeMinutes.value_or(0) : 0;
}

}  // namespace

OSTLuggageAssistanceTableViewController::OSTLuggageAssistanceTableViewController()
    : OSTTableViewController(TableStyle::grouped, {},
                             {std::string(OSTLuggageHeaderTableViewCell::kName),
                              std::string(OSTSpecialInstructionsTableViewCell::kName),
                              std::string(OSTSingleButtonTableViewCell::kName)}) {
    setTitle(ost_tr("Luggage Assistance"));
}

// Delegates to the standalone constructor so title and cells are set up the same way; the step
// stored afterwards is all that switches the screen to check-out behaviour.
OSTLuggageAssistanceTableViewController::OSTLuggageAssistanceTableViewController(
    OSTLuggageCheckoutStep checkoutStep)
    : OSTLuggageAssistanceTableViewController() {
    checkoutStep_ = std::move(checkoutStep);
}

void OSTLuggageAssistanceTableViewController::viewDidLoad() {
    OSTTableViewController::viewDidLoad();
    // Rows are not selectable; the two button rows act through the handlers registered with
    // onTapped.
    tableView().setAllowsSelection(false);
    // The header text wraps over as many lines as it needs, so its row cannot have a fixed height.
    tableView().setRowHeight(kAutomaticRowHeight);
    navigationItem().hidesBackButton = true;
}

void OSTLuggageAssistanceTableViewController::viewWillAppear(bool /*animated*/) {
    ost_configureNavBarAppearance();
    // Within a check-out there is no close button: the guest leaves through the Cancel row, which
    // asks first and then tells the flow through onCancelled. A plain close would bypass that
    // callback.
    if (!isIntegratedWithCheckout()) {
        ost_displayCloseButtonWithImageNamed(std::string(kCloseButtonImage));
    }
}

int OSTLuggageAssistanceTableViewController::numberOfRowsInSection(int section) {
    // kNumberOfRows is the last enumerator and so equals the row count, 4. A new row has to be
    // added before it.
    return section == 0 ? kNumberOfRows : 0;
}

TableRow OSTLuggageAssistanceTableViewController::cellForRowAtIndexPath(IndexPath path) {
    // The table keeps the tap handlers, so they hold the screen weakly and do nothing once it is
    // gone.
    auto self = weakRef(this);
    switch (path.row) {
        case kHeaderRow: {
            OSTLuggageHeaderTableViewCell header;
            header.setMessage(getHeaderMessage());
            return header.cell();
        }
        case kSpecialInstructionsRow:
            return OSTSpecialInstructionsTableViewCell{};
        case kRequestNowRow: {
            OSTSingleButtonTableViewCell request;
            request.buttonStyle = ButtonStyle::whiteFontAndBlueBackground;
            request.configureWithTitle(ost_tr("Request Now"));
            tableView().onTapped(path, [self] {
                if (auto* screen = self.get()) {
                    screen->requestNowTapped();
                }
            });
            return request;
        }
        // Stands for kCancelRow. A row added to the enum without its own case would also come out
        // as a Cancel button.
        default: {
            OSTSingleButtonTableViewCell cancel;
            cancel.configureWithTitle(ost_tr("Cancel"));
            tableView().onTapped(path, [self] {
                if (auto* screen = self.get()) {
                    screen->cancelTapped();
                }
            });
            return cancel;
        }
    }
}

void OSTLuggageAssistanceTableViewController::textChanged(const EventTarget& target,
                                                          const std::string& text) {
    if (target != OSTSpecialInstructionsTableViewCell::kTextViewId) {
        return;
    }
    // The return key ends the instructions: its line break is not taken. Pasted lines are kept.
    auto* cell = tableView().cellAt<OSTSpecialInstructionsTableViewCell>({0, kSpecialInstructionsRow});
    // The comparison needs the text from before this edit, so it comes before the member is
    // updated. With "Two bags" stored, pressing return puts the cell back to "Two bags" and leaves
    // the stored text as it was.
    if (cell != nullptr && ost_isReturnKeyEdit(instructionsBeforeEdit_, text)) {
        cell->text = instructionsBeforeEdit_;
        return;
    }
    // Reached only for an accepted edit; this text is what the next edit is compared with.
    instructionsBeforeEdit_ = text;
}

// Reads the live cell rather than instructionsBeforeEdit_, and gives an empty string when the
// table has no such cell.
std::string OSTLuggageAssistanceTableViewController::specialInstructions() {
    auto* cell = tableView().cellAt<OSTSpecialInstructionsTableViewCell>({0, kSpecialInstructionsRow});
    return cell != nullptr ? cell->text : std::string();
}

std::string OSTLuggageAssistanceTableViewController::getHeaderMessage() const {
    int64_t minutes = luggageResponseTimeMinutes();
    // A step without a checkout time means leaving now, so it gets the same wording as the
    // standalone screen. With 20 minutes and a chosen time, the guest reads "20 minutes before
    // your" followed by that time and "checkout".
    if (checkoutStep_ && checkoutStep_->checkoutTime) {
        return ost_trn("We'll meet you at your room {n} minute before your {time} checkout",
                       "We'll meet you at your room {n} minutes before your {time} checkout",
                       ost_count(minutes),
                       fmt::arg("time", ost_shortTimeDisplayString(*checkoutStep_->checkoutTime)));
    }
    // Singular and plural are the same text because "min." does not change with the count.
    return ost_trn("We can meet you at your room within {n} min.",
                   "We can meet you at your room within {n} min.", ost_count(minutes));
}

// The typed text "Two bags" becomes the bracketed time, a space and "Two bags". Empty instructions
// still give the prefix, so the hotel gets the time of the request either way.
std::string OSTLuggageAssistanceTableViewController::prefixTimestampToSpecialInstructions(
    const std::string& instructions) {
    return fmt::format("[Time submitted: ({})] {}",
                       ost_shortTimeDescription(AppContext::current().clock().now()), instructions);
}

void OSTLuggageAssistanceTableViewController::requestNowTapped() {
    std::string typed = specialInstructions();
    // The time in the prefix is the time of this tap, not of the confirmation.
    std::string prefixed = prefixTimestampToSpecialInstructions(typed);
    auto alert = AlertController::alertControllerWithTitle(
        ost_tr("Please confirm your request for luggage assistance."), "", AlertControllerStyle::alert);
    alert->addAction(
        AlertAction::actionWithTitle(ost_tr("Cancel"), AlertActionStyle::cancel, "alert.cancel"));
    auto self = weakRef(this);
    alert->addAction(AlertAction::actionWithTitle(ost_tr("Confirm"), AlertActionStyle::defaultStyle,
                                                  "alert.confirm", [self, typed, prefixed] {
                                                      if (auto* screen = self.get()) {
                                                          screen->sendRequest(typed, prefixed);
                                                      }
                                                  }));
    present(std::move(alert), true);
}

void OSTLuggageAssistanceTableViewController::sendRequest(const std::string& typed,
                                                          const std::string& prefixed) {
    const auto& reservation = OSTAppStateManager::shared().currentReservation();
    const auto& property = OSTAppStateManager::shared().currentProperty();
    // The stay is read only now, after the confirmation, and may be missing. Without a property
    // code there is nowhere to send the request, so the guest gets the general failure alert; a
    // missing guest name or room number does not stop it and goes out as an empty string.
    if (!reservation || !property || !property->tesselCode) {
        OST_LOG("Error: no current stay to ask luggage assistance for");
        showRequestFailure(false);
        return;
    }
    OSTServiceCall call(*this);
    OSTWebService::shared().luggageAssitanceWithTesselCode(
        *property->tesselCode, reservation->guestName.value_or(""), reservation->roomNumber.value_or(""),
        prefixed, call.onSuccess([typed](OSTLuggageAssistanceTableViewController& screen) {
            // Standalone, the screen shows its own confirmation. As a step it shows none and
            // passes the typed text to onCompleted, so the check-out flow decides what comes next.
            if (!screen.checkoutStep_) {
                screen.displayConfirmationScreen(typed);
            } else if (screen.checkoutStep_->onCompleted) {
                screen.checkoutStep_->onCompleted(typed);
            }
        }),
        call.onFailure([call](OSTLuggageAssistanceTableViewController& screen, const OSTServiceError& error,
                              bool offline, int statusCode) {
            // The status code and the service's own description go to the log only; the alert
            // tells the guest no more than whether the device was offline.
            call.log(fmt::format("Luggage assistance request failed ({}): {}", statusCode,
                                 error.localizedDescription));
            screen.showRequestFailure(offline);
        }));
}

void OSTLuggageAssistanceTableViewController::showRequestFailure(bool offline) {
    // Its one button is the alert's cancel action, unlike the plain OK alert.
    std::vector<AlertAction> actions;
    actions.push_back(AlertAction::actionWithTitle(ost_tr("OK"), AlertActionStyle::cancel, "alert.ok"));
    ost_presentAlert(*this, ost_tr("Unable to request luggage assistance"),
                     offline
                         ? ost_tr("You're not connected to the internet. Please try again when you are, or "
                                  "contact the front desk for immediate assistance.")
                         : ost_tr("Sorry, please try again later or contact the front desk for immediate "
                                  "assistance."),
                     std::move(actions));
}

void OSTLuggageAssistanceTableViewController::displayConfirmationScreen(
    const std::string& specialInstructions) {
    std::string headline;
    std::string message;
    // The typed text decides the wording and is not itself shown. With instructions the guest
    // reads that they were received; without them, the response time and the room number. Text of
    // spaces alone counts as instructions, since nothing is trimmed here.
    if (!specialInstructions.empty()) {
        headline = ost_tr("We'll be knocking at your door shortly.");
        message = ost_tr("We have your special instructions.");
    } else {
        const auto& reservation = OSTAppStateManager::shared().currentReservation();
        // Chooses the singular or plural form by count: 1 gives "within 1 minute", 15 gives
        // "within 15 minutes".
        headline = ost_trn("We'll be knocking at your door within {n} minute.",
                           "We'll be knocking at your door within {n} minutes.",
                           ost_count(luggageResponseTimeMinutes()));
        message = ost_tr("We have you in room #{number}.",
                         fmt::arg("number", reservation ? reservation->roomNumber.value_or("") : ""));
    }
    // The confirmation is pushed onto the navigation stack, so without a navigation controller
    // nothing is shown.
    if (auto* stack = navigationController()) {
        stack->pushViewController(std::make_unique<OSTConfirmationTitleMessageDoneViewController>(
                                      ost_tr("Luggage Assistance"), std::move(headline), std::move(message)),
                                  true);
    }
}

void OSTLuggageAssistanceTableViewController::cancelTapped() {
    // A check-out is not dismissed from here, because the screen is only one step of it; the guest
    // is asked first and the flow then moves on by itself.
    if (isIntegratedWithCheckout()) {
        confirmUserWantsToCancel();
        return;
    }
    // Dismisses the whole stack when there is one, otherwise just this screen.
    ViewController* stack = navigationController();
    (stack != nullptr ? stack : this)->dismiss(true);
}

void OSTLuggageAssistanceTableViewController::confirmUserWantsToCancel() {
    auto alert = AlertController::alertControllerWithTitle(
        ost_tr("Cancel Luggage Assistance"), ost_tr("Are you sure you want to cancel luggage assistance?"),
        AlertControllerStyle::alert);
    alert->addAction(AlertAction::actionWithTitle(ost_tr("No"), AlertActionStyle::cancel, "alert.no"));
    auto self = weakRef(this);
    alert->addAction(
        AlertAction::actionWithTitle(ost_tr("Yes"), AlertActionStyle::defaultStyle, "alert.yes", [self] {
            auto* screen = self.get();
            if (screen != nullptr && screen->checkoutStep_ && screen->checkoutStep_->onCancelled) {
                screen->checkoutStep_->onCancelled();
            }
        }));
    present(std::move(alert), true);
}

}  // namespace ost
