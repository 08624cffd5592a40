#pragma once

#include "service/OSTRequestType.h"
#include "ui/ViewController.h"

namespace ost {

// The full-screen loading screen shown on activation while a session is stored: fetches the
// reservations and properties under the progress HUD and goes away. The app flow chooses the next
// screen from what was stored; a failed fetch ends on the sign-in screen, which clears the session.
class OSTLoadingViewController : public ViewController {
  public:
    explicit OSTLoadingViewController(OSTRequestType locationType);

    OSTRequestType locationType() const { return locationType_; }

    void viewDidLoad() override;
    void fetchReservations();

  private:
    OSTRequestType locationType_;
};

}  // namespace ost
