#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/AppContext.h"
#include "platform/SettableClock.h"
#include "support/TemporaryFolder.h"

namespace ost::test {

// A fresh app context in a temporary data folder, with a pinned clock, time zone and locale.
// Each test that needs one owns one; the folder is removed afterwards.
class TestContext {
  public:
    explicit TestContext(const std::string& timeZoneId = "America/New_York",
                         const std::string& localeId = "en_US",
                         Date now = Date::fromSeconds(1425571200));  // 2015-03-05 16:00 UTC
    ~TestContext();

    AppContext& context() { return *context_; }
    SettableClock& clock() { return *clock_; }
    const std::filesystem::path& dataDirectory() const { return dataDirectory_.path(); }

    // The one settle step of every test: runs what waits on the main queue (the "did" lifecycle
    // calls, completions), lets the background queue finish its writes, then runs the main queue again.
    void drainQueues();

  private:
    TemporaryFolder dataDirectory_;
    SettableClock* clock_ = nullptr;
    std::unique_ptr<AppContext> context_;
};

}  // namespace ost::test
