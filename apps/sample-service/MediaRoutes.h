#pragma once

#include <httplib.h>

#include <filesystem>
#include <string>

namespace ost::sample {

// The demo's pictures (hotel facades, rooms) as PNG files under "/media/", and the addresses that
// point at them. The demo data names a picture by its path on this service ("/media/rooms/x.png");
// answers carry it as a full address on the service's public address, which the command line sets,
// never on the Host a request names: a forged Host would otherwise send the app's picture requests
// elsewhere.
class MediaRoutes {
  public:
    // Serves "/media/hotels/NAME.png" and "/media/rooms/NAME.png" from the folder. Names are lower-case
    // letters, digits and hyphens only, so no request can reach outside the folder.
    static void install(httplib::Server& server, std::filesystem::path folder);

    // Rewrites, in a JSON answer, every "image" and "property_image_url" that starts with "/media/"
    // into a full address on `publicAddress` ("http://HOST:PORT"). Runs before the answer is compressed.
    static void rewriteAddresses(const httplib::Request& request, httplib::Response& response,
                                 const std::string& publicAddress);

    // The base of the answer's addresses: the public address, or when there is none (the service
    // listens on every address) the address and port the request came in on.
    static std::string baseFor(const httplib::Request& request, const std::string& publicAddress);
};

}  // namespace ost::sample
