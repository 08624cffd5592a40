/*
 * Serves picture files from a folder and turns picture paths inside JSON answers into full
 * addresses. install adds the file route; rewriteAddresses works on a finished response, parsing
 * its body, walking it with rewrite and writing it back only if something changed. Both sides rely
 * on the "/media/" prefix, so the route pattern and mediaPrefix must stay in step.
 */
#include "MediaRoutes.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <iterator>
#include <memory>
#include <string_view>

#include "RouteSupport.h"

namespace ost::sample {

namespace {

constexpr std::string_view mediaPrefix = "/media/";
constexpr std::string_view pictureKeys[] = {"image", "property_image_url"};

bool isPictureKey(std::string_view key) {
    for (std::string_view pictureKey : pictureKeys) {
        if (key == pictureKey) {
            return true;
        }
    }
    return false;
}

// Walks the whole answer: pictures sit in stays, in properties and in their rooms.
bool rewrite(nlohmann::json& value, const std::string& base) {
    bool changed = false;
    if (value.is_object()) {
        for (auto& [key, member] : value.items()) {
            if (member.is_string() && isPictureKey(key)) {
                const auto& address = member.get_ref<const std::string&>();
                if (address.starts_with(mediaPrefix)) {
                    // The sum is a new string, complete before the assignment replaces the one
                    // that address refers to.
                    member = base + address;
                    changed = true;
                }
            } else {
                // The call stands before the || on purpose: the other way round, the first change
                // would short-circuit it and later members would stay unrewritten.
                changed = rewrite(member, base) || changed;
            }
        }
    } else if (value.is_array()) {
        for (auto& element : value) {
            changed = rewrite(element, base) || changed;
        }
    }
    return changed;
}

}  // namespace

void MediaRoutes::install(httplib::Server& server, std::filesystem::path folder) {
    // The route handler may be copied; its copies share this one immutable path, which lives as
    // long as any of them.
    auto root = std::make_shared<const std::filesystem::path>(std::move(folder));
    // The name's first character cannot be a hyphen, and up to 79 more may follow, so 80 at most.
    server.Get(R"(/media/(hotels|rooms)/([a-z0-9][a-z0-9-]{0,79})\.png)",
               [root](const httplib::Request& request, httplib::Response& response) {
                   std::filesystem::path file =
                       *root / request.matches[1].str() / (request.matches[2].str() + ".png");
                   std::ifstream in(file, std::ios::binary);
                   if (!in) {
                       RouteSupport::sendError(response, 404, "No such picture.");
                       return;
                   }
                   std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
                   response.set_header("Cache-Control", "public, max-age=86400");
                   response.set_content(std::move(bytes), "image/png");
               });
}

void MediaRoutes::rewriteAddresses(const httplib::Request& request, httplib::Response& response,
                                   const std::string& publicAddress) {
    // A plain text search, opening quote included, spares answers without a picture path the cost
    // of parsing. The content type must match exactly, with no parameters after it.
    if (response.get_header_value("Content-Type") != "application/json" ||
        response.body.find("\"/media/") == std::string::npos) {
        return;
    }
    // With exceptions turned off, a malformed body comes back as discarded and the answer is left
    // as it was.
    auto body = nlohmann::json::parse(response.body, nullptr, false);
    if (body.is_discarded() || !rewrite(body, baseFor(request, publicAddress))) {
        return;
    }
    // By default dump throws on text that is not valid UTF-8; replace substitutes the bad bytes,
    // so an answer still goes out.
    response.body = body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string MediaRoutes::baseFor(const httplib::Request& request, const std::string& publicAddress) {
    if (!publicAddress.empty()) {
        return publicAddress;
    }
    bool ipv6 = request.local_addr.find(':') != std::string::npos;
    return "http://" + (ipv6 ? "[" + request.local_addr + "]" : request.local_addr) + ":" +
           std::to_string(request.local_port);
}

}  // namespace ost::sample
