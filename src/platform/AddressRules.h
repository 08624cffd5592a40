#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace ost {

// Which addresses the app may follow, hand to the system, fetch or draw: the one list of schemes and
// the one reading of an address's scheme and origin, for every part that meets an address from a
// page, the service or a notification.
class AddressRules {
  public:
    enum class Use {
        pageLink,    // a link a page keeps: http(s), mailto, tel, telprompt, the app's own page names, a
                     // fragment or a relative address (which the page's folder confines further)
        systemOpen,  // handed to the operating system: browser, mail, phone, text message, maps,
                     // the device's settings, the ride app
        transfer,    // fetched by the HTTP client: http and https
        picture,     // drawn by the window from an address: a picture on the service's own origin, or
                     // a local resource (qrc:, file:, the app's image provider)
    };

    // The address in the form it may be used, or none. A mailto: address keeps only its subject and
    // body: anything else (attach, cc, bcc) would act for the guest without them seeing it.
    // `serviceRoot` ("scheme://host[:port]") matters for pictures only.
    static std::optional<std::string> permitted(Use use, std::string_view address,
                                                std::string_view serviceRoot = {});

    // The scheme in lower case ("https"); empty for a relative address or one whose scheme is not
    // letters, digits, '+', '-' and '.' after a first letter.
    static std::string schemeOf(std::string_view address);
    // "scheme://host[:port]" in lower case, without a default port (80 for http, 443 for https);
    // empty when the address has no authority.
    static std::string originOf(std::string_view address);
};

}  // namespace ost
