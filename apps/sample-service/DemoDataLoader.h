#pragma once

#include <nlohmann/json.hpp>

#include <chrono>
#include <filesystem>

#include "DemoData.h"

namespace ost::sample {

// Reads the data file: checks every object's keys against the records it stands for, checks that
// references (guests, hotels, rooms, items, attributes) resolve, and turns day offsets and times of
// day into dates relative to "now". Throws std::runtime_error naming the faulty entry.
class DemoDataLoader {
  public:
    using TimePoint = std::chrono::system_clock::time_point;

    static DemoData fromFile(const std::filesystem::path& path, TimePoint now);
    static DemoData fromJson(const nlohmann::json& document, TimePoint now);
};

}  // namespace ost::sample
