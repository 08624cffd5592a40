#pragma once

#include <optional>
#include <string>

#include "model/OSTProperty.h"
#include "model/OSTReservation.h"
#include "ui/ViewController.h"

namespace ost {

class OSTReservationDetailsTableViewController;

// One reservation over a picture of the hotel: the guest's name, the confirmation number (under the
// member's tier line for a Veyra member) and the details list. Shown modally in its own stack.
class OSTReservationDetailsViewController : public ViewController {
  public:
    static constexpr const char* kBackgroundImage = "HotelBackground";
    static constexpr const char* kCloseImage = "LargeArrow-Down";

    explicit OSTReservationDetailsViewController(std::optional<OSTReservation> reservation,
                                                 std::optional<OSTProperty> property);

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    UiElement body() override;
    void tap(const EventTarget& target) override;

    void addGradientsToView();

    const std::string& nameText() const { return nameText_; }
    const std::string& detailsText() const { return detailsText_; }
    OSTReservationDetailsTableViewController* reservationDetailsTableViewController() const {
        return reservationDetailsTableViewController_;
    }

  private:
    void fetchMemberTier();

    std::optional<OSTReservation> reservation_;
    std::optional<OSTProperty> property_;
    std::string nameText_;
    std::string detailsText_;
    bool gradientsAdded_ = false;
    OSTReservationDetailsTableViewController* reservationDetailsTableViewController_ = nullptr;
};

}  // namespace ost
