/*
 * Registers the console commands that change the world around the app, from location and network
 * to the clock and the app's own activity. Each handler checks its words first and changes
 * something only once they have parsed, so a usage error leaves the simulated world as it was. The
 * state lives in the platform, the lifecycle and the service, which the handlers reach through
 * captured pointers or shared settings; nothing is kept here between commands. The clock ties
 * several commands together: moving it runs the timers that came due, and firing reminders
 * measures "due" against the same clock.
 */
#include "SimulatorCommands.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>

#include "AppLifecycle.h"
#include "CommandTable.h"
#include "ConsolePlatform.h"
#include "InstantText.h"
#include "ServiceTestClock.h"
#include "core/OSTAppConfiguration.h"
#include "service/OSTServiceSettings.h"

namespace ost::console {

namespace {

// Built on the first call and then shared by reference, so the find() of one call and the end() of
// another belong to the same map and may be compared. The words are matched exactly, in lower
// case: "Denied" is not found.
const std::map<std::string, LocationAuthorizationStatus, std::less<>>& authorizationNames() {
    static const std::map<std::string, LocationAuthorizationStatus, std::less<>> names{
        {"always", LocationAuthorizationStatus::authorizedAlways},
        {"when-in-use", LocationAuthorizationStatus::authorizedWhenInUse},
        {"denied", LocationAuthorizationStatus::denied},
        {"restricted", LocationAuthorizationStatus::restricted},
        {"not-determined", LocationAuthorizationStatus::notDetermined},
    };
    return names;
}

// "MAJOR:MINOR" or "MAJOR:MINOR:METRES".
std::optional<Beacon> parseBeacon(const std::string& word) {
    // The accuracy stays at -1 when the word gives no metres. Given metres must be 0 or more, so a
    // measured distance cannot be mistaken for "none given".
    Beacon beacon{std::string(OSTAppConfiguration::beaconProximityUUID), 0, 0, -1};
    auto first = word.find(':');
    if (first == std::string::npos) {
        return std::nullopt;
    }
    // The minor runs to the second colon, or to the end of the word when there is none. In
    // "7:12:1.5" the colons stand at 1 and 4, so the minor is the 4 - 1 - 1 = 2 characters from
    // position 2, "12", and "1.5" is left for the metres.
    auto second = word.find(':', first + 1);
    auto major = CommandParser::parseInteger(word.substr(0, first));
    auto minor = CommandParser::parseInteger(
        word.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1));
    // Major and minor are 16-bit numbers in an iBeacon, hence the limit: 65535 is accepted and
    // 65536 turns the whole word down.
    if (!major || !minor || *major < 0 || *minor < 0 || *major > 65535 || *minor > 65535) {
        return std::nullopt;
    }
    beacon.major = *major;
    beacon.minor = *minor;
    if (second != std::string::npos) {
        auto metres = CommandParser::parseNumber(word.substr(second + 1));
        if (!metres || *metres < 0) {
            return std::nullopt;
        }
        beacon.accuracyMeters = *metres;
    }
    return beacon;
}

// Changes the letters a to z only and pays no heed to the locale; digits, hyphens and other bytes
// pass through as they are.
std::string upperCase(std::string text) {
    for (char& c : text) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return text;
}

}  // namespace

