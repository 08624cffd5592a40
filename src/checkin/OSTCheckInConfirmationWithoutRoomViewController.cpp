/*
 * Tells the guest that check-in succeeded although there is no room number to show yet. The screen
 * holds no state: its texts are constants in the header, translated while the body is built. The
 * back button is hidden, which leaves the close button and Done as the ways out. A tap on Done
 * arrives by element id and ends in a dismissal of the surrounding stack.
 */
#include "OSTCheckInConfirmationWithoutRoomViewController.h"

#include "model/OSTLocalization.h"
#include "ui/NavigationController.h"
#include "ui/OSTImageAdditions.h"
#include "ui/SpacingScale.h"

namespace ost {

OSTCheckInConfirmationWithoutRoomViewController::OSTCheckInConfirmationWithoutRoomViewController() {
    setTitle(ost_tr("Check-in"));
    setBackgroundColor(ost_systemBackgroundColor());
    navigationItem().hidesBackButton = true;
    ost_displayCloseButtonWithImageNamed(std::string(kCloseButtonImage));
}

void OSTCheckInConfirmationWithoutRoomViewController::viewWillAppear(bool) {
    ost_configureNavBarAppearance();
}

void OSTCheckInConfirmationWithoutRoomViewController::doneButtonTapped() {
    // Prefers the navigation controller, so the earlier check-in screens close too; without one,
    // just this screen is dismissed.
    ViewController* stack = navigationController();
    (stack != nullptr ? stack : this)->dismiss(true);
}

UiElement OSTCheckInConfirmationWithoutRoomViewController::body() {
    // Heading and explanation form an inner stack, so they sit closer to each other by their own
    // spacing than the group as a whole does to the button.
    UiElement message(Stack{.children = {UiElement(Label{.text = ost_tr(kHeading),
                                                         .font = Font{"HelveticaNeue-Light", 24},
                                                         .alignment = TextAlignment::centre}),
                                         UiElement(Label{.text = ost_tr(kExplanation),
                                                         .alignment = TextAlignment::centre,
                                                         .numberOfLines = 0})},
                            .spacing = spacing::kHeading});
    return UiElement(Stack{
        .children = {std::move(message),
                     UiElement(kDoneButtonId, Button{.title = ost_tr("Done"),
                                                     .style = ButtonStyle::whiteFontAndBlueBackground})},
        .spacing = spacing::kGroup});
}

void OSTCheckInConfirmationWithoutRoomViewController::tap(const EventTarget& target) {
    if (target == kDoneButtonId) {
        doneButtonTapped();
    }
}

}  // namespace ost
