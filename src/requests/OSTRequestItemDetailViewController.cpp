#include "OSTRequestItemDetailViewController.h"

#include <fmt/format.h>

#include <memory>

#include "OSTRequestItemViewController.h"
#include "core/OSTAppStateManager.h"
#include "core/OSTTopScreens.h"
#include "model/OSTLocalization.h"
#include "platform/DebugLog.h"
#include "service/OSTWebService.h"
#include "ui/AlertController.h"
#include "ui/AppDelegateInterface.h"
#include "ui/NavigationController.h"
#include "ui/OSTAlertAdditions.h"
#include "ui/OSTImageAdditions.h"
#include "ui/OSTServiceCall.h"
#include "ui/SlidingViewController.h"

namespace ost {

namespace {

// HTTP Forbidden: the service refuses the order, which gets the same alert as the check made on
// the device.
constexpr int kForbiddenStatus = 403;

}  // namespace

OSTRequestItemDetailViewController::OSTRequestItemDetailViewController(OSTItem item)
    : contentView_(std::move(item)) {
    setTitle(ost_tr("Request"));
}

void OSTRequestItemDetailViewController::viewDidLoad() {
    setBackgroundColor(ost_systemBackgroundColor());
    ost_configureNavBarAppearance();
    ost_displayCloseButtonWithImageNamed(std::string(kCloseButtonImage));
}

// Quantity, text and focus are read from contentView_ on each build and not kept in the elements,
// so a rebuild loses nothing the guest entered.
UiElement OSTRequestItemDetailViewController::body() {
    std::vector<UiElement> children;
    children.push_back(contentView_.element());
    if (item().isBorrowOrBuy()) {
        children.emplace_back(std::string(kBorrowBuyLabelId),
                              Label{.text = ost_tr(kBorrowBuyText), .numberOfLines = 0});
    }
    children.push_back(hstack(
        {
            UiElement(std::string(kCancelButtonId),
                      Button{.title = ost_tr("Cancel"), .style = ButtonStyle::blueFontAndWhiteBackground}),
            UiElement(std::string(kRequestButtonId),
                      Button{.title = ost_tr("Request"), .style = ButtonStyle::whiteFontAndBlueBackground}),
        },
        "buttons"));
    // 16 points between the parts, so the buttons do not sit on the instructions' box.
    return UiElement("scrollView", Stack{Axis::vertical, std::move(children), 16});
}

// A tap on the instructions only sets the editing flag; the text view gets its focus from that
// flag when the elements are built.
void OSTRequestItemDetailViewController::tap(const EventTarget& target) {
    if (target.id == kCancelButtonId) {
        cancelTapped();
    } else if (target.id == kRequestButtonId) {
        requestNowTapped();
    } else if (target.id == OSTRequestItemDetailViewControllerContentView::kSpecialInstructionsId) {
        contentView_.beginEditingSpecialInstructions();
    }
}

void OSTRequestItemDetailViewController::textChanged(const EventTarget& target, const std::string& text) {
    if (target.id == OSTRequestItemDetailViewControllerContentView::kSpecialInstructionsId) {
        contentView_.specialInstructionsChanged(text);
    }
}

// The result of setQuantity is not needed here: a value out of range leaves the old quantity in
// place.
void OSTRequestItemDetailViewController::stepperChanged(const EventTarget& target, int value) {
    if (target.id == OSTRequestItemDetailViewControllerContentView::kQuantityStepperId) {
        contentView_.setQuantity(value);
    }
}

void OSTRequestItemDetailViewController::cancelTapped() {
    dismiss(true);
}

// Either test is enough to go on. With no reservation, or with both tests false, the alert is
// shown and nothing is sent.
void OSTRequestItemDetailViewController::requestNowTapped() {
    const auto& reservation = OSTAppStateManager::shared().currentReservation();
    // Checked in and due out today still counts as staying; the service has the last word (403).
    if (!reservation || !(reservation->isInHouse() || reservation->isCheckedIn)) {
        showAlert(kUnableTitle, kUnableMessage);
        return;
    }
    requestItem();
}

// Makes no stay check of its own, so the button must come through requestNowTapped. Without a
// reservation the name id sent would be empty.
void OSTRequestItemDetailViewController::requestItem() {
    const auto& reservation = OSTAppStateManager::shared().currentReservation();
    OSTServiceCall call(*this);
    OSTWebService::shared().requestItem(
        item(), contentView_.quantity(), contentView_.specialInstructions(),
        reservation ? reservation->reservationNameId.value_or("") : "",
        call.onSuccess([](OSTRequestItemDetailViewController& screen) { screen.showOrderReceived(); }),
        call.onFailure([call](OSTRequestItemDetailViewController& screen, const OSTServiceError& error,
                              bool offline, int statusCode) {
            // Logged before the offline return, so that a lost network leaves a trace too. The
            // lambda holds its own copy of the call for this.
            call.log(fmt::format("Error: Could not request item. Details: {}", error.localizedDescription));
            if (offline) {
                return;  // the service client announces the lost network itself
            }
            if (statusCode == kForbiddenStatus) {
                screen.showAlert(kUnableTitle, kUnableMessage);
            } else {
                // Without a word the guest could not tell whether the order went through.
                screen.showAlert(ost_catalogued("Unable to send request"),
                                 ost_catalogued("Your request could not be sent. Please try again."));
            }
        }));
}

void OSTRequestItemDetailViewController::showOrderReceived() {
    auto alert = AlertController::alertControllerWithTitle(
        ost_tr("Thank you! Your order has been received."),
        ost_tr("We will notify you when this item is on its way to your room"), AlertControllerStyle::alert);
    auto self = weakRef(this);
    alert->addAction(AlertAction::actionWithTitle(
        ost_tr("More requests"), AlertActionStyle::defaultStyle, "alert.moreRequests", [self] {
            if (auto* detail = self.get()) {
                detail->handleUserSelectionAfterSuccessfulRequest(true);
            }
        }));
    alert->addAction(
        AlertAction::actionWithTitle(ost_tr("Done"), AlertActionStyle::defaultStyle, "alert.done", [self] {
            if (auto* detail = self.get()) {
                detail->handleUserSelectionAfterSuccessfulRequest(false);
            }
        }));
    present(std::move(alert), true);
}

void OSTRequestItemDetailViewController::handleUserSelectionAfterSuccessfulRequest(bool moreRequests) {
    // Both are checked before anything is built; if either is missing, the screen stays as it is
    // and no navigation happens.
    auto* topScreens = ost_topScreens();
    auto* appDelegate = ost_appDelegate();
    if (topScreens == nullptr || appDelegate == nullptr) {
        return;
    }
    auto myStay = topScreens->myStayForCurrentReservationAndProperty();
    // Taken before the pointer is moved into the navigation controller. Only ownership moves, not
    // the object, so the reference stays good while the stack holds it.
    ViewController& root = *myStay;
    auto stack = std::make_unique<NavigationController>(std::move(myStay));
    ViewController* top = &root;
    // With true the stack is My Stay and then the request screen, so going back leads to My Stay;
    // with false My Stay stands alone.
    if (moreRequests) {
        auto requestScreen = std::make_unique<OSTRequestItemViewController>();
        top = requestScreen.get();
        stack->pushViewController(std::move(requestScreen), false);
    }
    appDelegate->slidingViewController().setTopViewController(std::move(stack));
    // top is whichever screen the guest will see: the request screen if it was pushed, else My
    // Stay.
    top->ost_configureNavBarAppearance();
    // Runs after this handler has returned and the new stack is in place behind this screen. The
    // weak reference covers the screen going away in between.
    runOnNextMainTurn([self = weakRef(this)] {
        if (auto* screen = self.get()) {
            screen->dismiss(true);
        }
    });
}

// Takes catalogue texts and translates them here, so callers pass the untranslated constants.
void OSTRequestItemDetailViewController::showAlert(std::string_view title, std::string_view message) {
    ost_presentOKAlert(*this, ost_tr(title), ost_tr(message));
}

}  // namespace ost
