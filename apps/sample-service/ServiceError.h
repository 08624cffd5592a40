#pragma once

#include <stdexcept>
#include <string>

namespace ost::sample {

// A refusal that the route layer turns into an HTTP status and a JSON error body.
class ServiceError : public std::runtime_error {
  public:
    ServiceError(int status, const std::string& message) : std::runtime_error(message), status_(status) {}

    int status() const { return status_; }

  private:
    int status_;
};

}  // namespace ost::sample
