#include "StartupTrace.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace ost {

namespace {

bool enabled = false;
std::chrono::steady_clock::time_point started;

}  // namespace

void StartupTrace::begin() {
    enabled = std::getenv("OSTREL_STARTUP_TRACE") != nullptr;
    started = std::chrono::steady_clock::now();
}

void StartupTrace::mark(const char* milestone) {
    if (enabled) {
        auto elapsed = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started);
        std::fprintf(stderr, "startup: %7.1f ms  %s\n", elapsed.count(), milestone);
    }
}

}  // namespace ost
