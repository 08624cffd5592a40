#pragma once

#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "UrlOpener.h"

namespace ost {

// Records the addresses handed to the operating system, so front ends can show them and tests can
// check them. Which schemes count as openable is configurable (all of the app's by default).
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
    static std::string schemeOf(const std::string& url);

    mutable std::mutex mutex_;
    std::set<std::string> openableSchemes_;
    std::vector<std::string> opened_;
};

}  // namespace ost
