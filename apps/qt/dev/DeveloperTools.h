#pragma once

#include <QObject>
#include <QStringList>

namespace ost {

class Clock;
class DesktopLocalNotifications;
class MainQueuePump;
class NetworkReachability;
class SimulatedLocationServices;

// What the developer panel (Ctrl+D) can do: take the network away, switch Bluetooth, make one of the
// chain's beacons appear, move the device, fire reminders, and read the debug log. These stand in for
// the phone's radios and clock; the app reacts to them as it would on a phone.
class DeveloperTools : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool networkOffline READ networkOffline WRITE setNetworkOffline NOTIFY changed)
    Q_PROPERTY(QString networkSource READ networkSource CONSTANT)
    Q_PROPERTY(bool bluetoothOn READ bluetoothOn WRITE setBluetoothOn NOTIFY changed)
    Q_PROPERTY(bool ranging READ ranging NOTIFY changed)
    Q_PROPERTY(QString location READ location NOTIFY changed)
    Q_PROPERTY(QStringList reminders READ reminders NOTIFY changed)
    Q_PROPERTY(QStringList logLines READ logLines NOTIFY logChanged)

  public:
    DeveloperTools(NetworkReachability& network, SimulatedLocationServices& location,
                   DesktopLocalNotifications& reminders, const Clock& clock, MainQueuePump& pump,
                   QObject* parent = nullptr);

    bool networkOffline() const;
    void setNetworkOffline(bool offline);
    QString networkSource() const;
    bool bluetoothOn() const;
    void setBluetoothOn(bool on);
    bool ranging() const;
    QString location() const;
    QStringList reminders() const;
    QStringList logLines() const { return logLines_; }

    Q_INVOKABLE void rangeBeacon(int major, int minor, double meters);
    Q_INVOKABLE void enterBeaconRegion();
    Q_INVOKABLE void exitBeaconRegion();
    Q_INVOKABLE void setLocation(double latitude, double longitude);
    Q_INVOKABLE void setLocationAuthorized(bool authorized);
    // The app's alerts in the device's settings, as the guest switches them there.
    Q_INVOKABLE void setAlertsAllowed(bool allowed);
    Q_INVOKABLE int fireNextReminder();
    Q_INVOKABLE int fireDueReminders();
    Q_INVOKABLE void refresh();

    // Called for every debug line, on the thread that wrote it.
    void noteLogLine(const std::string& line);

  signals:
    void changed();
    void logChanged();

  private:
    void afterChange();

    NetworkReachability& network_;
    SimulatedLocationServices& location_;
    DesktopLocalNotifications& reminders_;
    const Clock& clock_;
    MainQueuePump& pump_;
    QStringList logLines_;
};

}  // namespace ost
