#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace ost::sample::test {

// The service binary as a child process, its standard output on a pipe and its standard error
// discarded. Killed when destroyed.
class ChildService {
  public:
    explicit ChildService(std::vector<std::string> arguments);
    ~ChildService();
    ChildService(const ChildService&) = delete;
    ChildService& operator=(const ChildService&) = delete;

    // The first line on standard output, waiting up to ten seconds for it.
    std::string firstLine();
    // The port of the "Listening on ADDRESS:PORT" line, or -1.
    int listeningPort();
    // The exit status, or -1 if the process did not end within ten seconds.
    int exitStatus();
    void terminate();
    // The process's resident memory (VmRSS of /proc/PID/status) in KiB, or -1.
    long residentKiB() const;

  private:
    pid_t pid_ = -1;
    int out_ = -1;
};

}  // namespace ost::sample::test
