#pragma once

#include "model/OSTLocalization.h"
#include "ui/ViewController.h"

namespace ost {

// The check-in confirmation shown while no room is ready yet; its done button closes the check-in
// stack.
class OSTCheckInConfirmationWithoutRoomViewController : public ViewController {
  public:
    static constexpr const char* kHeading = ost_catalogued("You're checked in!");
    static constexpr const char* kExplanation = ost_catalogued(
        "Your room is still being prepared. Please see the Front Desk when you arrive and we will have "
        "your key ready.");
    static constexpr const char* kDoneButtonId = "doneButton";

    OSTCheckInConfirmationWithoutRoomViewController();

    void doneButtonTapped();

    void viewWillAppear(bool animated) override;
    UiElement body() override;
    void tap(const EventTarget& target) override;
};

}  // namespace ost
