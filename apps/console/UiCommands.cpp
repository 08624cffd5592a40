#include "UiCommands.h"

#include <fmt/format.h>

#include <optional>
#include <variant>

#include "CommandTable.h"
#include "ui/NavigationItem.h"
#include "ui/UiElement.h"
#include "ui/UiState.h"
#include "ui/Window.h"

namespace ost::console {

namespace {

// Words the reason after the window has failed to find the target. It works from the kind of
// event, and looks at the window again only where the kind alone does not settle the answer.
std::string unknownTargetReason(const UiEvent& event) {
    // There is no default case, so a compiler can warn when a new kind of event is left out; the
    // return after the switch covers a value outside the list.
    switch (event.kind) {
        case UiEventKind::selectRow:
            return "no such table or row in front";
        case UiEventKind::chooseAlertAction: {
            // Kept in a variable because alertOnTop() gives a pointer. The snapshot tells two
            // failures apart: no alert at all, or an alert without the chosen number or title.
            UiState state = Window::shared().snapshot();
            return state.alertOnTop() == nullptr ? "no alert is shown" : "the alert has no such action";
        }
        case UiEventKind::tapBarButton:
            return "no such bar button";
        case UiEventKind::openMenu:
        case UiEventKind::closeMenu:
            return "there is no side menu";
        case UiEventKind::tap:
        case UiEventKind::typeText:
        case UiEventKind::toggleSwitch:
        case UiEventKind::pickRow:
        case UiEventKind::step:
        case UiEventKind::pickSegment:
        case UiEventKind::followLink:
        case UiEventKind::cancelSearch:
            return event.row ? "nothing with that id in that row" : "nothing with that id in front";
    }
    return "nothing there";
}

// "ID", "ID@S.R", and for tap also "ID S R".
std::optional<ControlTarget> targetOf(const CommandLine& command, std::size_t& next) {
    if (command.arguments.empty()) {
        return std::nullopt;
    }
    // The words after the target start here. With no words at all `next` is left untouched, and
    // the empty result tells the caller to stop. The "ID S R" form is not put together here but in
    // the tap command.
    next = 1;
    return CommandParser::parseTarget(command.arguments[0]);
}

// The text a text view in front shows now, none when there is no such view.
std::optional<std::string> frontTextViewText(const std::string& id) {
    // The snapshot must stay alive to the end of the function, since `body`, `found` and `view`
    // all point into it.
    UiState state = Window::shared().snapshot();
    const UiElement* body = state.screen ? &state.screen->body : nullptr;
    // Each presented screen replaces the one before, so the last one counts as being in front.
    // Other presented content, such as an alert, is passed over, and with no presented screen the
    // base screen's body is used.
    for (const auto& presented : state.presented) {
        if (auto* screen = std::get_if<ScreenState>(&presented.content)) {
            body = &screen->body;
        }
    }
    const UiElement* found = body != nullptr ? findElement(*body, id) : nullptr;
    const auto* view = found != nullptr ? found->as<TextView>() : nullptr;
    // An unknown id and an element that is not a text view both end as null here and give no text.
    // The text is copied out, because the snapshot goes away on return.
    return view != nullptr ? std::optional<std::string>(view->text) : std::nullopt;
}

}  // namespace

CommandResult UiCommands::dispatch(const UiEvent& event, const std::string& what) {
    UiEventResult result = Window::shared().dispatch(event);
    switch (result.outcome) {
        case UiEventOutcome::handled:
            // A followed link is the one handled event that prints a line of its own, naming the
            // address, and shows the screen again only if it changed.
            if (event.kind == UiEventKind::followLink) {
                return CommandResult::text(fmt::format("the page loads \"{}\"\n", event.text),
                                           CommandResult::Screen::ifChanged);
            }
            return CommandResult::ok();
        // A declined event is not an error: the command succeeds just as for a handled one, so a
        // script goes on.
        case UiEventOutcome::declined:
            return CommandResult::ok();
        case UiEventOutcome::refused:
            return CommandResult::failure(fmt::format("{}: {}", what, refusalText(result.reason)));
        case UiEventOutcome::unknownTarget:
            return CommandResult::failure(fmt::format("{}: {}", what, unknownTargetReason(event)));
    }
    return CommandResult::ok();
}

void UiCommands::addTo(CommandTable& table) {
    auto usage = [&table](const char* name) { return CommandResult::failure(table.usageError(name)); };

    table.add("tap", "ID[@S.R] | ID S R", "tap a button or any control (in a table row: its section and row)",
              [usage](const CommandLine& command) {
                  std::size_t next = 0;
                  auto target = targetOf(command, next);
                  if (!target) {
                      return usage("tap");
                  }
                  if (command.arguments.size() == 3 && !target->row) {
                      auto section = CommandParser::parseInteger(command.arguments[1]);
                      auto row = CommandParser::parseInteger(command.arguments[2]);
                      if (!section || !row || *section < 0 || *row < 0) {
                          return usage("tap");
                      }
                      target->row = IndexPath{*section, *row};
                  } else if (command.arguments.size() != 1) {
                      return usage("tap");
                  }
                  return dispatch(UiEvent::tap(target->id, target->row), "tap " + command.rest());
              });
    table.add("type", "ID[@S.R] TEXT...", "replace a field's text (\"\" empties it)",
              [usage](const CommandLine& command) {
                  std::size_t next = 0;
                  auto target = targetOf(command, next);
                  if (!target || command.arguments.size() < 2) {
                      return usage("type");
                  }
                  return dispatch(UiEvent::typeText(target->id, command.rest(next), target->row),
                                  "type " + command.arguments[0]);
              });
    table.add("return", "ID", "press the return key in a text view (a line break typed at its end)",
              [usage](const CommandLine& command) {
                  if (command.arguments.size() != 1) {
                      return usage("return");
                  }
                  auto text = frontTextViewText(command.arguments[0]);
                  if (!text) {
                      return CommandResult::failure(fmt::format("return {}: no text view {} in front",
                                                                command.arguments[0], command.arguments[0]));
                  }
                  return dispatch(UiEvent::typeText(command.arguments[0], *text + "\n"),
                                  "return " + command.arguments[0]);
              });
    table.add("switch", "ID[@S.R] on|off", "flip a switch", [usage](const CommandLine& command) {
        std::size_t next = 0;
        auto target = targetOf(command, next);
        auto on =
            command.arguments.size() == 2 ? CommandParser::parseOnOff(command.arguments[1]) : std::nullopt;
        if (!target || !on) {
            return usage("switch");
        }
        return dispatch(UiEvent::toggleSwitch(target->id, *on, target->row), "switch " + command.rest());
    });
    table.add("select", "[TABLE] SECTION ROW", "select a table row or grid tile (grids: section 0)",
              [usage](const CommandLine& command) {
                  const auto& words = command.arguments;
                  if (words.size() != 2 && words.size() != 3) {
                      return usage("select");
                  }
                  std::string tableId = words.size() == 3 ? words[0] : std::string();
                  auto section = CommandParser::parseInteger(words[words.size() - 2]);
                  auto row = CommandParser::parseInteger(words[words.size() - 1]);
                  if (!section || !row || *section < 0 || *row < 0) {
                      return usage("select");
                  }
                  return dispatch(UiEvent::selectRow(tableId, IndexPath{*section, *row}),
                                  "select " + command.rest());
              });
    table.add(
        "alert", "NUMBER|ID|TITLE...",
        "choose an action of the alert on top: by its number (from 1), its id (alert.confirm) or its title",
        [usage](const CommandLine& command) {
            if (command.arguments.empty()) {
                return usage("alert");
            }
            std::string title = command.rest();
            if (command.arguments.size() == 1) {
                if (auto number = CommandParser::parseInteger(title); number && title.front() != '+') {
                    if (*number < 1) {
                        return usage("alert");
                    }
                    return dispatch(UiEvent::chooseAlertActionAt(*number - 1), "alert " + title);
                }
            }
            return dispatch(UiEvent::chooseAlertAction(title), "alert " + title);
        });
    table.add("menu", "[open|close]", "slide the side menu open (default) or closed",
              [usage](const CommandLine& command) {
                  std::string how = command.arguments.empty() ? "open" : command.arguments[0];
                  if (command.arguments.size() > 1 || (how != "open" && how != "close")) {
                      return usage("menu");
                  }
                  return dispatch(how == "open" ? UiEvent::openMenu() : UiEvent::closeMenu(), "menu " + how);
              });
    table.add("bar", "ID", "tap a navigation-bar button", [usage](const CommandLine& command) {
        if (command.arguments.size() != 1) {
            return usage("bar");
        }
        return dispatch(UiEvent::tapBarButton(command.arguments[0]), "bar " + command.arguments[0]);
    });
    table.add("back", "", "tap the back button", [usage](const CommandLine& command) {
        if (!command.arguments.empty()) {
            return usage("back");
        }
        return dispatch(UiEvent::tapBarButton(std::string(kBackButtonId)), "back");
    });
    table.add("pick", "ID ROW", "pick a picker row (from 0)", [usage](const CommandLine& command) {
        auto row =
            command.arguments.size() == 2 ? CommandParser::parseInteger(command.arguments[1]) : std::nullopt;
        if (!row || *row < 0) {
            return usage("pick");
        }
        return dispatch(UiEvent::pickRow(command.arguments[0], *row), "pick " + command.rest());
    });
    table.add("step", "ID +|-", "step a stepper up or down", [usage](const CommandLine& command) {
        if (command.arguments.size() != 2 || (command.arguments[1] != "+" && command.arguments[1] != "-")) {
            return usage("step");
        }
        return dispatch(UiEvent::step(command.arguments[0], command.arguments[1] == "+" ? 1 : -1),
                        "step " + command.rest());
    });
    table.add("segment", "ID INDEX", "choose a segment (from 0)", [usage](const CommandLine& command) {
        auto index =
            command.arguments.size() == 2 ? CommandParser::parseInteger(command.arguments[1]) : std::nullopt;
        if (!index || *index < 0) {
            return usage("segment");
        }
        return dispatch(UiEvent::pickSegment(command.arguments[0], *index), "segment " + command.rest());
    });
    table.add("link", "ID ADDRESS", "follow a link in a page", [usage](const CommandLine& command) {
        if (command.arguments.size() != 2 || command.arguments[1].empty()) {
            return usage("link");
        }
        return dispatch(UiEvent::followLink(command.arguments[0], command.arguments[1]),
                        "link " + command.rest());
    });
    table.add("cancel", "ID", "tap a search bar's cancel button", [usage](const CommandLine& command) {
        if (command.arguments.size() != 1) {
            return usage("cancel");
        }
        return dispatch(UiEvent::cancelSearch(command.arguments[0]), "cancel " + command.arguments[0]);
    });
}

}  // namespace ost::console
