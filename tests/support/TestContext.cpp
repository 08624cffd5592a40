#include "support/TestContext.h"

#include <unistd.h>

#include <atomic>

namespace ost::test {

namespace fs = std::filesystem;

namespace {
fs::path makeDataDirectory() {
    static std::atomic<int> counter{0};
    fs::path directory = fs::temp_directory_path() /
                         ("ostrel-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    fs::remove_all(directory);
    fs::create_directories(directory);
    return directory;
}
}  // namespace

TestContext::TestContext(const std::string& timeZoneId, const std::string& localeId, Date now)
    : dataDirectory_(makeDataDirectory()) {
    auto clock = std::make_unique<SettableClock>(now);
    clock_ = clock.get();
    AppContextOptions options;
    options.dataDirectory = dataDirectory_;
    options.resourcesDirectory = OSTREL_SOURCE_RESOURCES_DIR;
    options.clock = std::move(clock);
    context_ = std::make_unique<AppContext>(std::move(options));
    context_->deviceSettings().setTimeZoneId(timeZoneId);
    context_->deviceSettings().setLocaleId(localeId);
}

TestContext::~TestContext() {
    context_.reset();
    std::error_code error;
    fs::remove_all(dataDirectory_, error);
}

void TestContext::drainQueues() {
    context_->mainQueue().drain();
    context_->backgroundQueue().waitUntilIdle();
    context_->mainQueue().drain();
}

}  // namespace ost::test
