#pragma once

#include <string>

#include "ActivityLog.h"
#include "DeviceRegistry.h"
#include "RideEstimator.h"
#include "SampleStore.h"
#include "SessionRegistry.h"
#include "SignInThrottle.h"

namespace ost::sample {

// What the route handlers work on; owned by SampleServer, which outlives every request.
struct ServiceContext {
    SampleStore& store;
    SessionRegistry& sessions;
    ActivityLog& activity;
    const RideEstimator& rides;
    SignInThrottle& signIns;
    DeviceRegistry& devices;
    // "http://HOST:PORT", the base of the picture addresses in answers; empty when the service listens
    // on every address, and each answer then uses the address its request came in on. Set before
    // serving.
    const std::string& publicAddress;
};

}  // namespace ost::sample
