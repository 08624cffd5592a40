#include "OSTConfirmationTitleMessageDoneViewController.h"

#include "model/OSTLocalization.h"
#include "ui/NavigationController.h"
#include "ui/OSTImageAdditions.h"
#include "ui/SpacingScale.h"

namespace ost {

OSTConfirmationTitleMessageDoneViewController::OSTConfirmationTitleMessageDoneViewController(
    std::string title, std::string confirmationTitle, std::string message)
    : confirmationTitle_(std::move(confirmationTitle)), message_(std::move(message)) {
    setTitle(std::move(title));
    setBackgroundColor(ost_systemBackgroundColor());
}

void OSTConfirmationTitleMessageDoneViewController::viewDidLoad() {
    ost_configureNavBarAppearance();
    navigationItem().hidesBackButton = true;
    ost_displayCloseButtonWithImageNamed(std::string(kCloseButtonImage));
}

UiElement OSTConfirmationTitleMessageDoneViewController::body() {
    // The heading, its message and Done are a heading's step apart.
    return UiElement(Stack{
        .children = {UiElement("confirmationTitleLabel", Label{.text = confirmationTitle_,
                                                               .font = Font{"HelveticaNeue-Light", 24},
                                                               .alignment = TextAlignment::centre,
                                                               .numberOfLines = 0}),
                     UiElement(
                         "messageLabel",
                         Label{.text = message_, .alignment = TextAlignment::centre, .numberOfLines = 0}),
                     UiElement(
                         std::string(kDoneButtonId),
                         Button{.title = ost_tr("Done"), .style = ButtonStyle::blueFontAndWhiteBackground})},
        .spacing = spacing::kHeading});
}

// Taps arrive by element id, so this must compare with the same constant that body() gives the
// button; other targets are ignored.
void OSTConfirmationTitleMessageDoneViewController::tap(const EventTarget& target) {
    if (target == kDoneButtonId) {
        doneTapped();
    }
}

void OSTConfirmationTitleMessageDoneViewController::doneTapped() {
    // Dismissing the navigation controller closes the request screen beneath as well. A screen
    // shown without one dismisses itself.
    ViewController* stack = navigationController();
    (stack != nullptr ? stack : this)->dismiss(true);
}

}  // namespace ost
