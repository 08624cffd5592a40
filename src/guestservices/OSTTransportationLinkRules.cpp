/*
 * Sorts a link's address by searching for marker texts anywhere in it, not only at its start; the
 * first test that matches decides. Only a page link carries text on in its result.
 */
#include "OSTTransportationLinkRules.h"

#include <string_view>

namespace ost::OSTTransportationLinkRules {

namespace {

constexpr std::string_view kPagePrefix = "filename:";

bool contains(const std::string& text, std::string_view part) {
    return text.find(part) != std::string::npos;
}

std::string withoutEveryPagePrefix(std::string address) {
    // The search resumes where the text was cut, so prefixes in a row all go:
    // "filename:filename:taxi" becomes "taxi".
    for (auto at = address.find(kPagePrefix); at != std::string::npos; at = address.find(kPagePrefix, at)) {
        address.erase(at, kPagePrefix.size());
    }
    return address;
}

}  // namespace

LinkDecision decisionForAddress(const std::string& address) {
    // Tested before the web markers, so "filename:http:x" is the page "http:x".
    if (contains(address, kPagePrefix)) {
        return {LinkKind::page, withoutEveryPagePrefix(address)};
    }
    if (contains(address, "telprompt:") || contains(address, "http:") || contains(address, "https:")) {
        return {LinkKind::operatingSystem};
    }
    if (contains(address, "maps-and-directions:")) {
        return {LinkKind::directions};
    }
    return {LinkKind::inPlace};
}

}  // namespace ost::OSTTransportationLinkRules
