#pragma once

#include <string_view>

#include "ui/ViewController.h"

namespace ost {

// The end of a check-out: what was arranged, and the way out to the reservation list. There is no
// way back into the finished flow.
class OSTCheckOutConfirmationViewController : public ViewController {
  public:
    static constexpr std::string_view kDoneButtonId = "doneButton";
    static constexpr std::string_view kTablePlaceholderId = "checkOutConfirmationTableViewPlaceholder";

    OSTCheckOutConfirmationViewController();

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    UiElement body() override;
    void tap(const EventTarget& target) override;

    void doneButtonTapped();
    void displayReservationsScreen();
};

}  // namespace ost
