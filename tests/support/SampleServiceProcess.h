#pragma once

#include <sys/types.h>

#include <optional>
#include <string>

#include "platform/Date.h"

namespace ost::test {

// The sample service binary as a child process on a free loopback port, stopped when destroyed. Given
// a moment and a time zone, its clock starts there, so its "today" is the test's today; otherwise it
// keeps the machine's time.
class SampleServiceProcess {
  public:
    static constexpr const char* memberLogin = "liora.castellan";
    static constexpr const char* memberNumber = "200145877";
    static constexpr const char* memberPassword = "harbour-lights";
    static constexpr const char* guestFirstName = "Jonah";
    static constexpr const char* guestLastName = "Whitfield";
    static constexpr const char* guestConfirmationNumber = "44188520";

    SampleServiceProcess();
    SampleServiceProcess(const std::string& timeZoneId, Date now);
    ~SampleServiceProcess();
    SampleServiceProcess(const SampleServiceProcess&) = delete;
    SampleServiceProcess& operator=(const SampleServiceProcess&) = delete;

    bool started() const { return port_ > 0; }
    int port() const { return port_; }
    std::string root() const;  // "http://127.0.0.1:PORT"
    // Why it did not start, when it did not.
    const std::string& failure() const { return failure_; }

    // Ends the process now (a service that went away); the destructor does it otherwise.
    void stop();

  private:
    struct StartClock {
        std::string timeZoneId;
        Date now;
    };
    explicit SampleServiceProcess(const std::optional<StartClock>& clock);

    pid_t pid_ = -1;
    int output_ = -1;
    int port_ = 0;
    std::string failure_;
};

}  // namespace ost::test
