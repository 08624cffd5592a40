#include "AddressRules.h"

#include <algorithm>
#include <cctype>
#include <initializer_list>
#include <utility>

namespace ost {

namespace {

bool among(std::string_view scheme, std::initializer_list<std::string_view> schemes) {
    return std::find(schemes.begin(), schemes.end(), scheme) != schemes.end();
}

std::string lowercase(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

// A query field's name, decoded enough to compare: "%73ubject" is "subject" to a mail program.
std::string fieldName(std::string_view field) {
    std::string name;
    for (std::size_t i = 0; i < field.size(); ++i) {
        if (field[i] == '%' && i + 2 < field.size() &&
            std::isxdigit(static_cast<unsigned char>(field[i + 1])) &&
            std::isxdigit(static_cast<unsigned char>(field[i + 2]))) {
            name += static_cast<char>(std::stoi(std::string(field.substr(i + 1, 2)), nullptr, 16));
            i += 2;
        } else {
            name += field[i];
        }
    }
    return lowercase(name);
}

// mailto:to?subject=..&body=..: every other field goes, the recipients before the '?' stay.
std::string mailtoWithSubjectAndBody(std::string_view address) {
    auto question = address.find('?');
    if (question == std::string_view::npos) {
        return std::string(address);
    }
    std::string kept(address.substr(0, question));
    std::string_view query = address.substr(question + 1);
    query = query.substr(0, query.find('#'));
    char separator = '?';
    while (!query.empty()) {
        auto amp = query.find('&');
        std::string_view field = query.substr(0, amp);
        std::string name = fieldName(field.substr(0, field.find('=')));
        if (name == "subject" || name == "body") {
            kept += separator;
            kept += field;
            separator = '&';
        }
        query = amp == std::string_view::npos ? std::string_view() : query.substr(amp + 1);
    }
    return kept;
}

}  // namespace

std::string AddressRules::schemeOf(std::string_view address) {
    auto colon = address.find(':');
    if (colon == std::string_view::npos || colon == 0 ||
        std::isalpha(static_cast<unsigned char>(address[0])) == 0) {
        return {};
    }
    std::string_view scheme = address.substr(0, colon);
    bool valid = std::all_of(scheme.begin(), scheme.end(), [](unsigned char c) {
        return std::isalnum(c) != 0 || c == '+' || c == '-' || c == '.';
    });
    return valid ? lowercase(scheme) : std::string();
}

std::string AddressRules::originOf(std::string_view address) {
    std::string scheme = schemeOf(address);
    if (scheme.empty() || address.substr(scheme.size(), 3) != "://") {
        return {};
    }
    std::string_view rest = address.substr(scheme.size() + 3);
    std::string authority = lowercase(rest.substr(0, rest.find_first_of("/?#\\")));
    // The default port, after a host that is a name, an IPv4 address or a bracketed IPv6 address.
    std::size_t colon = authority.rfind(':');
    std::string_view host = std::string_view(authority).substr(0, colon);
    bool plainHost =
        host.find(':') == std::string_view::npos || (host.starts_with('[') && host.ends_with(']'));
    std::string_view port = colon == std::string::npos ? "" : std::string_view(authority).substr(colon);
    if (plainHost && ((scheme == "http" && port == ":80") || (scheme == "https" && port == ":443"))) {
        authority.resize(colon);
    }
    // No host, no origin ("http://:80").
    if (authority.empty() || authority.front() == ':' || authority.front() == '@') {
        return {};
    }
    return scheme + "://" + authority;
}

std::optional<std::string> AddressRules::permitted(Use use, std::string_view address,
                                                   std::string_view serviceRoot) {
    std::string scheme = schemeOf(address);
    bool allowed = false;
    switch (use) {
        case Use::pageLink:
            allowed = scheme.empty() || among(scheme, {"http", "https", "mailto", "tel", "telprompt",
                                                       "filename", "maps-and-directions"});
            break;
        case Use::systemOpen:
            allowed = among(scheme, {"http", "https", "mailto", "tel", "telprompt", "sms", "maps",
                                     "app-settings", "uber"});
            break;
        case Use::transfer:
            allowed = among(scheme, {"http", "https"}) && !originOf(address).empty();
            break;
        case Use::picture: {
            std::string origin = originOf(address);
            bool onService = among(scheme, {"http", "https"}) && !origin.empty() &&
                             origin.find('@') == std::string::npos && origin == originOf(serviceRoot);
            allowed = onService || among(scheme, {"qrc", "file", "image"});
            break;
        }
    }
    if (!allowed) {
        return std::nullopt;
    }
    return scheme == "mailto" ? mailtoWithSubjectAndBody(address) : std::string(address);
}

}  // namespace ost
