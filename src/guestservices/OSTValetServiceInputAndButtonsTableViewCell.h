#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "ui/CustomTableViewCell.h"

namespace ost {

class OSTValetServiceCellDelegate;

// The valet screen's second row: the ticket number field while a number is entered, the main button
// ("Save" or "Request My Car") and "Cancel". It keeps what it was configured with, so its main
// button decides by the state the guest saw.
class OSTValetServiceInputAndButtonsTableViewCell {
  public:
    static constexpr std::string_view kName = "OSTValetServiceInputAndButtonsTableViewCell";
    static constexpr std::string_view kTicketNumberTextFieldId = "ticketNumberTextField";
    static constexpr std::string_view kTopButtonId = "topButton";
    static constexpr std::string_view kCancelButtonId = "cancelButton";

    void configureWithTicketNumber(std::optional<std::string> ticketNumber, bool editing);

    bool showsTextField() const;
    std::string topButtonTitle() const;
    CustomTableViewCell cell() const;

    // Saves the field's text while a number is entered, else asks for the car.
    void topButtonTapped(const std::string& fieldText, OSTValetServiceCellDelegate& delegate) const;
    void cancelTapped(OSTValetServiceCellDelegate& delegate) const;

  private:
    std::optional<std::string> ticketNumber_;
    bool editingTicketNumber_ = false;
};

}  // namespace ost
