#include "OSTValetResponseTime.h"

#include "core/OSTAppStateManager.h"

namespace ost {

std::optional<int64_t> ost_currentValetResponseTimeMinutes() {
    const auto& property = OSTAppStateManager::shared().currentProperty();
    return property ? property->valetResponseTimeMinutes : std::nullopt;
}

std::string ost_minutesText(const std::optional<int64_t>& minutes) {
    return minutes ? std::to_string(*minutes) : std::string("a few");
}

}  // namespace ost
