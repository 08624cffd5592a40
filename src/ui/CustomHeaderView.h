#pragma once

#include <string>
#include <vector>

namespace ost {

struct UiElement;

// A header or footer view of one screen's own kind (e.g. "OSTMenuHeaderCell"): its registered name
// and its content, laid out top to bottom.
struct CustomHeaderView {
    std::string name{};
    std::vector<UiElement> content{};
};

}  // namespace ost
