#include "ClientAddressGroup.h"

#include <arpa/inet.h>
#include <netinet/in.h>

#include <cstring>

namespace ost::sample {

namespace {

std::string v4Group(in_addr address) {
    auto* bytes = reinterpret_cast<unsigned char*>(&address.s_addr);
    bytes[3] = 0;
    char text[INET_ADDRSTRLEN] = {};
    inet_ntop(AF_INET, &address, text, sizeof(text));
    return std::string(text) + "/24";
}

}  // namespace

std::string ClientAddressGroup::of(const std::string& address) {
    in_addr v4{};
    if (inet_pton(AF_INET, address.c_str(), &v4) == 1) {
        return v4Group(v4);
    }
    // httplib may give an IPv6 address in brackets, or with a zone after "%".
    std::string bare = address;
    if (bare.size() > 2 && bare.front() == '[' && bare.back() == ']') {
        bare = bare.substr(1, bare.size() - 2);
    }
    bare = bare.substr(0, bare.find('%'));
    in6_addr v6{};
    if (inet_pton(AF_INET6, bare.c_str(), &v6) != 1) {
        return address;
    }
    if (IN6_IS_ADDR_V4MAPPED(&v6)) {
        std::memcpy(&v4.s_addr, v6.s6_addr + 12, 4);
        return v4Group(v4);
    }
    std::memset(v6.s6_addr + 8, 0, 8);
    char text[INET6_ADDRSTRLEN] = {};
    inet_ntop(AF_INET6, &v6, text, sizeof(text));
    return std::string(text) + "/64";
}

}  // namespace ost::sample