void SimulatorCommands::addTo(CommandTable& table, ConsolePlatform& platform, AppLifecycle& lifecycle) {
    // Holds a reference to the table, and the handlers keep copies of this lambda, so the table
    // must stay in place as long as a handler can run. The name passed in must be the one the
    // command is registered under, since the usage text is looked up by it.
    auto usage = [&table](const char* name) { return CommandResult::failure(table.usageError(name)); };
    // Pointers, so that the handlers can capture by value and still act on the caller's objects;
    // capturing the parameters themselves by value would ask for copies. Both objects must outlive
    // the table's handlers.
    ConsolePlatform* world = &platform;
    AppLifecycle* app = &lifecycle;

    table.add(
        "location", "on|off | authorize STATUS | answer STATUS|none",
        "location services; the permission (always, when-in-use, denied, restricted, not-determined); "
        "what the guest answers when asked",
        [usage, world](const CommandLine& command) {
            const auto& words = command.arguments;
            // One word can only be the on/off switch; the forms that name a permission take
            // exactly two.
            if (words.size() == 1) {
                auto on = CommandParser::parseOnOff(words[0]);
                if (!on) {
                    return usage("location");
                }
                world->location().setLocationServicesEnabled(*on);
                return CommandResult::ok();
            }
            if (words.size() != 2) {
                return usage("location");
            }
            // Handled before the lookup below, because "none" is not among the permission names
            // and would end as a usage error. That is what happens to "authorize none": only the
            // answer can be cleared, not the permission.
            if (words[0] == "answer" && words[1] == "none") {
                world->location().setAuthorizationAnswer(std::nullopt);
                return CommandResult::ok();
            }
            auto status = authorizationNames().find(words[1]);
            // Both words are checked before either setter runs. After this test the first word is
            // "authorize" or "answer", so the plain else below can only mean "answer".
            if (status == authorizationNames().end() || (words[0] != "authorize" && words[0] != "answer")) {
                return usage("location");
            }
            if (words[0] == "authorize") {
                world->location().setAuthorizationStatus(status->second);
            } else {
                world->location().setAuthorizationAnswer(status->second);
            }
            return CommandResult::ok();
        });
    table.add("position", "LATITUDE LONGITUDE", "move the phone (decimal degrees)",
              [usage, world](const CommandLine& command) {
                  if (command.arguments.size() != 2) {
                      return usage("position");
                  }
                  auto latitude = CommandParser::parseNumber(command.arguments[0]);
                  auto longitude = CommandParser::parseNumber(command.arguments[1]);
                  // The limits themselves are allowed: latitude 90 and longitude -180 pass, while
                  // latitude 90.5 is a usage error and the phone stays where it was.
                  if (!latitude || !longitude || *latitude < -90 || *latitude > 90 || *longitude < -180 ||
                      *longitude > 180) {
                      return usage("position");
                  }
                  world->location().setLocation(Coordinate{*latitude, *longitude});
                  return CommandResult::ok();
              });
    table.add("bluetooth", "on|off", "power Bluetooth on or off", [usage, world](const CommandLine& command) {
        // A missing or surplus word yields nullopt just as a misspelt one does, so the single test
        // below covers them all.
        auto on =
            command.arguments.size() == 1 ? CommandParser::parseOnOff(command.arguments[0]) : std::nullopt;
        if (!on) {
            return usage("bluetooth");
        }
        world->location().setBluetoothPoweredOn(*on);
        return CommandResult::ok();
    });
    table.add(
        "beacon", "enter|exit [UUID] | range MAJOR:MINOR[:METRES]...",
        "walk into or out of a beacon region (default: the chain's), or see beacons, nearest first",
        [usage, world](const CommandLine& command) {
            const auto& words = command.arguments;
            if (words.empty()) {
                return usage("beacon");
            }
            if (words[0] == "enter" || words[0] == "exit") {
                if (words.size() > 2) {
                    return usage("beacon");
                }
                // A typed UUID is brought to upper case, so both spellings name the same region.
                // The configured default is passed on as it stands.
                std::string uuid = words.size() == 2 ? upperCase(words[1])
                                                     : std::string(OSTAppConfiguration::beaconProximityUUID);
                if (words[0] == "enter") {
                    world->location().enterBeaconRegion(uuid);
                } else {
                    world->location().exitBeaconRegion(uuid);
                }
                return CommandResult::ok();
            }
            if (words[0] != "range" || words.size() < 2) {
                return usage("beacon");
            }
            // The whole list is parsed before the platform sees any of it: in "range 1:2 1:x" the
            // second word fails and no beacon is reported. The beacons keep the order they were
            // typed in; nothing here sorts them by metres, so nearest first is up to whoever types
            // the command.
            std::vector<Beacon> beacons;
            for (std::size_t i = 1; i < words.size(); ++i) {
                auto beacon = parseBeacon(words[i]);
                if (!beacon) {
                    return usage("beacon");
                }
                beacons.push_back(*beacon);
            }
            // False means the app is not listening for these beacons at the moment, which is
            // reported as a failure so that a script does not take the command for done.
            if (!world->location().rangeBeacons(beacons)) {
                return CommandResult::failure("beacon range: the app is not ranging the chain's beacons");
            }
            return CommandResult::ok();
        });
    table.add("network", "on|off|wwan", "the network: Wi-Fi, none, or mobile data",
              [usage, world](const CommandLine& command) {
                  if (command.arguments.size() != 1) {
                      return usage("network");
                  }
                  const std::string& how = command.arguments[0];
                  // Mobile data needs a word of its own, as "on" stands for Wi-Fi; it is taken out
                  // here before the rest is read as on or off.
                  if (how == "wwan") {
                      world->reachability().setStatus(ReachabilityStatus::reachableViaWWAN);
                      return CommandResult::ok();
                  }
                  auto on = CommandParser::parseOnOff(how);
                  if (!on) {
                      return usage("network");
                  }
                  world->reachability().setStatus(*on ? ReachabilityStatus::reachableViaWiFi
                                                      : ReachabilityStatus::notReachable);
                  return CommandResult::ok();
              });
    table.add(
        "notifications", "allow|deny | settings on|off",
        "what the guest answers when the app asks to show alerts; the app's alerts switched on or "
        "off in the device's settings",
        [usage, world](const CommandLine& command) {
            const auto& words = command.arguments;
            if (words.size() == 1 && (words[0] == "allow" || words[0] == "deny")) {
                world->notifications().setPermissionAnswer(words[0] == "allow");
                return CommandResult::ok();
            }
            if (words.size() == 2 && words[0] == "settings" && (words[1] == "on" || words[1] == "off")) {
                // Only "on" and "off" get this far, so comparing with one of them is enough to
                // tell the two apart.
                world->notifications().setAlertsAllowed(words[1] == "on");
                return CommandResult::ok();
            }
            return usage("notifications");
        });
    table.add("clock", "[advance DURATION | set TIME]",
              "show the pinned clock, move it on (90, 90s, 15m, 2h, 1d) or set it (yyyy-MM-ddTHH:mm:ss)",
              [usage, world](const CommandLine& command) {
                  const auto& words = command.arguments;
                  // Null when the clock is not pinned. Showing the time still works then, because
                  // it reads the context's clock; only moving the clock needs this pointer.
                  SettableClock* clock = world->settableClock();
                  std::string zone = world->context().deviceSettings().timeZoneId();
                  if (words.empty()) {
                      return CommandResult::text(
                          fmt::format("now {}{}\n", formatInstant(world->context().clock().now(), zone),
                                      clock == nullptr ? " (not pinned)" : ""));
                  }
                  // The form is checked before the pinned clock, so a mistyped command gets its
                  // usage line even in a session whose clock cannot be moved.
                  if (words.size() != 2 || (words[0] != "advance" && words[0] != "set")) {
                      return usage("clock");
                  }
                  if (clock == nullptr) {
                      return CommandResult::failure("clock: the clock is not pinned (start with --now)");
                  }
                  if (words[0] == "advance") {
                      // The result is in seconds: "15m" becomes 900 and "2h" becomes 7200.
                      auto seconds = parseDuration(words[1]);
                      if (!seconds) {
                          return usage("clock");
                      }
                      clock->advance(*seconds);
                  } else {
                      // Read in the device's time zone, the same one the reply is printed in, so
                      // the time typed and the time shown agree.
                      auto date = parseInstant(words[1], zone);
                      if (!date) {
                          return usage("clock");
                      }
                      clock->set(*date);
                  }
                  // What came due while the clock moved on runs now, as it would have on the way.
                  world->context().timers().fireDue();
                  // The clock is read again for the reply, after the due timers have run. Those
                  // timers may have altered what the guest sees, so the screen is shown again if
                  // it changed.
                  return CommandResult::text(fmt::format("now {}\n", formatInstant(clock->now(), zone)),
                                             CommandResult::Screen::ifChanged);
              });
    table.add("service-clock", "advance DURATION",
              "move the sample service's clock on (90, 90s, 15m, 2h, 1d); the service must run with "
              "--test-clock",
              [usage](const CommandLine& command) {
                  const auto& words = command.arguments;
                  // A wrong number of words or a wrong first word leaves this empty, so the test
                  // below answers those, unreadable durations and negative ones alike. Zero is let
                  // through.
                  std::optional<double> seconds =
                      words.size() == 2 && words[0] == "advance" ? parseDuration(words[1]) : std::nullopt;
                  if (!seconds || *seconds < 0) {
                      return usage("service-clock");
                  }
                  std::string error;
                  // The service root is read when the command runs, not when it is registered, so
                  // it follows what the shared settings hold by then. Only whole seconds are sent;
                  // the cast drops a fraction, so 1.5 would go out as 1. The app's own clock is
                  // not moved by this command.
                  if (!ServiceTestClock::advance(OSTServiceSettings::shared().serviceRoot,
                                                 static_cast<long long>(*seconds), error)) {
                      return CommandResult::failure("service-clock: " + error);
                  }
                  return CommandResult::text(fmt::format("service clock moved on {}\n", words[1]));
              });
    table.add("reminders", "[fire]", "list the scheduled reminders, or deliver those that are due",
              [usage, world](const CommandLine& command) {
                  const auto& words = command.arguments;
                  std::string zone = world->context().deviceSettings().timeZoneId();
                  if (words.empty()) {
                      // Sorted as a local copy, which leaves the platform's own list in its order.
                      // The sort is stable, so reminders with the same fire date are listed in the
                      // order the platform gave them.
                      auto scheduled = world->notifications().scheduled();
                      std::stable_sort(scheduled.begin(), scheduled.end(),
                                       [](const auto& a, const auto& b) { return a.fireDate < b.fireDate; });
                      std::string text = fmt::format("{} reminder{} scheduled\n", scheduled.size(),
                                                     scheduled.size() == 1 ? "" : "s");
                      for (const auto& reminder : scheduled) {
                          text += fmt::format("  {} \"{}\"\n", formatInstant(reminder.fireDate, zone),
                                              reminder.alertBody);
                      }
                      return CommandResult::text(text);
                  }
                  if (words.size() != 1 || words[0] != "fire") {
                      return usage("reminders");
                  }
                  // What is due is judged by the context's clock. With a pinned clock, a reminder
                  // set for an hour from now therefore has to wait for "clock advance 1h" before
                  // this can deliver it.
                  int fired = world->notifications().fireDue(world->context().clock().now());
                  return CommandResult::text(
                      fmt::format("{} reminder{} delivered\n", fired, fired == 1 ? "" : "s"),
                      CommandResult::Screen::ifChanged);
              });
    table.add(
        "app", "background|foreground", "send the app to the background (resign active) or bring it back",
        [usage, app](const CommandLine& command) {
            if (command.arguments.size() != 1) {
                return usage("app");
            }
            const std::string& where = command.arguments[0];
            if (where == "background") {
                // Asking for the state the app is already in is a failure rather than a quiet
                // success. This way the lifecycle is told only of real changes, and resignActive()
                // is not called twice in a row from here.
                if (!app->isActive()) {
                    return CommandResult::failure("app background: the app is already in the background");
                }
                app->resignActive();
            } else if (where == "foreground") {
                if (app->isActive()) {
                    return CommandResult::failure("app foreground: the app is already active");
                }
                app->becomeActive();
            } else {
                return usage("app");
            }
            return CommandResult::ok();
        });
}

}  // namespace ost::console
