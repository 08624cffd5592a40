/*
 * Answers ride requests with computed pickup times and fares for a fixed product list, without any
 * outside call. times adds a position-based spread to a product's pickup seconds; prices derives
 * the distance from the two positions, the duration from the distance, and the fare from both.
 * Equal inputs give equal answers, and products keep their given order.
 */
#include "RideEstimator.h"

#include <fmt/format.h>
#include <openssl/crypto.h>

#include <cmath>

namespace ost::sample {

namespace {

constexpr double earthRadiusKilometres = 6371.0;
constexpr double averageSpeedKilometresPerHour = 32.0;
constexpr double kilometresPerMile = 1.609344;

double radians(double degrees) {
    return degrees * M_PI / 180.0;
}

// A stable spread of 0 to 119 seconds from the position, so two guests in different places see
// different times while each sees the same time on every request.
int positionSpread(RideEstimator::Position at) {
    // Rounded to thousandths of a degree, so tiny movements seldom change the result. For 40.7128,
    // -74.0060: a = 40713, b = 74006, and (1262103 + 1258102) % 120 = 85 seconds.
    auto a = static_cast<long long>(std::llround(std::fabs(at.latitude) * 1000));
    auto b = static_cast<long long>(std::llround(std::fabs(at.longitude) * 1000));
    return static_cast<int>((a * 31 + b * 17) % 120);
}

}  // namespace

RideEstimator::RideEstimator(std::string serverToken, std::vector<DemoData::RideProduct> products)
    : serverToken_(std::move(serverToken)), products_(std::move(products)) {}

bool RideEstimator::accepts(const std::string& token) const {
    // An empty configured token accepts nothing, not even an empty one. The sizes must be compared
    // first, because CRYPTO_memcmp reads the same number of bytes from both.
    return !serverToken_.empty() && token.size() == serverToken_.size() &&
           CRYPTO_memcmp(token.data(), serverToken_.data(), token.size()) == 0;
}

nlohmann::json RideEstimator::times(Position start) const {
    nlohmann::json list = nlohmann::json::array();
    for (const auto& product : products_) {
        // Products without a pickup time are left out of this list, though prices may still
        // include them.
        if (product.pickupSeconds) {
            list.push_back({{"product_id", product.productId},
                            {"display_name", product.displayName},
                            {"estimate", *product.pickupSeconds + positionSpread(start)}});
        }
    }
    return {{"times", list}};
}

nlohmann::json RideEstimator::prices(Position start, Position end) const {
    double kilometres = distanceKilometres(start, end);
    // At the assumed average speed, 16 km takes 16 / 32 * 60 = 30 minutes.
    double minutes = kilometres / averageSpeedKilometresPerHour * 60.0;
    nlohmann::json list = nlohmann::json::array();
    for (const auto& product : products_) {
        if (!product.priced) {
            continue;
        }
        // With a base of 2, 1 per kilometre and 0.25 per minute, 16 km costs 2 + 16 + 7.5 = 25.5.
        // That gives low 25 and high ceil(31.875) = 32, shown as "$25-32". A higher minimum fare
        // would replace the 25.5 before the range is made.
        double fare = std::max(product.minimumFare, product.baseFare + product.perKilometre * kilometres +
                                                        product.perMinute * minutes);
        auto low = static_cast<int>(std::floor(fare));
        auto high = static_cast<int>(std::ceil(fare * 1.25));
        list.push_back({{"product_id", product.productId},
                        {"display_name", product.displayName},
                        {"estimate", fmt::format("${}-{}", low, high)},
                        {"low_estimate", low},
                        {"high_estimate", high},
                        {"currency_code", "USD"},
                        {"duration", static_cast<int>(std::lround(minutes * 60))},
                        {"distance", std::round(kilometres / kilometresPerMile * 100) / 100}});
    }
    return {{"prices", list}};
}

// Great-circle distance by the haversine formula, so it ignores roads.
double RideEstimator::distanceKilometres(Position a, Position b) {
    double dLat = radians(b.latitude - a.latitude);
    double dLon = radians(b.longitude - a.longitude);
    double h = std::sin(dLat / 2) * std::sin(dLat / 2) + std::cos(radians(a.latitude)) *
                                                             std::cos(radians(b.latitude)) *
                                                             std::sin(dLon / 2) * std::sin(dLon / 2);
    // Rounding can push the root just above 1 for points on opposite sides of the globe, where
    // asin would return NaN; the min prevents that.
    return 2 * earthRadiusKilometres * std::asin(std::min(1.0, std::sqrt(h)));
}

}  // namespace ost::sample
