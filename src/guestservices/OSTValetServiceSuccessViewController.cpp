/*
 * Frames the success table with a title, a close button and a "Done" button. The constructor takes
 * the ticket number and sets up the navigation item; viewDidLoad then passes the number on to a
 * child table controller, which fills the placeholder that body() lays out above the button. A tap
 * on "Done" goes through tap() to doneButtonTapped, which dismisses the screen.
 */
#include "OSTValetServiceSuccessViewController.h"

#include <memory>

#include "OSTValetServiceSuccessTableViewController.h"
#include "model/OSTLocalization.h"
#include "ui/NavigationController.h"
#include "ui/OSTImageAdditions.h"
#include "ui/SpacingScale.h"

namespace ost {

OSTValetServiceSuccessViewController::OSTValetServiceSuccessViewController(std::string ticketNumber)
    : ticketNumber_(std::move(ticketNumber)) {
    setTitle(ost_tr("Valet Parking"));
    navigationItem().hidesBackButton = true;
}

void OSTValetServiceSuccessViewController::viewDidLoad() {
    ost_displayCloseButtonWithImageNamed(std::string(kCloseButtonImage));
    setBackgroundColor(ost_systemBackgroundColor());
    // The child is attached under the same identifier that body() gives its placeholder; the two
    // must stay equal for the table to appear there. The child gets its own copy of the number.
    ost_addChildViewController(std::make_unique<OSTValetServiceSuccessTableViewController>(ticketNumber_),
                               std::string(kPlaceholderViewId));
}

void OSTValetServiceSuccessViewController::viewWillAppear(bool /*animated*/) {
    ost_configureNavBarAppearance();
}

UiElement OSTValetServiceSuccessViewController::body() {
    return UiElement(Stack{.children = {placeholder(std::string(kPlaceholderViewId)),
                                        UiElement(std::string(kDoneButtonId),
                                                  Button{.title = ost_tr("Done"),
                                                         .style = ButtonStyle::blueFontAndWhiteBackground})},
                           .spacing = spacing::kGroup});
}

void OSTValetServiceSuccessViewController::tap(const EventTarget& target) {
    if (target.id == kDoneButtonId) {
        doneButtonTapped();
    }
}

// The navigation stack is dismissed when there is one, so the whole modal closes and not just this
// screen; without a stack the screen dismisses itself.
void OSTValetServiceSuccessViewController::doneButtonTapped() {
    ViewController* stack = navigationController();
    (stack != nullptr ? stack : static_cast<ViewController*>(this))->dismiss(true);
}

}  // namespace ost
