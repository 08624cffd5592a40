#pragma once

#include <chrono>
#include <iosfwd>
#include <string>
#include <string_view>

#include "CommandParser.h"
#include "CommandTable.h"
#include "ConsoleOptions.h"

namespace ost {
class AppContext;
struct UiState;
}  // namespace ost

namespace ost::console {

class AppLifecycle;

// True when a text field with that id on one of the state's screens hides what is typed.
bool isSecureField(const UiState& state, std::string_view id);

// One run of the console: reads command lines, runs them through the command table, lets the app
// settle and prints what the guest sees. Between commands the service's answers are held back and
// only `wait` lets them in, so a script prints the same screens however fast the service answers.
class ConsoleSession {
  public:
    // The guest's commands (UiCommands) are in the table from the start; a front end adds more.
    ConsoleSession(AppContext& context, AppLifecycle& lifecycle, std::ostream& out);

    // Adds the session's own commands after those the front end added, launches the app and prints
    // the first screen.
    void start();
    // Runs one line; false once the session should end.
    bool runLine(std::string_view line);
    // Runs lines until `quit` or the end of the input. `echo` prints each command before its output
    // ("> tap signInButton"), so that a transcript reads on its own; `prompt` asks for each line.
    void run(std::istream& in, bool echo, bool prompt);

    // At a terminal every command waits for the service's answers as `wait` does, as the phone would;
    // scripts wait where they say so.
    void setWaitsAfterEachCommand(bool waits) { waitsAfterEachCommand_ = waits; }
    void setView(ConsoleView view) { view_ = view; }

    CommandTable& commands() { return commands_; }

    // Runs the main queue until no request is in flight, no answer or background work is pending and
    // nothing is queued; false when that did not happen in time.
    bool waitUntilIdle(std::chrono::milliseconds timeout);

  private:
    void addSessionCommands();
    // Runs what the last step queued on the main and background queues, without the held answers.
    void settle();
    void printScreen(CommandResult::Screen when);
    std::string echoedLine(std::string_view line, const CommandParser::Result& parsed) const;

    AppContext& context_;
    AppLifecycle& lifecycle_;
    std::ostream& out_;
    CommandTable commands_;
    std::string lastPrinted_;
    bool waitsAfterEachCommand_ = false;
    ConsoleView view_ = ConsoleView::full;
};

}  // namespace ost::console
