#pragma once

#include <string>
#include <vector>

namespace ost {

struct UiElement;

// A row of one screen's own kind (e.g. "OSTMenuCell"): its registered name and its content, laid out
// top to bottom. Controls in it keep their ids; events on them carry the row.
struct CustomTableViewCell {
    std::string name{};
    std::vector<UiElement> content{};
    bool takesTouches = true;
};

}  // namespace ost
