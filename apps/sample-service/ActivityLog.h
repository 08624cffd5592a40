#pragma once

#include <nlohmann/json.hpp>

#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace ost::sample {

// What guests asked for that has no further effect here: valet and luggage requests, beacon
// sightings, notification preferences and device registrations. Kept in memory, readable by tests,
// and passed to an optional observer (the command line prints them for the demo).
class ActivityLog {
  public:
    struct Entry {
        std::string kind;
        nlohmann::json details;
    };

    void record(std::string kind, nlohmann::json details);
    std::vector<nlohmann::json> entries(std::string_view kind) const;
    void setObserver(std::function<void(const Entry&)> observer);

  private:
    mutable std::mutex mutex_;
    std::vector<Entry> entries_;
    std::function<void(const Entry&)> observer_;
};

}  // namespace ost::sample
