#pragma once

#include <chrono>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "ServiceClock.h"

namespace ost::sample {

// Slows down the guessing of credentials. Failed sign-ins are counted per guest (every login that
// names the same guest counts against that guest: a Veyra number, a user name, a name given with a
// confirmation number; a login that names no guest counts against itself) and per block of client
// addresses (ClientAddressGroup), so that neither another spelling of the guest nor a neighbouring
// address starts a fresh count. After a handful of failures within a window, further attempts are
// refused for a while, whatever the credentials, and every failure after that doubles the wait. A
// success clears the guest's count; the addresses' count only runs out with its window, so that one
// valid account cannot clear the way for guessing others. Time is the service's clock, so tests can
// move it on. Thread-safe.
class SignInThrottle {
  public:
    struct Rule {
        int freeFailures;                // failures allowed before the first wait
        std::chrono::seconds window;     // quiet time after which the failures are forgotten
        std::chrono::seconds firstWait;  // doubled at every further failure
        std::chrono::seconds longestWait;
    };

    static constexpr Rule perIdentity{5, std::chrono::minutes(15), std::chrono::minutes(1),
                                      std::chrono::hours(1)};
    static constexpr Rule perAddress{20, std::chrono::minutes(15), std::chrono::minutes(1),
                                     std::chrono::hours(1)};

    explicit SignInThrottle(const ServiceClock& clock) : clock_(clock) {}

    // Who an attempt is made for: the keys of every guest the login names (or of the login itself),
    // and the client's address as the connection gives it.
    struct Attempt {
        std::vector<std::string> identities;
        std::string address;
    };

    // How long the caller must still wait before an attempt counts; none when it may try now.
    std::optional<std::chrono::seconds> waitBefore(const Attempt& attempt);
    void recordFailure(const Attempt& attempt);
    void recordSuccess(const std::string& identity);

  private:
    struct Record {
        int failures = 0;
        ServiceClock::TimePoint quietSince{};  // the last failure, or the end of the wait it caused
        ServiceClock::TimePoint blockedUntil{};
    };
    using Records = std::map<std::string, Record, std::less<>>;

    static void fail(Records& records, const std::string& key, const Rule& rule, ServiceClock::TimePoint now);
    static std::optional<std::chrono::seconds> blocked(const Records& records, const std::string& key,
                                                       ServiceClock::TimePoint now);
    // Forgets the records whose window has run out, once there are many, so guesses at many names
    // cannot fill the memory.
    static void forgetQuiet(Records& records, const Rule& rule, ServiceClock::TimePoint now);

    const ServiceClock& clock_;
    std::mutex mutex_;
    Records identities_;
    Records addresses_;
};

}  // namespace ost::sample
