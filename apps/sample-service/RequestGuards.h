#pragma once

#include <httplib.h>

namespace ost::sample {

// Refusals made before a request reaches its route, for what no route takes: a head whose body could
// be framed two ways (400, and the connection ends), a compressed body, which would be unpacked past
// every size bound (415, and the connection ends, its body unread), and more than one byte range,
// which lets a short request ask for the same bytes many times over (416).
class RequestGuards {
  public:
    // True when the request was refused and `response` holds the answer.
    static bool refuse(const httplib::Request& request, httplib::Response& response);
};

}  // namespace ost::sample
