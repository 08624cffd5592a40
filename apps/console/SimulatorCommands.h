#pragma once

namespace ost::console {

class AppLifecycle;
class CommandTable;
class ConsolePlatform;

// The world around the phone: location services and position, Bluetooth, beacons, the network, the
// notification permission, the clock, reminders coming due, and the app going to the background
// and coming back.
class SimulatorCommands {
  public:
    static void addTo(CommandTable& table, ConsolePlatform& platform, AppLifecycle& lifecycle);
};

}  // namespace ost::console
