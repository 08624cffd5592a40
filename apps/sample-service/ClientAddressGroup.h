#pragma once

#include <string>

namespace ost::sample {

// The block of addresses one client is taken to hold, for counting what it does: the /24 of an IPv4
// address and the /64 of an IPv6 one (one network's hosts pick their own address within it freely).
// An IPv4 address written as IPv6 (::ffff:a.b.c.d) is the IPv4 one.
class ClientAddressGroup {
  public:
    // "203.0.113.0/24", "2001:db8:1:2::/64"; text that is no address stands for itself.
    static std::string of(const std::string& address);
};

}  // namespace ost::sample
