#pragma once

#include <httplib.h>

#include <optional>
#include <string>

namespace ost::sample {

// Whether a request's head says unambiguously where its body ends. A head that could be read two ways
// (a length beside a transfer coding, two lengths that differ, a coding other than chunked) lets a
// proxy in front and this service disagree on where the next request starts, so that bytes one of
// them took as body the other serves as a request of its own. Such a request is refused before its
// body is read, and its connection ends with the answer (RFC 9112, sections 6.1 and 6.3).
class MessageFraming {
  public:
    // Why the request's framing is refused, or none when it is sound.
    static std::optional<std::string> faultOf(const httplib::Request& request);
};

}  // namespace ost::sample
