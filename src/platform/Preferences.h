#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <mutex>
#include <optional>
#include <string>

namespace ost {

// The per-user preferences store: typed values under text keys, kept in one JSON file that is
// rewritten atomically after every change (mode 0600: it holds the guest's valet ticket numbers). A
// change that leaves the values as they were does not touch the disk.
class Preferences {
  public:
    explicit Preferences(std::filesystem::path file);

    std::optional<nlohmann::json> objectForKey(const std::string& key) const;
    void setObject(const std::string& key, nlohmann::json value);
    void removeObject(const std::string& key);
    void removeAll();

    bool boolForKey(const std::string& key) const;  // false when absent or not a boolean
    std::optional<std::string> stringForKey(const std::string& key) const;
    std::optional<double> doubleForKey(const std::string& key) const;

    // Changes are written as they happen, so this only retries a write that failed; true when the
    // file holds the values.
    bool synchronize();

    const std::filesystem::path& file() const { return file_; }

  private:
    bool writeLocked();

    mutable std::mutex mutex_;
    std::filesystem::path file_;
    nlohmann::json values_ = nlohmann::json::object();
    bool unsaved_ = false;  // the last write failed
};

}  // namespace ost
