// Feeds arbitrary bytes to the redirect and origin rules: a redirect from one address to another with
// any status and any request, and the address rules for each use. Checks on every input that a
// redirect followed never leaves https, never takes a body or credentials to another origin, never
// goes past the redirect bound and only goes to an address the HTTP client may fetch; that an
// origin is stable and plain; that a picture allowed from the network is on the service's origin;
// and that a mail address handed on keeps no field but its subject and body. Any failure aborts.

#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/AddressRules.h"
#include "service/HTTPTransferRules.h"

namespace {

using ost::AddressRules;

[[noreturn]] void fail() {
    std::abort();
}

void check(bool holds) {
    if (!holds) {
        fail();
    }
}

void checkOrigin(const std::string& address) {
    std::string origin = AddressRules::originOf(address);
    if (origin.empty()) {
        return;
    }
    check(AddressRules::originOf(origin) == origin);
    std::string_view authority = std::string_view(origin).substr(origin.find("://") + 3);
    check(!authority.empty() && authority.find_first_of("/?#\\") == std::string_view::npos);
    for (char c : origin) {
        check(std::tolower(static_cast<unsigned char>(c)) == static_cast<unsigned char>(c));
    }
}

void checkMail(const std::string& address) {
    for (AddressRules::Use use : {AddressRules::Use::pageLink, AddressRules::Use::systemOpen}) {
        auto kept = AddressRules::permitted(use, address);
        if (!kept || AddressRules::schemeOf(*kept) != "mailto") {
            continue;
        }
        auto question = kept->find('?');
        check(kept->find('#') == std::string::npos || kept->find('#') < question);
        std::string_view query =
            question == std::string::npos ? "" : std::string_view(*kept).substr(question + 1);
        while (!query.empty()) {
            std::string_view field = query.substr(0, query.find('&'));
            std::string name;
            for (std::size_t i = 0; i < field.size() && field[i] != '='; ++i) {
                if (field[i] == '%' && i + 2 < field.size() &&
                    std::isxdigit(static_cast<unsigned char>(field[i + 1])) &&
                    std::isxdigit(static_cast<unsigned char>(field[i + 2]))) {
                    name += static_cast<char>(std::stoi(std::string(field.substr(i + 1, 2)), nullptr, 16));
                    i += 2;
                } else {
                    name += field[i];
                }
            }
            for (char& c : name) {
                c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            }
            check(name == "subject" || name == "body");
            query = query.find('&') == std::string_view::npos ? "" : query.substr(query.find('&') + 1);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) {
        return 0;
    }
    static constexpr long statuses[] = {301, 302, 303, 307, 308, 200, 304, 300, 399};
    const bool isGet = (data[0] & 1) != 0;
    const bool hasBody = (data[0] & 2) != 0;
    const bool hasCredentials = (data[0] & 4) != 0;
    const int redirectsSoFar = (data[0] >> 3) & 7;
    const long status = statuses[data[1] % (sizeof statuses / sizeof statuses[0])];
    std::string_view rest(reinterpret_cast<const char*>(data) + 2, size - 2);
    auto newline = rest.find('\n');
    const std::string from(rest.substr(0, newline));
    const std::string to(newline == std::string_view::npos ? std::string_view() : rest.substr(newline + 1));

    ost::RedirectStep step =
        ost::redirectStep(from, to, status, isGet, hasBody, hasCredentials, redirectsSoFar);
    if (step.follow) {
        check(step.refusal.empty());
        check(redirectsSoFar < ost::maximumRedirects);
        check(AddressRules::permitted(AddressRules::Use::transfer, to).has_value());
        std::string fromScheme = AddressRules::schemeOf(from);
        std::string toScheme = AddressRules::schemeOf(to);
        check(toScheme == "http" || toScheme == "https");
        check(!(fromScheme == "https" && toScheme == "http"));
        if (hasBody || hasCredentials) {
            check(!AddressRules::originOf(to).empty() &&
                  AddressRules::originOf(to) == AddressRules::originOf(from));
        }
        check(!step.asGet || (status == 303 && !isGet));
    } else {
        check(!step.refusal.empty());
    }

    checkOrigin(from);
    checkOrigin(to);
    checkMail(to);
    if (auto picture = AddressRules::permitted(AddressRules::Use::picture, to, from)) {
        std::string scheme = AddressRules::schemeOf(to);
        check(scheme == "qrc" || scheme == "file" || scheme == "image" ||
              (AddressRules::originOf(to) == AddressRules::originOf(from) &&
               !AddressRules::originOf(to).empty()));
    }
    check(!ost::isHeaderToken(to) || !ost::breaksHeaderLine(to));
    return 0;
}
