#pragma once

#include "service/OSTRequestType.h"
#include "ui/ViewController.h"

namespace ost {

// The full-screen loading screen shown on activation while a session is stored: fetches the
// reservations and properties under the progress HUD and goes away. The app flow chooses the next
// screen from what was stored. A refused session (401) ends on the sign-in screen, which clears the
// session; any other failure lets the app flow choose from the data already stored.
class OSTLoadingViewController : public ViewController {
  public:
    explicit OSTLoadingViewController(OSTRequestType locationType);

    OSTRequestType locationType() const { return locationType_; }

    void viewDidLoad() override;
    void fetchReservations();

  private:
    // Leaves, and the app flow chooses a screen from the stored stays (a failed or given-up fetch).
    void showStoredReservations();

    OSTRequestType locationType_;
};

}  // namespace ost
