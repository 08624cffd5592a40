#include "MessageFraming.h"

#include <algorithm>
#include <cctype>
#include <string_view>

namespace ost::sample {

namespace {

std::string_view trimmed(std::string_view text) {
    auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

bool isDecimal(std::string_view text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); });
}

bool sameIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(),
                      [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

std::optional<std::string> lengthFault(const httplib::Request& request) {
    std::optional<std::string_view> length;
    auto [first, last] = request.headers.equal_range("Content-Length");
    for (auto header = first; header != last; ++header) {
        auto value = trimmed(header->second);
        // A list such as "5, 5" is refused too: only a single decimal number says one thing.
        if (!isDecimal(value)) {
            return "\"Content-Length\" must be a decimal number.";
        }
        if (length && *length != value) {
            return "The request has two different \"Content-Length\" headers.";
        }
        length = value;
    }
    return std::nullopt;
}

std::optional<std::string> codingFault(const httplib::Request& request) {
    auto codings = request.get_header_value_count("Transfer-Encoding");
    if (codings == 0) {
        return std::nullopt;
    }
    if (request.has_header("Content-Length")) {
        return "A request may not have both \"Content-Length\" and \"Transfer-Encoding\".";
    }
    if (request.version == "HTTP/1.0") {
        return "HTTP/1.0 requests may not have a \"Transfer-Encoding\".";
    }
    // The only coding read here is chunked, once: anything else would leave the body's end unknown.
    if (codings > 1 || !sameIgnoringCase(trimmed(request.get_header_value("Transfer-Encoding")), "chunked")) {
        return "The only transfer coding taken is a single \"chunked\".";
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> MessageFraming::faultOf(const httplib::Request& request) {
    for (const auto& header : request.headers) {
        // "Content-Length : 5" is no Content-Length to the library, but may be to a proxy in front.
        if (header.first.find_first_of(" \t") != std::string::npos) {
            return "A header name may not contain spaces.";
        }
    }
    if (auto fault = lengthFault(request)) {
        return fault;
    }
    return codingFault(request);
}

}  // namespace ost::sample
