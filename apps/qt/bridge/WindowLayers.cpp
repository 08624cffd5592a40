#include "WindowLayers.h"

#include <utility>

#include "UiStateConverter.h"

namespace ost {

namespace {

QString text(const std::string& value) {
    return QString::fromStdString(value);
}

QString nameOf(std::string_view value) {
    return QString::fromUtf8(value.data(), static_cast<qsizetype>(value.size()));
}

KeyedRow alertRow(const QString& key, const AlertState& alert, bool animated) {
    QVariantList actions;
    for (const auto& action : alert.actions) {
        actions.append(QVariantMap{{"id", text(action.id)},
                                   {"title", text(action.title)},
                                   {"style", nameOf(actionStyleName(action.style))}});
    }
    KeyedRow row;
    row.key = key;
    row.kind =
        alert.style == AlertControllerStyle::actionSheet ? QStringLiteral("sheet") : QStringLiteral("alert");
    row.values = {
        {"title", text(alert.title)},         {"message", text(alert.message)}, {"actions", actions},
        {"returnAction", alert.returnAction}, {"animated", animated},
    };
    return row;
}

KeyedRow hudRow(const UiState& state) {
    KeyedRow row;
    row.key = QStringLiteral("hud");
    row.kind = QStringLiteral("hud");
    row.values = {{"name", text(state.texts.loading)}, {"waiting", state.progressHUDWaiting.has_value()}};
    if (state.progressHUDWaiting) {
        row.values["waitingText"] = text(state.progressHUDWaiting->text);
        row.values["cancelTitle"] = text(state.progressHUDWaiting->cancelTitle);
    }
    return row;
}

QVariant transitionOf(const UiState& state) {
    if (!state.lastTransition) {
        return {};
    }
    const UiTransition& transition = *state.lastTransition;
    return QVariantMap{
        {"kind", nameOf(transitionName(transition.kind))},
        {"animated", transition.animated},
        {"duration", transition.duration},
        {"serial", static_cast<double>(transition.serial)},
    };
}

QVariantMap textsOf(const WindowTexts& texts) {
    return {
        {"title", text(texts.title)},
        {"closeMenu", text(texts.closeMenu)},
        {"loading", text(texts.loading)},
        {"cancelSearch", text(texts.cancelSearch)},
        {"unavailable", text(texts.unavailable)},
    };
}

}  // namespace

WindowLayers::WindowLayers(QObject* parent) : QObject(parent) {}

std::vector<KeyedRow> WindowLayers::frontRows(const UiState& state, UiStateConverter& converter) {
    // The alerts after the last modal screen lie above the HUD.
    std::size_t aboveHud = 0;
    for (std::size_t i = 0; i < state.presented.size(); ++i) {
        if (std::holds_alternative<ScreenState>(state.presented[i].content)) {
            aboveHud = i + 1;
        }
    }
    std::vector<KeyedRow> rows;
    rows.reserve(state.presented.size() + 1);
    for (std::size_t i = 0; i < state.presented.size(); ++i) {
        if (i == aboveHud && state.progressHUD) {
            rows.push_back(hudRow(state));
        }
        const PresentedState& layer = state.presented[i];
        QString key = QStringLiteral("presented%1").arg(i);
        if (const auto* shown = std::get_if<ScreenState>(&layer.content)) {
            KeyedRow& row = rows.emplace_back();
            row.key = key;
            row.kind = QStringLiteral("screen");
            row.values = converter.screen(key, *shown);
            row.values["animated"] = layer.animated;
        } else if (const auto* alert = std::get_if<AlertState>(&layer.content)) {
            rows.push_back(alertRow(key, *alert, layer.animated));
        }
    }
    if (state.progressHUD && aboveHud == state.presented.size()) {
        rows.push_back(hudRow(state));
    }
    return rows;
}

template <typename Value>
void WindowLayers::publish(Value& current, Value next, void (WindowLayers::*changed)()) {
    if (current != next) {
        current = std::move(next);
        emit(this->*changed)();
    }
}

void WindowLayers::update(const UiState& state, UiStateConverter& converter) {
    converter.startPass(state.appearance);
    QVariant top =
        state.screen ? QVariant(converter.screen(QStringLiteral("top"), *state.screen)) : QVariant();
    const bool menuShown = state.sideMenu && state.sideMenu->menu;
    QVariant menu =
        menuShown ? QVariant(converter.screen(QStringLiteral("menu"), *state.sideMenu->menu)) : QVariant();
    std::vector<KeyedRow> front = frontRows(state, converter);
    converter.finishPass();

    // Before the screens, so that they are drawn in the new palette at once.
    publish(appearance_, UiStateConverter::appearance(state.appearance), &WindowLayers::appearanceChanged);
    publish(texts_, textsOf(state.texts), &WindowLayers::textsChanged);
    publish(top_, std::move(top), &WindowLayers::topChanged);
    publish(menu_, std::move(menu), &WindowLayers::menuChanged);
    publish(menuOpen_, state.sideMenu && state.sideMenu->open, &WindowLayers::menuOpenChanged);
    publish(transition_, transitionOf(state), &WindowLayers::transitionChanged);
    front_.update(std::move(front));
    publish(notice_, state.notice ? text(*state.notice) : QString(), &WindowLayers::noticeChanged);
}

}  // namespace ost
