#pragma once

#include <string_view>

#include "model/OSTUberEstimate.h"
#include "ui/CustomTableViewCell.h"

namespace ost {

// One ride product in the ride list: its name, how soon it can pick up and its price range.
class OSTUberTableViewCell {
  public:
    static constexpr std::string_view kName = "OSTUberTableViewCell";

    void configureWithUberEstimate(const OSTUberEstimate& estimate) { estimate_ = estimate; }
    CustomTableViewCell cell() const;

  private:
    OSTUberEstimate estimate_;
};

}  // namespace ost
