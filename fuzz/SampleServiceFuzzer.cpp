// Feeds arbitrary bytes to the sample service as one HTTP request (request line, headers, body) and
// runs them through its parsing and routes, with the demo data loaded and fault injection on. No
// socket is opened. Nothing here may crash or trip a sanitizer, whatever the input.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string_view>

#include "DemoDataLoader.h"
#include "SampleServer.h"
#include "ServiceClock.h"

namespace {

std::unique_ptr<ost::sample::ServiceClock> serviceClock;
std::unique_ptr<ost::sample::SampleServer> sampleServer;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    serviceClock = std::make_unique<ost::sample::ServiceClock>();
    auto data = ost::sample::DemoDataLoader::fromFile(OSTREL_SAMPLE_SOURCE_DATA, serviceClock->now());
    sampleServer = std::make_unique<ost::sample::SampleServer>(*serviceClock, std::move(data));
    sampleServer->serveMedia(std::filesystem::path(OSTREL_SAMPLE_SOURCE_DATA).parent_path() / "media");
    sampleServer->enableFaultInjection();
    sampleServer->faultInjector().setDelaysHonoured(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    // Faults set by one input do not carry over to the next, so a crash replays from its input alone.
    sampleServer->faultInjector().setFaults({});
    std::string_view request(reinterpret_cast<const char*>(bytes), size);
    (void)sampleServer->serveRequestBytes(request);
    return 0;
}
