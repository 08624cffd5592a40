#pragma once

#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "UrlOpener.h"

namespace ost {

// Records the addresses handed to the operating system, so front ends can show them and tests can
// check them, in the form the address rules let them go (AddressRules). Which of the allowed schemes
// the device has a handler for is configurable (all of them by default).
class RecordingUrlOpener final : public UrlOpener {
  public:
    RecordingUrlOpener();

    bool canOpenURL(const std::string& url) const override;
    bool openURL(const std::string& url) override;

    void setOpenableSchemes(std::set<std::string> schemes);
    // The latest kOpenedURLsKept addresses, oldest first: a long session keeps a bounded record.
    static constexpr std::size_t kOpenedURLsKept = 32;
    std::vector<std::string> openedURLs() const;
    void clear();

  private:
    std::optional<std::string> openable(const std::string& url) const;

    mutable std::mutex mutex_;
    std::optional<std::set<std::string>> openableSchemes_;  // none: every scheme the rules allow
    std::vector<std::string> opened_;
};

}  // namespace ost
