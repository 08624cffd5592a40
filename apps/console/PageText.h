#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace ost::console {

// The readable parts of a local HTML page, for a terminal: its document title, its text as blocks
// (headings, paragraphs, list items, table rows) with the markup and extra blanks removed and the
// common entities decoded, and its links with their addresses in order.
struct PageText {
    struct Link {
        std::string address{};
        std::string text{};
    };

    std::string title{};
    std::vector<std::string> blocks{};
    std::vector<Link> links{};

    static PageText read(std::string_view html);
};

}  // namespace ost::console
