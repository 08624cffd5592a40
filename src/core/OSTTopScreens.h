#pragma once

#include <memory>
#include <optional>

#include "model/OSTProperty.h"
#include "model/OSTReservation.h"

namespace ost {

class ViewController;

// The top screens that a screen lower down may need to open: the reservation list and the account
// open My Stay, which in turn opens the reservation details, and the no-reservation alert opens the
// app settings. The application installs the one implementation when it is created, so the screen
// folders depend on each other in one direction only.
class OSTTopScreens {
  public:
    virtual ~OSTTopScreens() = default;

    virtual std::unique_ptr<ViewController> myStay(std::optional<OSTReservation> reservation,
                                                   std::optional<OSTProperty> property,
                                                   bool shouldPresentCheckIn) = 0;
    // My Stay for the app state's current reservation and property, without the check-in prompt.
    virtual std::unique_ptr<ViewController> myStayForCurrentReservationAndProperty() = 0;
    virtual std::unique_ptr<ViewController> appSettings() = 0;
};

// The installed implementation; none before the application object exists.
OSTTopScreens* ost_topScreens();

}  // namespace ost
