#pragma once

#include <string>
#include <string_view>

#include "ui/ViewController.h"

namespace ost {

// Shown once the valet has the request: the virtual ticket and the waiting time. It replaces the
// valet screen, so "Done" or the close button closes the whole valet modal.
class OSTValetServiceSuccessViewController : public ViewController {
  public:
    static constexpr std::string_view kPlaceholderViewId = "placeholderView";
    static constexpr std::string_view kDoneButtonId = "doneButton";

    explicit OSTValetServiceSuccessViewController(std::string ticketNumber);

    const std::string& ticketNumber() const { return ticketNumber_; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    UiElement body() override;
    void tap(const EventTarget& target) override;
    void doneButtonTapped();

  private:
    std::string ticketNumber_;
};

}  // namespace ost
