#include "OSTCheckOutConfirmationViewController.h"

#include <memory>

#include "OSTCheckOutConfirmationTableViewController.h"
#include "OSTCheckOutUtility.h"
#include "model/OSTLocalization.h"
#include "reservations/OSTReservationsTableViewController.h"
#include "ui/AppDelegateInterface.h"
#include "ui/NavigationController.h"
#include "ui/OSTImageAdditions.h"

namespace ost {

OSTCheckOutConfirmationViewController::OSTCheckOutConfirmationViewController() {
    setTitle(ost_tr("Checkout"));
    setBackgroundColor(ost_systemBackgroundColor());
    // With the system back button hidden, the guest cannot step back into screens whose check-out
    // is already done.
    navigationItem().hidesBackButton = true;
}

void OSTCheckOutConfirmationViewController::viewDidLoad() {
    ost_configureNavBarAppearance();
    // The close action is stored and runs later, so it holds a weak reference and does nothing if
    // the screen is gone by then.
    auto self = weakRef(this);
    ost_displayCloseButtonWithImageNamed(std::string(kCloseButtonImage), [self] {
        if (auto* screen = self.get()) {
            screen->displayReservationsScreen();
        }
    });
    // The identifier must be the one body() gives its placeholder, as it ties the child list to
    // its place in the layout.
    ost_addChildViewController(std::make_unique<OSTCheckOutConfirmationTableViewController>(),
                               std::string(kTablePlaceholderId));
}

void OSTCheckOutConfirmationViewController::viewWillAppear(bool /*animated*/) {
    ost_configureNavBarAppearance();
}

UiElement OSTCheckOutConfirmationViewController::body() {
    return vstack({
        UiElement(Label{.text = ost_tr("Thank you for staying with us."),
                        .font = Font{"HelveticaNeue-Light", 24},
                        .alignment = TextAlignment::centre,
                        .numberOfLines = 0}),
        placeholder(std::string(kTablePlaceholderId)),
        UiElement(std::string(kDoneButtonId),
                  Button{.title = ost_tr("Done"), .style = ButtonStyle::blueFontAndWhiteBackground}),
    });
}

void OSTCheckOutConfirmationViewController::tap(const EventTarget& target) {
    // Only Done is handled here; the close button has its own callback from viewDidLoad().
    if (target == kDoneButtonId) {
        doneButtonTapped();
    }
}

void OSTCheckOutConfirmationViewController::doneButtonTapped() {
    displayReservationsScreen();
}

void OSTCheckOutConfirmationViewController::displayReservationsScreen() {
    OSTCheckOutUtility::shared().checkOutFlowEnded();
    ViewController* stack = navigationController();
    // The stack goes first; the reservation list then replaces the top screen under it.
    (stack != nullptr ? stack : this)->dismiss(false, [] {
        if (auto* delegate = ost_appDelegate()) {
            delegate->setTopViewController(std::make_unique<OSTReservationsTableViewController>());
        }
    });
}

}  // namespace ost
