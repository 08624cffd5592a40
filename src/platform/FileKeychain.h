#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <mutex>

#include "Keychain.h"

namespace ost {

// The keychain where no secret service runs: one JSON file readable by its owner only (mode 0600,
// in a 0700 folder), rewritten atomically on every change.
class FileKeychain final : public Keychain {
  public:
    explicit FileKeychain(std::filesystem::path file);

    std::optional<std::string> passwordForService(const std::string& service,
                                                  const std::string& account) const override;
    bool setPassword(const std::string& password, const std::string& service,
                     const std::string& account) override;
    bool deletePassword(const std::string& service, const std::string& account) override;

  private:
    bool writeLocked();

    mutable std::mutex mutex_;
    std::filesystem::path file_;
    nlohmann::json items_ = nlohmann::json::object();  // service -> account -> password
};

}  // namespace ost
