// The one place that decides which addresses the app may follow, hand to the system, fetch or draw.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/AddressRules.h"

namespace ost {
namespace {

using Use = AddressRules::Use;

TEST(AddressRules, SchemeAndOrigin) {
    struct Case {
        const char* address;
        const char* scheme;
        const char* origin;
    };
    const Case cases[] = {
        {"https://Hotel.Example.com/v1/session", "https", "https://hotel.example.com"},
        {"http://127.0.0.1:8080/v1?x=1", "http", "http://127.0.0.1:8080"},
        {"https://hotel.example.com:8443#top", "https", "https://hotel.example.com:8443"},
        {"HTTP://[::1]:9/", "http", "http://[::1]:9"},
        {"http://hotel.example.com:80/a", "http", "http://hotel.example.com"},
        {"https://hotel.example.com:443", "https", "https://hotel.example.com"},
        {"http://a.example\\@b.example/", "http", "http://a.example"},
        {"MAILTO:front@hotel.example", "mailto", ""},
        {"http://:80/x", "http", ""},
        {"https://", "https", ""},
        {"/relative/path", "", ""},
        {"page.html#a:b", "", ""},
        {"jav%61script:x", "", ""},
        {"1http://x", "", ""},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AddressRules::schemeOf(c.address), c.scheme) << c.address;
        EXPECT_EQ(AddressRules::originOf(c.address), c.origin) << c.address;
    }
}

TEST(AddressRules, EachUseHasItsSchemes) {
    struct Case {
        Use use;
        const char* address;
        bool permitted;
    };
    const Case cases[] = {
        {Use::pageLink, "https://ostrel.example/", true},
        {Use::pageLink, "tel:+15550100", true},
        {Use::pageLink, "filename:taxi", true},
        {Use::pageLink, "maps-and-directions:", true},
        {Use::pageLink, "taxi.html", true},
        {Use::pageLink, "javascript:alert(1)", false},
        {Use::pageLink, "file:///etc/passwd", false},
        {Use::pageLink, "data:text/html,x", false},
        {Use::pageLink, "uber://", false},
        {Use::systemOpen, "https://ostrel.example/", true},
        {Use::systemOpen, "sms:+15550100", true},
        {Use::systemOpen, "app-settings:", true},
        {Use::systemOpen, "uber://?action=setPickup", true},
        {Use::systemOpen, "filename:taxi", false},
        {Use::systemOpen, "file:///etc/passwd", false},
        {Use::systemOpen, "taxi.html", false},
        {Use::transfer, "https://hotel.example/v1", true},
        {Use::transfer, "http://127.0.0.1:8080/v1", true},
        {Use::transfer, "ftp://hotel.example/", false},
        {Use::transfer, "file:///etc/passwd", false},
        {Use::transfer, "https:hotel.example", false},
        {Use::transfer, "/v1/session", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AddressRules::permitted(c.use, c.address).has_value(), c.permitted)
            << static_cast<int>(c.use) << " " << c.address;
    }
}

TEST(AddressRules, PicturesComeFromTheServiceOrFromTheApp) {
    const std::string service = "http://127.0.0.1:8080";
    struct Case {
        const char* address;
        bool permitted;
    };
    const Case cases[] = {
        {"http://127.0.0.1:8080/media/rooms/suite.png", true},
        {"HTTP://127.0.0.1:8080/media/rooms/suite.png", true},
        {"http://127.0.0.1:8081/media/rooms/suite.png", false},
        {"http://127.0.0.2:8080/pixel.png", false},
        {"https://127.0.0.1:8080/media/rooms/suite.png", false},
        {"http://127.0.0.1:8080@evil.example/pixel.png", false},
        {"http://user@127.0.0.1:8080/pixel.png", false},
        {"qrc:/Ostrel/images/close.png", true},
        {"image://ostrel/CloseButton", true},
        {"file:///opt/ostrel/resources/images/x.png", true},
        {"data:image/png;base64,AAAA", false},
        {"ftp://127.0.0.1:8080/x.png", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AddressRules::permitted(Use::picture, c.address, service).has_value(), c.permitted)
            << c.address;
    }
    EXPECT_FALSE(AddressRules::permitted(Use::picture, "http://127.0.0.1:8080/x.png", "").has_value())
        << "no service, no remote pictures";
}

TEST(AddressRules, MailKeepsOnlyItsSubjectAndBody) {
    struct Case {
        const char* address;
        const char* kept;
    };
    const Case cases[] = {
        {"mailto:front@hotel.example", "mailto:front@hotel.example"},
        {"mailto:front@hotel.example?subject=Late&body=Hi",
         "mailto:front@hotel.example?subject=Late&body=Hi"},
        {"mailto:front@hotel.example?attach=/etc/passwd", "mailto:front@hotel.example"},
        {"mailto:front@hotel.example?attach=/etc/passwd&subject=Hi", "mailto:front@hotel.example?subject=Hi"},
        {"mailto:a@hotel.example?cc=b@x.example&bcc=c@x.example&BODY=x", "mailto:a@hotel.example?BODY=x"},
        {"mailto:a@hotel.example?%61ttach=/etc/passwd&%73ubject=x", "mailto:a@hotel.example?%73ubject=x"},
        {"mailto:a@hotel.example?to=b@x.example", "mailto:a@hotel.example"},
        {"mailto:a@hotel.example?subject=x#frag", "mailto:a@hotel.example?subject=x"},
    };
    for (const Case& c : cases) {
        for (Use use : {Use::pageLink, Use::systemOpen}) {
            EXPECT_EQ(AddressRules::permitted(use, c.address), std::optional<std::string>(c.kept))
                << c.address;
        }
    }
}

}  // namespace
}  // namespace ost
