#include "ConsoleSession.h"

#include <fmt/format.h>

#include <algorithm>
#include <istream>
#include <ostream>

#include "AppLifecycle.h"
#include "CompactView.h"
#include "ShareCommand.h"
#include "UiCommands.h"
#include "model/OSTLocalization.h"
#include "platform/AppContext.h"
#include "platform/TerminalText.h"
#include "service/OSTHTTPSessionManager.h"
#include "ui/UiStateText.h"
#include "ui/Window.h"

namespace ost::console {

namespace {

constexpr auto kDefaultWait = std::chrono::seconds(30);

// False as well when the id is not on this screen or names an element that is not a text field.
bool isSecureField(const ScreenState& screen, std::string_view id) {
    const UiElement* element = findElement(screen.body, id);
    const TextField* field = element != nullptr ? element->as<TextField>() : nullptr;
    return field != nullptr && field->secure;
}

}  // namespace

// Looks at the base screen first, then at everything presented over it; presented content that is
// not a ScreenState is passed over.
bool isSecureField(const UiState& state, std::string_view id) {
    if (state.screen && isSecureField(*state.screen, id)) {
        return true;
    }
    for (const auto& presented : state.presented) {
        if (auto* screen = std::get_if<ScreenState>(&presented.content);
            screen && isSecureField(*screen, id)) {
            return true;
        }
    }
    return false;
}

ConsoleSession::ConsoleSession(AppContext& context, AppLifecycle& lifecycle, std::ostream& out)
    : context_(context), lifecycle_(lifecycle), out_(out) {
    UiCommands::addTo(commands_);
}

void ConsoleSession::addSessionCommands() {
    commands_.add("wait", "[SECONDS]", "let the service answer and the app settle (default 30 s at most)",
                  [this](const CommandLine& command) {
                      auto timeout = std::chrono::milliseconds(kDefaultWait);
                      if (command.arguments.size() > 1) {
                          return CommandResult::failure(commands_.usageError("wait"));
                      }
                      if (command.arguments.size() == 1) {
                          auto seconds = CommandParser::parseNumber(command.arguments[0]);
                          if (!seconds || *seconds <= 0) {
                              return CommandResult::failure(commands_.usageError("wait"));
                          }
                          timeout = std::chrono::milliseconds(static_cast<long>(*seconds * 1000));
                      }
                      if (!waitUntilIdle(timeout)) {
                          // Not a misuse: what did happen meanwhile is shown.
                          return CommandResult::text(
                              fmt::format("error: still busy after {} s\n",
                                          std::chrono::duration<double>(timeout).count()),
                              CommandResult::Screen::ifChanged);
                      }
                      return CommandResult::ok();
                  });
    commands_.add("screen", "[full]", "show the whole screen again; full: with every attribute, once",
                  [this](const CommandLine& command) {
                      if (command.arguments.empty()) {
                          return CommandResult::fullScreen();
                      }
                      if (command.arguments.size() == 1 && command.arguments[0] == "full") {
                          return CommandResult::fullView();
                      }
                      return CommandResult::failure(commands_.usageError("screen"));
                  });
    addShareCommand(commands_);
    commands_.add("help", "[COMMAND]", "list the commands, or show one", [this](const CommandLine& command) {
        if (command.arguments.empty()) {
            return CommandResult::text("commands (ID[@S.R] names a control, in a table row S.R):\n" +
                                       commands_.help());
        }
        std::string text = command.arguments.size() == 1 ? commands_.help(command.arguments[0]) : "";
        if (text.empty()) {
            return CommandResult::failure(commands_.usageError("help"));
        }
        return CommandResult::text(text);
    });
    commands_.add("quit", "", "end the session", [this](const CommandLine& command) {
        return command.arguments.empty() ? CommandResult::end()
                                         : CommandResult::failure(commands_.usageError("quit"));
    });
}

// Called once per session, because each call adds the session commands to the table again.
void ConsoleSession::start() {
    addSessionCommands();
    // Must come before launch(): otherwise answers to requests made during launch could reach the
    // app before the first wait, and the first screen would depend on the service's speed.
    OSTHTTPSessionManager::sharedManager().setCallbacksHeld(true);
    lifecycle_.launch();
    if (waitsAfterEachCommand_) {
        waitUntilIdle(kDefaultWait);
    }
    settle();
    printScreen(CommandResult::Screen::always);
}

// Errors are printed and still return true, so a bad line never ends a script; only a result with
// quit set returns false. After an error nothing is settled and no screen is printed.
bool ConsoleSession::runLine(std::string_view line) {
    auto parsed = CommandParser::parse(line);
    if (!parsed.error.empty()) {
        out_ << "error: " << parsed.error << '\n';
        return true;
    }
    // A line that yields neither a command nor an error has nothing to run and prints nothing.
    if (!parsed.command) {
        return true;
    }
    const CommandLine& command = *parsed.command;
    const CommandTable::Entry* entry = commands_.find(command.name);
    if (entry == nullptr) {
        out_ << "error: " << commands_.usageError(command.name) << '\n';
        return true;
    }
    CommandResult result = entry->handler(command);
    if (!result.error.empty()) {
        out_ << "error: " << result.error << '\n';
        return true;
    }
    // Written before settling, so a command's own text stands above the screen it leads to.
    out_ << ost_terminalText(result.output);
    if (result.quit) {
        return false;
    }
    if (waitsAfterEachCommand_ && !waitUntilIdle(kDefaultWait)) {
        out_ << "error: still busy after " << kDefaultWait.count() << " s\n";
    }
    // Needed after a wait too: one that timed out may leave work on the queues, and without
    // waiting this is the only step that runs what the handler queued.
    settle();
    printScreen(result.screen);
    return true;
}

void ConsoleSession::run(std::istream& in, bool echo, bool prompt) {
    std::string line;
    while (true) {
        if (prompt) {
            // Flushed because the read below blocks, and the prompt has to be visible by then.
            out_ << "> " << std::flush;
        }
        if (!std::getline(in, line)) {
            break;
        }
        if (echo) {
            // The echo has to precede runLine(): masking looks the field up in the window as it is
            // now, and the command may change the screen. Lines with neither a command nor an
            // error are not echoed.
            auto parsed = CommandParser::parse(line);
            if (parsed.command || !parsed.error.empty()) {
                out_ << "> " << ost_terminalText(echoedLine(line, parsed)) << '\n';
            }
        }
        if (!runLine(line)) {
            break;
        }
        out_ << std::flush;
    }
    out_ << std::flush;
}

// Stops at the first round that ran nothing and left the main queue empty. If a main block starts
// background work that posts back after the drain, round one runs the block, round two the
// returned work, and round three finds nothing and returns. The limit of 1000 rounds ends the loop
// even when work keeps queuing more work.
void ConsoleSession::settle() {
    AppContext& context = context_;
    // Background work may post to the main queue and the other way round; a few rounds settle both.
    for (int round = 0; round < 1000; ++round) {
        int ran = context.mainQueue().drain();
        context.backgroundQueue().waitUntilIdle();
        // A zero timeout only asks whether work is there. It is asked after the background queue
        // went idle, since that work may just have posted here.
        if (ran == 0 && !context.mainQueue().waitForWork(std::chrono::milliseconds(0))) {
            return;
        }
    }
}

// Lets the held callbacks through for the length of the call. Idleness is tested before the
// deadline, so even a tiny timeout gets one full pass.
bool ConsoleSession::waitUntilIdle(std::chrono::milliseconds timeout) {
    // The network thread queues an answer and only then counts its transfer done, so the count can
    // still show it for a moment after the answer ran; a short poll sees the count go down.
    constexpr auto kPoll = std::chrono::milliseconds(5);
    AppContext& context = context_;
    OSTHTTPSessionManager& http = OSTHTTPSessionManager::sharedManager();
    // The order matters: a transfer in flight rules out idleness at once, then background work is
    // finished, and the main queue is looked at last because that work may have posted to it.
    auto idle = [&] {
        if (http.transfersInFlight() != 0) {
            return false;
        }
        context.backgroundQueue().waitUntilIdle();
        return !context.mainQueue().waitForWork(std::chrono::milliseconds(0));
    };
    http.setCallbacksHeld(false);
    // The steady clock measures real time, so pinning or moving the app's own clock does not
    // affect the timeout.
    auto deadline = std::chrono::steady_clock::now() + timeout;
    bool settled = false;
    while (true) {
        context.mainQueue().drain();
        if (idle()) {
            settled = true;
            break;
        }
        auto now = std::chrono::steady_clock::now();
        if (now >= deadline) {
            break;
        }
        // Sleeps until work arrives, but no longer than the time left: with 2 ms to the deadline
        // it waits 2 ms, not 5.
        context.mainQueue().waitForWork(
            std::min(kPoll, std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now)));
    }
    // Reached on success and on timeout alike, which keeps answers held between commands.
    http.setCallbacksHeld(true);
    return settled;
}

