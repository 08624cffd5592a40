#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "model/OSTProperty.h"
#include "model/OSTReservation.h"
#include "ui/ViewController.h"

namespace ost {

class OSTMyStayOptionsViewController;

// The hub of the stay in progress: the hotel's picture, the way to the reservation details, the grid
// of stay services, and a left bar button for what matters most now (check out, check in, room key).
// Building one makes its reservation and property the current stay; the screen itself keeps neither
// and reads the current stay whenever it needs it.
class OSTMyStayViewController : public ViewController {
  public:
    static constexpr std::string_view kCheckOutButtonId = "checkOutButton";
    static constexpr std::string_view kCheckInButtonId = "checkInButton";
    static constexpr std::string_view kRoomKeyButtonId = "roomKeyButton";
    static constexpr std::string_view kReservationDetailsButtonId = "reservationDetailsButton";
    static constexpr std::string_view kOptionsPlaceholderId = "myStayOptionsPlaceholderView";

    OSTMyStayViewController(std::optional<OSTReservation> reservation, std::optional<OSTProperty> property,
                            bool shouldPresentCheckIn);

    // A new screen for the current reservation and property, without the check-in prompt.
    static std::unique_ptr<OSTMyStayViewController> stayForCurrentReservationAndProperty();

    bool shouldPresentCheckIn() const { return shouldPresentCheckIn_; }
    OSTMyStayOptionsViewController* optionsViewController() const { return optionsViewController_; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    UiElement body() override;
    void tap(const EventTarget& target) override;

    void checkInTapped();
    void checkOutTapped();
    void roomKeyTapped();
    void reservationDetailsButtonTapped();
    void presentCheckInViewControllerAnimated(bool animated);

  private:
    void configureLeftBarButton();

    bool shouldPresentCheckIn_;
    OSTMyStayOptionsViewController* optionsViewController_ = nullptr;  // a child screen, owned as such
};

}  // namespace ost
