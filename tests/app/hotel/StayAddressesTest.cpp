/*
 * Checks how addresses are escaped and how a call address is built from a hotel's numbers. A whole
 * address keeps the characters that give it structure, while a single component has them escaped.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "hotel/OSTStayAddresses.h"

namespace ost {
namespace {

struct EscapeCase {
    const char* input;
    const char* expected;
};

// GoogleTest finds this by argument type, so it belongs in the namespace of EscapeCase.
void PrintTo(const EscapeCase& c, std::ostream* os) {
    *os << '"' << c.input << '"';
}

class StayAddressEscapeTest : public ::testing::TestWithParam<EscapeCase> {};

TEST_P(StayAddressEscapeTest, EscapesWhatAnAddressCannotHoldAndKeepsItsStructure) {
    EXPECT_EQ(OSTStayAddresses::percentEscapedAddress(GetParam().input), GetParam().expected);
}

// An existing escape such as %20 is not escaped twice, but a lone "%" becomes %25. Characters
// beyond ASCII are escaped byte by byte.
INSTANTIATE_TEST_SUITE_P(
    Addresses, StayAddressEscapeTest,
    ::testing::Values(EscapeCase{"https://h.example/a?b=c&d=e#f", "https://h.example/a?b=c&d=e#f"},
                      EscapeCase{"https://h.example/about us", "https://h.example/about%20us"},
                      EscapeCase{"https://h.example/caf\xC3\xA9", "https://h.example/caf%C3%A9"},
                      EscapeCase{"https://h.example/a%20b", "https://h.example/a%20b"},
                      EscapeCase{"https://h.example/100%", "https://h.example/100%25"},
                      EscapeCase{"https://h.example/\"<x>\"", "https://h.example/%22%3Cx%3E%22"},
                      EscapeCase{"", ""}));

TEST(StayAddressesTest, AComponentKeepsOnlyUnreservedCharactersAndThoseAskedFor) {
    EXPECT_EQ(OSTStayAddresses::percentEscapedComponent("a b&c=d/e?f"), "a%20b%26c%3Dd%2Fe%3Ff");
    EXPECT_EQ(OSTStayAddresses::percentEscapedComponent("A-z_0.9~"), "A-z_0.9~");
    // The second argument names extra characters to keep, here "+".
    EXPECT_EQ(OSTStayAddresses::percentEscapedComponent("+1 555", "+"), "+1%20555");
}

TEST(StayAddressesTest, AHotelWithoutATelephoneNumberGivesNoCallAddress) {
    OSTProperty hotel;
    EXPECT_EQ(OSTStayAddresses::callAddress(hotel), "");
    // The regional number serves until phoneNumber is set. Either is reduced to its digits behind
    // one "+".
    hotel.regionalPhoneNumber = "1-800-555-0142";
    EXPECT_EQ(OSTStayAddresses::callAddress(hotel), "telprompt://+18005550142");
    hotel.phoneNumber = "+44 (20) 7946-0018";
    EXPECT_EQ(OSTStayAddresses::callAddress(hotel), "telprompt://+442079460018");
}

}  // namespace
}  // namespace ost