// Only "type" with an id and some text can need masking; other lines are echoed as written. For a
// secure field, "type pin 1234" becomes "type pin ****".
std::string ConsoleSession::echoedLine(std::string_view line, const CommandParser::Result& parsed) const {
    // What is typed into a secure field stays as hidden in the transcript as on the screen.
    if (!parsed.command || parsed.command->name != "type" || parsed.command->arguments.size() < 2) {
        return std::string(line);
    }
    const auto& arguments = parsed.command->arguments;
    std::string_view id = arguments[0];
    // Drops a table row suffix such as "@0.2", as fields are looked up by their bare id; without
    // an "@" the whole argument stays.
    id = id.substr(0, id.find('@'));
    if (!isSecureField(Window::shared().snapshot(), id)) {
        return std::string(line);
    }
    std::string masked = "type";
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        // The first argument is the id and stays readable; each later one becomes one star per
        // byte.
        masked += " " + (i == 0 ? arguments[i] : std::string(arguments[i].size(), '*'));
    }
    return masked;
}

namespace {

// The full view: every attribute of the screen, under the layout direction of the guest's language,
// the window's size the screens are laid out for, and the appearance they are drawn in.
std::string fullViewText(const UiState& state) {
    const ScreenLayout& layout = state.layout;
    return fmt::format("direction {}\nlayout {} {} x {} column {}\n{}{}", ost_isRightToLeft() ? "rtl" : "ltr",
                       widthClassName(layout.widthClass), layout.size.width, layout.size.height,
                       layout.columnCap > 0 ? fmt::format("at most {}", layout.columnCap) : "full width",
                       renderAppearanceText(state.appearance), renderUiStateText(state));
}

}  // namespace

// The one-off full view returns before lastPrinted_ is touched, so the next "screen unchanged"
// check still compares with the last regular print.
void ConsoleSession::printScreen(CommandResult::Screen when) {
    if (when == CommandResult::Screen::never) {
        return;
    }
    const UiState state = Window::shared().snapshot();
    // Texts are quoted and escaped; addresses and the like are not, so the whole screen is made safe.
    if (when == CommandResult::Screen::fullView) {
        out_ << ost_terminalText(fullViewText(state));
        return;
    }
    // Made terminal-ready before the comparison, so lastPrinted_ holds exactly what was written
    // out.
    std::string text =
        ost_terminalText(view_ == ConsoleView::compact ? CompactView::render(state) : fullViewText(state));
    if (when == CommandResult::Screen::ifChanged && text == lastPrinted_) {
        out_ << "(screen unchanged)\n";
        return;
    }
    out_ << text;
    lastPrinted_ = std::move(text);
}

}  // namespace ost::console
