#pragma once

#include <filesystem>
#include <optional>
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

// The file of a page named by a link: only a plain name of a page in `folder` ("taxi" is
// folder/taxi.html, or folder/fr/taxi.html for a French guest when there is one). None for a name
// that is not a plain page name (empty, a path separator, "..", a colon or a control character) and
// for no such page.
std::optional<std::filesystem::path> pageFileInFolder(const std::string& pageName,
                                                      const std::filesystem::path& folder);

}  // namespace ost::OSTTransportationLinkRules
