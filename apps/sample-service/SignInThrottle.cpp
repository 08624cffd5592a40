#include "SignInThrottle.h"

#include <algorithm>

#include "ClientAddressGroup.h"

namespace ost::sample {

namespace {

constexpr std::size_t recordsKeptWithoutSweeping = 4096;
constexpr std::size_t mostRecords = 65536;

}  // namespace

std::optional<std::chrono::seconds> SignInThrottle::blocked(const Records& records, const std::string& key,
                                                            ServiceClock::TimePoint now) {
    auto found = records.find(key);
    if (found == records.end() || found->second.blockedUntil <= now) {
        return std::nullopt;
    }
    // Whole seconds, rounded up, so that a client waiting exactly that long is let through.
    auto left = found->second.blockedUntil - now;
    auto seconds = std::chrono::ceil<std::chrono::seconds>(left);
    return std::max(seconds, std::chrono::seconds(1));
}

std::optional<std::chrono::seconds> SignInThrottle::waitBefore(const Attempt& attempt) {
    std::lock_guard lock(mutex_);
    auto now = clock_.now();
    auto wait = blocked(addresses_, ClientAddressGroup::of(attempt.address), now);
    for (const auto& identity : attempt.identities) {
        auto byIdentity = blocked(identities_, identity, now);
        if (byIdentity && (!wait || *byIdentity > *wait)) {
            wait = byIdentity;
        }
    }
    return wait;
}

void SignInThrottle::fail(Records& records, const std::string& key, const Rule& rule,
                          ServiceClock::TimePoint now) {
    // Sweeping comes before records[key], so the reference taken next cannot be erased while it is
    // in use.
    forgetQuiet(records, rule, now);
    auto& record = records[key];
    // During a wait quietSince lies in the future, so the difference is negative and the count is
    // kept.
    if (now - record.quietSince > rule.window) {
        record.failures = 0;
    }
    ++record.failures;
    record.quietSince = now;
    if (record.failures < rule.freeFailures) {
        return;
    }
    // Under perIdentity the fifth failure brings 1 minute, the sixth 2, and the eleventh 64, cut
    // to the longest wait of 60. Capping the doublings at 16 keeps the shift in range however many
    // failures follow.
    int doublings = std::min(record.failures - rule.freeFailures, 16);
    auto wait = std::min<std::chrono::seconds>(rule.firstWait * (1L << doublings), rule.longestWait);
    record.blockedUntil = now + wait;
    record.quietSince = record.blockedUntil;
}

void SignInThrottle::recordFailure(const Attempt& attempt) {
    std::lock_guard lock(mutex_);
    auto now = clock_.now();
    for (const auto& identity : attempt.identities) {
        fail(identities_, identity, perIdentity, now);
    }
    fail(addresses_, ClientAddressGroup::of(attempt.address), perAddress, now);
}

void SignInThrottle::recordSuccess(const std::string& identity) {
    std::lock_guard lock(mutex_);
    identities_.erase(identity);
}

void SignInThrottle::forgetQuiet(Records& records, const Rule& rule, ServiceClock::TimePoint now) {
    if (records.size() < recordsKeptWithoutSweeping) {
        return;
    }
    std::erase_if(records, [&](const auto& entry) { return now - entry.second.quietSince > rule.window; });
    if (records.size() >= mostRecords) {
        // Guessing from very many places at once: keep only the waits already imposed.
        std::erase_if(records, [&](const auto& entry) { return entry.second.blockedUntil <= now; });
    }
}

}  // namespace ost::sample
