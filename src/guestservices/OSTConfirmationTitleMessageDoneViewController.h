#pragma once

#include <string>
#include <string_view>

#include "ui/ViewController.h"

namespace ost {

// Acknowledges a guest-service request: a headline, a message and Done, which leaves the whole
// request flow at once.
class OSTConfirmationTitleMessageDoneViewController : public ViewController {
  public:
    static constexpr std::string_view kDoneButtonId = "doneButton";

    OSTConfirmationTitleMessageDoneViewController(std::string title, std::string confirmationTitle,
                                                  std::string message);

    void viewDidLoad() override;
    UiElement body() override;
    void tap(const EventTarget& target) override;

    const std::string& confirmationTitle() const { return confirmationTitle_; }
    const std::string& message() const { return message_; }
    void doneTapped();

  private:
    std::string confirmationTitle_;
    std::string message_;
};

}  // namespace ost
