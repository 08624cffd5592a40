#pragma once

#include <string>

namespace ost {

// What the valet screen's cells ask of their screen.
class OSTValetServiceCellDelegate {
  public:
    virtual ~OSTValetServiceCellDelegate() = default;

    virtual void editTicketNumber() = 0;
    virtual void saveValetServiceTicketNumber(const std::string& ticketNumber) = 0;
    virtual void requestMyCar() = 0;
    virtual void dismissValetServiceViewController() = 0;
};

}  // namespace ost
