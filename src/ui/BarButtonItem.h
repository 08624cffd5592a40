#pragma once

#include <functional>
#include <optional>
#include <string>

#include "Font.h"

namespace ost {

// A button of a navigation bar: a title or an image, its id, and what a tap does. Without a handler a
// tap goes to the screen's barButtonTapped(id).
struct BarButtonItem {
    std::string id{};
    std::string title{};
    std::string imageName{};
    std::function<void()> handler{};
    std::optional<Font> titleFont{};  // none: the bar's default
};

// A titled bar button whose title is "HelveticaNeue-Medium" 14 (white, as every bar item).
inline BarButtonItem ost_barButtonItemWithTitle(std::string id, std::string title,
                                                std::function<void()> handler) {
    return BarButtonItem{std::move(id), std::move(title), {}, std::move(handler), ost_buttonTitleFont()};
}

}  // namespace ost
