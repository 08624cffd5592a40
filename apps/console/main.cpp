// ostrel-console: the app in a terminal. Prints what the guest sees after each command and reads
// commands from the terminal or a script.

#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "AppLifecycle.h"
#include "ConsoleOptions.h"
#include "ConsolePlatform.h"
#include "ConsoleSession.h"
#include "SimulatorCommands.h"
#include "platform/DataFolder.h"
#include "ui/Window.h"

int main(int argc, char** argv) {
    using namespace ost::console;
    std::string error;
    auto options = ConsoleOptions::parse(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        fmt::print(stderr, "ostrel-console: {}\n{}", error, ConsoleOptions::usage());
        return 2;
    }
    if (options->help) {
        fmt::print("{}", ConsoleOptions::usage());
        return 0;
    }
    std::ifstream script;
    if (options->script) {
        script.open(*options->script);
        if (!script) {
            fmt::print(stderr, "ostrel-console: cannot read the script \"{}\"\n", options->script->string());
            return 2;
        }
    }

    // Whatever the app writes (session, preferences, database) is the guest's alone.
    ::umask(S_IRWXG | S_IRWXO);
    ConsolePlatform platform(*options);
    if (auto refusal = ost::DataFolder::prepare(platform.context().dataDirectory())) {
        fmt::print(stderr, "ostrel-console: {}\n", *refusal);
        return 1;
    }
    AppLifecycle lifecycle;
    ConsoleSession session(platform.context(), lifecycle, std::cout);
    bool terminal = !options->script && ::isatty(STDIN_FILENO) != 0;
    session.setWaitsAfterEachCommand(terminal);
    session.setView(options->view.value_or(terminal ? ConsoleView::compact : ConsoleView::full));
    ost::Window::shared().setViewportSize(options->viewport);
    if (terminal) {
        std::cout << "ostrel-console: type \"help\" for the commands, \"quit\" to leave.\n";
    }
    SimulatorCommands::addTo(session.commands(), platform, lifecycle);
    session.start();
    if (options->script) {
        session.run(script, true, false);
    } else {
        session.run(std::cin, !terminal, terminal);
    }
    lifecycle.terminate();
    return 0;
}
