/*
 * Gives the current property's valet response time, or none when no property is set.
 */
#include "OSTValetResponseTime.h"

#include "core/OSTAppStateManager.h"

namespace ost {

std::optional<int64_t> ost_currentValetResponseTimeMinutes() {
    const auto& property = OSTAppStateManager::shared().currentProperty();
    return property ? property->valetResponseTimeMinutes : std::nullopt;
}

}  // namespace ost
