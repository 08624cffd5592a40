#pragma once

#include <httplib.h>

#include <filesystem>
#include <string>

namespace ost::sample {

// The demo's pictures (hotel facades, rooms) as PNG files under "/media/", and the addresses that
// point at them. The demo data names a picture by its path on this service ("/media/rooms/x.png");
// answers carry it as a full address on the host the client used, so a phone on the network and a
// test on loopback each get an address they can reach.
class MediaRoutes {
  public:
    // Serves "/media/hotels/NAME.png" and "/media/rooms/NAME.png" from the folder. Names are lower-case
    // letters, digits and hyphens only, so no request can reach outside the folder.
    static void install(httplib::Server& server, std::filesystem::path folder);

    // Rewrites, in a JSON answer, every "image" and "property_image_url" that starts with "/media/"
    // into a full address on the host the request was sent to. Runs before the answer is compressed.
    static void rewriteAddresses(const httplib::Request& request, httplib::Response& response);

    // The host part for the answer's addresses: the request's Host header when it is a plain
    // host[:port], otherwise the address and port the request came in on.
    static std::string hostFor(const httplib::Request& request);
};

}  // namespace ost::sample
