#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "DemoData.h"

namespace ost::sample {

// Plays the ride-hailing estimate interface: pick-up times near a position and price ranges between
// two positions, both worked out deterministically from the coordinates so that tests and demos
// see the same figures every time.
class RideEstimator {
  public:
    struct Position {
        double latitude = 0;
        double longitude = 0;
    };

    RideEstimator(std::string serverToken, std::vector<DemoData::RideProduct> products);

    // Compares in constant time; an empty token never matches.
    bool accepts(const std::string& token) const;

    // {"times": [{"product_id", "display_name", "estimate"}]}; products without cars nearby are left out.
    nlohmann::json times(Position start) const;
    // Unpriced products are left out.
    // {"prices": [{"product_id", "display_name", "estimate", "low_estimate", "high_estimate",
    // "currency_code", "duration", "distance"}]}
    nlohmann::json prices(Position start, Position end) const;

    static double distanceKilometres(Position a, Position b);

  private:
    std::string serverToken_;
    std::vector<DemoData::RideProduct> products_;
};

}  // namespace ost::sample
