#pragma once

#include "ActivityLog.h"
#include "RideEstimator.h"
#include "SampleStore.h"
#include "SessionRegistry.h"

namespace ost::sample {

// What the route handlers work on; owned by SampleServer, which outlives every request.
struct ServiceContext {
    SampleStore& store;
    SessionRegistry& sessions;
    ActivityLog& activity;
    const RideEstimator& rides;
};

}  // namespace ost::sample
