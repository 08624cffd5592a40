/*
 * Checks the picture addresses the service puts in its answers and the media route that serves
 * them. Answers are searched recursively for addresses, which are then compared with the service's
 * own base address or fetched. The remaining tests cover paths that must not be served, how the
 * base address is chosen, byte ranges, and compressed answers. Each test starts its own service,
 * so the port differs and is read from the harness.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MediaRoutes.h"
#include "SampleServiceHarness.h"

namespace ost::sample::test {

namespace {

// Every picture address in the answer, wherever it sits.
void collectPictures(const nlohmann::json& value, std::vector<std::string>& found) {
    if (value.is_object()) {
        for (const auto& [key, member] : value.items()) {
            // A picture key whose value is not a string falls through to the recursion: null adds
            // nothing, and an object or array is searched further.
            if ((key == "image" || key == "property_image_url") && member.is_string()) {
                found.push_back(member.get<std::string>());
            } else {
                collectPictures(member, found);
            }
        }
    } else if (value.is_array()) {
        for (const auto& element : value) {
            collectPictures(element, found);
        }
    }
}

}  // namespace

TEST(MediaTest, AnswersPointAtPicturesThisServiceServes) {
    SampleServiceHarness service;
    auto answer = service.get("/v1/reservations", service.signInMember());
    ASSERT_EQ(answer.status, 200);
    std::vector<std::string> pictures;
    collectPictures(answer.body, pictures);
    // Without this an answer that held no pictures would pass, because the loop below would check
    // nothing.
    ASSERT_FALSE(pictures.empty()) << answer.body.dump().substr(0, 400);

    const std::string base = "http://127.0.0.1:" + std::to_string(service.port()) + "/media/";
    httplib::Client client("127.0.0.1", service.port());
    for (const auto& address : pictures) {
        SCOPED_TRACE(address);
        // `rfind` with position 0 can match only at the start, so this is a prefix test. The
        // substring taken next depends on it.
        ASSERT_EQ(address.rfind(base, 0), 0u);
        // Cuts off scheme, host and port but keeps "/media/". With port 8080 the base is 28
        // characters long and "/media/" is 7, so the path starts at 21.
        auto picture = client.Get(address.substr(base.size() - std::string("/media/").size()));
        ASSERT_TRUE(picture);
        EXPECT_EQ(picture->status, 200);
        EXPECT_EQ(picture->get_header_value("Content-Type"), "image/png");
        // The first eight bytes are the PNG signature, which shows that the body is a picture and
        // not just labelled as one.
        EXPECT_EQ(picture->body.substr(0, 8), std::string("\x89PNG\r\n\x1a\n"));
    }
}

TEST(MediaTest, OnlyPicturesInTheMediaFolderAreServed) {
    SampleServiceHarness service;
    httplib::Client client("127.0.0.1", service.port());
    // The paths cover a name that does not exist, parent steps written plainly and
    // percent-encoded, a folder that is not served, a name in the wrong letter case, and a file
    // that is not a picture. Each has to give the same 404.
    for (const char* path :
         {"/media/rooms/no-such-room.png", "/media/../demo.json", "/media/rooms/..%2Fdemo.json",
          "/media/rooms/%2e%2e%2f%2e%2e%2fdemo.png", "/media/other/harbourline-suite.png",
          "/media/rooms/Harbourline-Suite.png", "/media/demo.json"}) {
        SCOPED_TRACE(path);
        auto answer = client.Get(path);
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->status, 404);
        EXPECT_NE(answer->get_header_value("Content-Type"), "image/png");
    }
}

// The first half calls baseFor directly with a hand-made request. A configured public address is
// returned as it stands; otherwise the base comes from the local address and port of the
// connection. The Host header is set by the client, so it must not influence addresses that the
// service hands out.
TEST(MediaTest, AddressesUseThePublicAddressOrTheAddressTheRequestCameInNeverItsHost) {
    httplib::Request request;
    request.local_addr = "127.0.0.1";
    request.local_port = 9;
    request.headers.emplace("Host", "evil.example");
    EXPECT_EQ(MediaRoutes::baseFor(request, ""), "http://127.0.0.1:9");
    EXPECT_EQ(MediaRoutes::baseFor(request, "http://hotel-lan.example:8080"),
              "http://hotel-lan.example:8080");
    request.local_addr = "::1";
    // An IPv6 address needs brackets in a URL, since its colons would otherwise run into the port
    // separator.
    EXPECT_EQ(MediaRoutes::baseFor(request, ""), "http://[::1]:9");

    // Through a running service, whatever Host the request names.
    SampleServiceHarness service;
    auto session = service.signInMember();
    httplib::Client client("127.0.0.1", service.port());
    // The last host has the right address but the wrong port, so a port copied from the header
    // would be noticed as well.
    for (const char* host : {"evil.example", "evil.example:80", "127.0.0.1:1"}) {
        auto answer = client.Get("/v1/reservations", {{"Authorization", session}, {"Host", host}});
        ASSERT_TRUE(answer);
        std::vector<std::string> pictures;
        collectPictures(nlohmann::json::parse(answer->body), pictures);
        ASSERT_FALSE(pictures.empty());
        for (const auto& address : pictures) {
            EXPECT_EQ(address.rfind("http://127.0.0.1:" + std::to_string(service.port()) + "/media/", 0), 0u)
                << host << " gave " << address;
        }
    }
}

TEST(MediaTest, OneByteRangeIsServedAndSeveralAreRefused) {
    SampleServiceHarness service;
    httplib::Client client("127.0.0.1", service.port());
    const std::string picture = "/media/hotels/harbourline-grand.png";
    auto whole = client.Get(picture);
    ASSERT_TRUE(whole);
    struct Case {
        std::string range;
        int status;
        std::string body;
    };
    // Range ends are inclusive, so 0-7 is eight bytes and matches substr(0, 8), and 8- is
    // everything after them. More than one range gets 416 whether the ranges are disjoint or
    // overlap. `body` is compared only for 206.
    for (const auto& [range, status, body] : std::vector<Case>{
             {"bytes=0-7", 206, whole->body.substr(0, 8)},
             {"bytes=8-", 206, whole->body.substr(8)},
             {"bytes=0-7,16-23", 416, ""},
             {"bytes=0-,0-,0-,0-", 416, ""},
         }) {
        SCOPED_TRACE(range);
        auto answer = client.Get(picture, {{"Range", range}});
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->status, status);
        if (status == 206) {
            EXPECT_EQ(answer->body, body);
        } else {
            // A refusal carries a JSON body that repeats the status, not picture bytes.
            EXPECT_EQ(nlohmann::json::parse(answer->body)["status"], status);
        }
    }
}

// The answer is compressed after the handler: the addresses must be full in what the client unpacks.
TEST(MediaTest, CompressedAnswersCarryFullAddressesToo) {
    SampleServiceHarness service;
    auto session = service.signInMember();
    httplib::Client client("127.0.0.1", service.port());
    // The client unpacks the body before returning it, so the searches below see plain JSON.
    client.set_decompress(true);
    httplib::Headers headers{{"Authorization", session}, {"Accept-Encoding", "gzip, deflate, br"}};
    auto answer = client.Get("/v1/reservations", headers);
    ASSERT_TRUE(answer);
    ASSERT_EQ(answer->status, 200);
    // The opening quote matters: a full address also contains /media/, but only a relative one has
    // it directly at the start of the string.
    EXPECT_EQ(answer->body.find("\"/media/"), std::string::npos);
    EXPECT_NE(answer->body.find("\"http://127.0.0.1:" + std::to_string(service.port()) + "/media/"),
              std::string::npos);
}

}  // namespace ost::sample::test
