#pragma once

#include <string>
#include <string_view>

#include "model/OSTLocalization.h"
#include "ui/CustomTableViewCell.h"

namespace ost {

// The virtual valet ticket the guest shows when the car arrives.
class OSTValetServiceSuccessTicketTableViewCell {
  public:
    static constexpr std::string_view kName = "OSTValetServiceSuccessTicketTableViewCell";
    static constexpr std::string_view kHeaderText = ost_catalogued("Virtual valet ticket");

    void configureWithTicketNumber(std::string ticketNumber) { ticketNumber_ = std::move(ticketNumber); }
    CustomTableViewCell cell() const;

  private:
    std::string ticketNumber_;
};

}  // namespace ost
