#pragma once

#include <nlohmann/json.hpp>

#include <chrono>
#include <string>

#include "DemoData.h"

namespace ost::sample {

// Builds the answers' JSON objects with exactly the keys the app's records map.
class WireFormat {
  public:
    using TimePoint = std::chrono::system_clock::time_point;

    // A stay as it stands at `now`: a check-out whose moment has come shows as checked out.
    static nlohmann::json reservation(const DemoData::Stay& stay, TimePoint now);
    // The property with its "room_attributes" and "points_of_interest" lists.
    static nlohmann::json property(const DemoData::Hotel& hotel);
    static nlohmann::json itemRequest(const DemoData::ItemRequest& request, int displayOrder,
                                      const std::string& status);
};

}  // namespace ost::sample
