/*
 * Looks records up by walking the lists in order: the first match wins and a miss gives null. The
 * pointers returned lead into those lists, so adding or removing elements can invalidate them.
 */
#include "DemoData.h"

namespace ost::sample {

// A missing level, or a value that is not a boolean, reads as not offered instead of throwing.
bool DemoData::Hotel::offers(std::string_view feature) const {
    auto qln = property.find("qln");
    if (qln == property.end() || !qln->is_object()) {
        return false;
    }
    auto features = qln->find("features");
    if (features == qln->end() || !features->is_object()) {
        return false;
    }
    auto value = features->find(feature);
    return value != features->end() && value->is_boolean() && value->get<bool>();
}

const nlohmann::json* DemoData::Hotel::item(std::string_view itemCode) const {
    for (const auto& entry : items) {
        if (entry.value("code", "") == itemCode) {
            return &entry;
        }
    }
    return nullptr;
}

const DemoData::Room* DemoData::Hotel::room(std::string_view number) const {
    for (const auto& entry : rooms) {
        if (entry.number == number) {
            return &entry;
        }
    }
    return nullptr;
}

const DemoData::Hotel* DemoData::hotel(std::string_view code) const {
    for (const auto& entry : hotels) {
        if (entry.code == code) {
            return &entry;
        }
    }
    return nullptr;
}

const DemoData::Guest* DemoData::guest(std::string_view id) const {
    for (const auto& entry : guests) {
        if (entry.id == id) {
            return &entry;
        }
    }
    return nullptr;
}

std::string DemoData::requestStatusAfter(std::chrono::seconds waited) const {
    std::string status;
    for (const auto& step : requestStatuses) {
        // Later steps overwrite earlier ones, which is why the list must ascend. With steps at 0,
        // 5 and 20 minutes, a wait of 7 minutes passes the first two and gives the second's
        // status.
        if (waited >= std::chrono::minutes(step.afterMinutes)) {
            status = step.status;
        }
    }
    return status;
}

}  // namespace ost::sample
