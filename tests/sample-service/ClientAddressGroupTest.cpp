#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ClientAddressGroup.h"

namespace ost::sample::test {

TEST(ClientAddressGroupTest, AnAddressBelongsToItsSlash24OrSlash64) {
    struct Case {
        std::string address;
        std::string group;
    };
    const std::vector<Case> cases{
        {"203.0.113.77", "203.0.113.0/24"},
        {"203.0.113.0", "203.0.113.0/24"},
        {"127.0.0.1", "127.0.0.0/24"},
        {"127.0.1.1", "127.0.1.0/24"},
        {"2001:db8:1:2:aaaa:bbbb:cccc:dddd", "2001:db8:1:2::/64"},
        {"2001:db8:1:3::1", "2001:db8:1:3::/64"},
        {"::1", "::/64"},
        {"[2001:db8::7]", "2001:db8::/64"},
        {"fe80::1%eth0", "fe80::/64"},
        // An IPv4 client on a dual-stack socket is the IPv4 address.
        {"::ffff:198.51.100.9", "198.51.100.0/24"},
        // What is no address in full stands for itself, not for some block it might be read as.
        {"127.1", "127.1"},
        {"", ""},
        {"not an address", "not an address"},
    };
    for (const auto& check : cases) {
        EXPECT_EQ(ClientAddressGroup::of(check.address), check.group) << check.address;
    }
}

}  // namespace ost::sample::test
