#pragma once

#include <optional>

#include "model/OSTReservation.h"
#include "ui/OSTTableViewController.h"

namespace ost {

// The room key: the stay's room number, its confirmation number as a barcode and as text, the way to
// the hotel, and "Done", which closes the check-in stack. No way back, only the close button.
class OSTCheckInConfirmationViewController : public OSTTableViewController<> {
  public:
    // For the current reservation of the app state, as it is now.
    OSTCheckInConfirmationViewController();
    // For the reservation a check-in has just returned.
    explicit OSTCheckInConfirmationViewController(std::optional<OSTReservation> reservation);

    const std::optional<OSTReservation>& reservation() const { return reservation_; }

    void doneButtonTapped();

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    int numberOfRowsInSection(int section) override { return section == 0 ? 5 : 0; }
    TableRow cellForRowAtIndexPath(IndexPath path) override;
    std::optional<double> heightForRowAtIndexPath(IndexPath path) override;
    void didSelectRowAtIndexPath(IndexPath path) override;

  private:
    TableRow barcodeRow() const;

    std::optional<OSTReservation> reservation_;
};

}  // namespace ost
