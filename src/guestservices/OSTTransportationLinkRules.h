#pragma once

#include <string>

// What a link in the transportation pages does, decided on the whole address in a fixed order:
// another page ("filename:"), the operating system (telephone, web), the hotel's directions
// ("maps-and-directions:"), else the page view loads it in place.
namespace ost::OSTTransportationLinkRules {

enum class LinkKind { page, operatingSystem, directions, inPlace };

struct LinkDecision {
    LinkKind kind = LinkKind::inPlace;
    std::string pageName{};  // for `page`: the address with every "filename:" taken out
};

LinkDecision decisionForAddress(const std::string& address);

}  // namespace ost::OSTTransportationLinkRules
