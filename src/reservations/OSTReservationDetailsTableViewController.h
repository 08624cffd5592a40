#pragma once

#include <optional>

#include "OSTReservationDetailsCheckInCheckOutTableViewCell.h"
#include "OSTReservationDetailsOverviewTableViewCell.h"
#include "OSTReservationDetailsPreferencesAndCancellationTableViewCell.h"
#include "hotel/OSTReservationDetailsAddressTableViewCell.h"
#include "model/OSTLocalization.h"
#include "model/OSTProperty.h"
#include "model/OSTReservation.h"
#include "ui/OSTTableViewController.h"

namespace ost {

// The list under the reservation details header: the address card, the check-in and check-out
// blocks, the overview numbers and the preferences with the cancellation policy, one row each.
class OSTReservationDetailsTableViewController : public OSTTableViewController<> {
  public:
    static constexpr const char* kMapLinkText = ost_catalogued("Maps & Directions");

    OSTReservationDetailsTableViewController(std::optional<OSTReservation> reservation,
                                             std::optional<OSTProperty> property);

    void viewDidLoad() override;

    int numberOfRowsInSection(int section) override { return section == 0 ? 4 : 0; }
    // A gap under the dark header band, so the address does not sit on it.
    double heightForHeaderInSection(int section) override;
    TableRow cellForRowAtIndexPath(IndexPath path) override;
    void tap(const EventTarget& target) override;

    const std::optional<OSTReservation>& reservation() const { return reservation_; }
    const std::optional<OSTProperty>& property() const { return property_; }

  private:
    std::optional<OSTReservation> reservation_;
    std::optional<OSTProperty> property_;
    OSTReservationDetailsAddressTableViewCell addressCell_;
};

}  // namespace ost
