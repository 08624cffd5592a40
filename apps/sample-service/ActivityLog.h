#pragma once

#include <nlohmann/json.hpp>

#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace ost::sample {

// What guests asked for that has no further effect here: valet and luggage requests, beacon
// sightings, notification preferences and device registrations. The most recent entries are kept in
// memory, readable by tests, and each is passed to an optional observer (the command line prints them
// for the demo).
class ActivityLog {
  public:
    struct Entry {
        std::string kind;
        nlohmann::json details;
    };

    // How many entries are kept; older ones are dropped as new ones come.
    static constexpr std::size_t entriesKept = 1000;

    void record(std::string kind, nlohmann::json details);
    std::vector<nlohmann::json> entries(std::string_view kind) const;
    void setObserver(std::function<void(const Entry&)> observer);

  private:
    mutable std::mutex mutex_;
    std::deque<Entry> entries_;
    std::function<void(const Entry&)> observer_;
};

}  // namespace ost::sample
