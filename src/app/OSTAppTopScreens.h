#pragma once

#include "core/OSTTopScreens.h"

namespace ost {

// Makes the top screens for the screen folders below My Stay and the settings.
class OSTAppTopScreens final : public OSTTopScreens {
  public:
    std::unique_ptr<ViewController> myStay(std::optional<OSTReservation> reservation,
                                           std::optional<OSTProperty> property,
                                           bool shouldPresentCheckIn) override;
    std::unique_ptr<ViewController> myStayForCurrentReservationAndProperty() override;
    std::unique_ptr<ViewController> appSettings() override;
};

}  // namespace ost
