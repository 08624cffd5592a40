#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace ost {

enum class AlertActionStyle { defaultStyle, cancel, destructive };

constexpr std::string_view actionStyleName(AlertActionStyle style) {
    switch (style) {
        case AlertActionStyle::defaultStyle:
            return "default";
        case AlertActionStyle::cancel:
            return "cancel";
        case AlertActionStyle::destructive:
            return "destructive";
    }
    return "default";
}

// One button of an alert or action sheet; choosing it closes the alert, then runs the handler.
struct AlertAction {
    std::string title{};
    AlertActionStyle style = AlertActionStyle::defaultStyle;
    std::function<void()> handler{};
    // The action's stable name ("alert.confirm", "alert.changeTime"): the same in every language, so
    // scripts and tours choose the action by it rather than by its translated title. Every alert of
    // the app names its actions; empty only in the kit's own tests.
    std::string id{};

    static AlertAction actionWithTitle(std::string title, AlertActionStyle style, std::string id,
                                       std::function<void()> handler = {}) {
        return AlertAction{std::move(title), style, std::move(handler), std::move(id)};
    }
    static AlertAction actionWithTitle(std::string title, AlertActionStyle style,
                                       std::function<void()> handler = {}) {
        return AlertAction{std::move(title), style, std::move(handler), {}};
    }
};

}  // namespace ost
