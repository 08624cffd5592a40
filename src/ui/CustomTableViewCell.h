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
    // Selecting the row anywhere does what its main button does (a card that opens): keyboards stop
    // on the row itself and open it with Return or Space.
    bool opensWhole = false;
};

}  // namespace ost
