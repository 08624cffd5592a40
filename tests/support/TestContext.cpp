#include "support/TestContext.h"

namespace ost::test {

TestContext::TestContext(const std::string& timeZoneId, const std::string& localeId, Date now) {
    auto clock = std::make_unique<SettableClock>(now);
    clock_ = clock.get();
    AppContextOptions options;
    options.dataDirectory = dataDirectory_.path();
    options.downloadsDirectory = dataDirectory_.path() / "Downloads";
    options.resourcesDirectory = OSTREL_SOURCE_RESOURCES_DIR;
    options.clock = std::move(clock);
    context_ = std::make_unique<AppContext>(std::move(options));
    context_->deviceSettings().setTimeZoneId(timeZoneId);
    context_->deviceSettings().setLocaleId(localeId);
}

// The context closes its files before the folder goes.
TestContext::~TestContext() {
    context_.reset();
}

void TestContext::drainQueues() {
    context_->mainQueue().drain();
    context_->backgroundQueue().waitUntilIdle();
    // Background work may have posted completions in the meantime.
    context_->mainQueue().drain();
}

}  // namespace ost::test
