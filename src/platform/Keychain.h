#pragma once

#include <optional>
#include <string>

namespace ost {

// Generic-password items, each found by its service name and account.
class Keychain {
  public:
    virtual ~Keychain() = default;

    virtual std::optional<std::string> passwordForService(const std::string& service,
                                                          const std::string& account) const = 0;
    virtual bool setPassword(const std::string& password, const std::string& service,
                             const std::string& account) = 0;
    virtual bool deletePassword(const std::string& service, const std::string& account) = 0;
};

}  // namespace ost
